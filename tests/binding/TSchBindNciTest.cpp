/*
 * Packs change events as the server sends them, applies them to a small binding and checks which
 * bound objects are altered. A row is packed with its changed fields marked, wrapped in an event
 * message, parsed, and handed to the binding, which lists the renamed equipment. The binding must
 * be read and prepared before a change reaches it.
 */
#include "BindingReader.h"

#include "binding/TEventNciParse.h"
#include "data/Packing.h"
#include "data/ServerText.h"
#include "data/protocol/Messages.h"

#include <gtest/gtest.h>

namespace {

// One switch drawn twice, with its position and a value; the second drawing binds the position only.
const QString scheme = QStringLiteral(R"(<Ziron_Document>
  <sdeobject rtid="10"/><techobject rtid="100" equip="sw"/><meas id="5" keyLink="pos"/><meas id="6" keyLink="p"/>
  <sdeobject rtid="20"/><techobject rtid="200" equip="sw"/><meas id="5" keyLink="pos"/>
</Ziron_Document>)");

/// A changed row as the server packs it: `width` fields numbered from 0, the given ones set and marked
/// changed, and those named in `unmarked` set but left unmarked.
QByteArray row(int width, const std::map<int, NURVar>& changed, const std::map<int, NURVar>& unmarked = {})
{
    std::vector<NURField> fields;
    for (int number = 0; number < width; ++number) {
        // A number in neither map yields a null value and so a Memo field, which keeps later
        // numbers in place: row(4, {{3, 1}}) has Memo fields 0 to 2 and a field 3 typed by its
        // value.
        const auto given = changed.count(number)    ? changed.at(number)
                           : unmarked.count(number) ? unmarked.at(number)
                                                    : NURVar();
        fields.push_back(
            {"f" + QByteArray::number(number), given.isNull() ? NURFieldType::Memo : given.type()});
    }
    const NURType type = NURTypMake(0, "row", fields);
    NURData rec(&type);
    // Walking the maps by address lets the pointer comparison below decide the mark: values from
    // `changed` get true, those from `unmarked` get false. The numbers must be below `width`, or
    // the type has no such field.
    for (const auto* values : {&changed, &unmarked})
        for (const auto& [number, value] : *values) {
            NURSetVal(NURFldByNum(&type, number), &rec, value);
            NURSetUser(NURFldByNum(&type, number), &rec, values == &changed);
        }
    return NURRecPack(&rec);
}

NUXCliParam change(int code, const QByteArray& key, const QByteArray& table, const QByteArray& data)
{
    TEvent event;
    event.code = code;
    event.obj = key;
    // The closing comma matters: without it the parser finds no class name.
    event.caption = "tbl=" + table + ",";
    event.data = data;
    return eventMessage(event);
}

/// The scheme's binding, to which changes are applied as the viewer applies them.
struct TBound {
    TBound()
    {
        readBinding(bind, scheme);
        // Prepare comes after reading because it sorts what was read for the lookups used below.
        bind.Prepare();
    }

    // The message is taken by value, so the parser points to a local that outlives it, and entries
    // of a const table can be passed.
    QVector<TSchBindTech*> apply(NUXCliParam message)
    {
        TEventNciParse event(&message);
        QVector<TSchBindTech*> renamed;
        bind.NciChange(event, &renamed);
        return renamed;
    }

    // The measurement with key "pos" in both drawings. Both lookups are dereferenced, so the
    // scheme must keep equipment 100 and 200, with that measurement first.
    QList<TSchBindMeas*> positions() const
    {
        return {bind.FindTech(100)->meas[0], bind.FindTech(200)->meas[0]};
    }

    TSchBind bind{nullptr};
};

class NciChange : public testing::Test, protected TBound
{
};

TEST(TEventNciParse, ReadsTheClassAndTheRowOfAChange)
{
    NUXCliParam message = change(602, "pos", "Discrete", row(4, {{3, 1}}));
    const TEventNciParse event(&message);
    EXPECT_EQ(event.code, 602);
    EXPECT_STREQ(event.objKey, "pos");
    EXPECT_EQ(event.className, "Discrete");
    EXPECT_EQ(event.recType.name, "NCI");
    EXPECT_TRUE(event.isChanged(3));
    EXPECT_FALSE(event.isChanged(2));
    EXPECT_FALSE(event.isChanged(40));

    // The row is packed here as well, yet a deletion leaves the parsed type without fields.
    NUXCliParam deleted = change(603, "pos", "Discrete", row(4, {{3, 1}}));
    EXPECT_EQ(TEventNciParse(&deleted).recType.fields.size(), 0u);
    NUXCliParam noComma = change(602, "pos", "Discrete", row(4, {{3, 1}}));
    // `change` adds the comma itself, so the caption is overwritten afterwards.
    NURSetVal(NURFldByNum(noComma.type.get(), EventField::Caption), &noComma.rec, "tbl=Discrete");
    EXPECT_TRUE(TEventNciParse(&noComma).className.isEmpty());
    NUXCliParam other = change(625, "", "Discrete", row(4, {{3, 1}}));
    EXPECT_TRUE(TEventNciParse(&other).className.isEmpty());
}

TEST_F(NciChange, ARenameNamesEveryBoundObjectAndListsTheEquipment)
{
    const QVector<TSchBindTech*> renamed =
        apply(change(602, "sw", "IdentifiedObject", row(5, {{4, toServerText("Выключатель Т-1")}})));
    // The comparison includes order: equipment 200 is expected before 100.
    EXPECT_EQ(renamed, (QVector<TSchBindTech*>{bind.FindTech(200), bind.FindTech(100)}));
    EXPECT_EQ(bind.FindTech(100)->name, "Выключатель Т-1");
    EXPECT_TRUE(bind.changedSdes.isEmpty());

    // The new name reaches the measurements, but the list takes equipment, so it stays empty.
    EXPECT_TRUE(apply(change(602, "pos", "IdentifiedObject", row(5, {{4, "P1"}}))).isEmpty());
    EXPECT_EQ(positions()[1]->name, "P1");
    // A description changed alone renames nothing; an insert changes nothing at all.
    EXPECT_TRUE(apply(change(602, "sw", "IdentifiedObject", row(5, {{2, "x"}}, {{4, "Другое"}}))).isEmpty());
    EXPECT_TRUE(apply(change(601, "sw", "IdentifiedObject", row(5, {{4, "Новое"}}))).isEmpty());
    EXPECT_EQ(bind.FindTech(100)->name, "Выключатель Т-1");
    EXPECT_FALSE(bind.FindTech(100)->deleted);

    // A deletion needs no row data. It marks what is bound to its key, so the measurements under
    // "pos" on the same equipment stay.
    apply(change(603, "sw", "IdentifiedObject", {}));
    EXPECT_TRUE(bind.FindTech(100)->deleted);
    EXPECT_TRUE(bind.FindTech(200)->deleted);
    EXPECT_FALSE(positions()[0]->deleted);
}

TEST_F(NciChange, MarkedFieldsOfTheMeasurementTablesReachEveryBoundMeasurement)
{
    const struct {
        const char* table;
        int width;
        std::map<int, NURVar> changed;
        bool (*holds)(const TSchBindMeas&);
    } cases[] = {
        {"Discrete", 18, {{3, 1}}, [](const TSchBindMeas& m) { return m.normalValue == 1 && !m.normalSet; }},
        {"Discrete", 18, {{17, true}}, [](const TSchBindMeas& m) { return m.normalSet; }},
        {"Analog", 13, {{9, 4.5}}, [](const TSchBindMeas& m) { return m.limit1a == 4.5 && m.limit1b == 0; }},
        {"Analog",
         13,
         {{7, true}, {8, true}, {10, 1.0}, {11, 2.0}, {12, 3.0}},
         [](const TSchBindMeas& m) {
             return m.limitsOn1 && m.limitsOn2 && m.limit1b == 1 && m.limit2a == 2 && m.limit2b == 3;
         }},
        {"Accumulator",
         23,
         {{5, 7}, {22, true}},
         [](const TSchBindMeas& m) { return m.normalValue == 7 && m.normalSet; }},
        {"Measurement", 17, {{16, true}}, [](const TSchBindMeas& m) { return m.telemechanics; }},
    };
    for (const auto& c : cases) {
        // A new binding per case keeps earlier values out, so checks such as `!normalSet` and
        // `limit1b == 0` see starting values in the fields the row leaves alone.
        TBound fresh;
        fresh.apply(change(602, "pos", c.table, row(c.width, c.changed)));
        for (const TSchBindMeas* meas : fresh.positions())
            EXPECT_TRUE(c.holds(*meas)) << c.table;
        EXPECT_EQ(fresh.bind.changedSdes.elements(),
                  (QSet<TSchBindSde*>{fresh.bind.FindSde(10), fresh.bind.FindSde(20)}))
            << c.table;
        // Measurement 6 hangs on the same equipment under another key, so its value must stay 0.
        EXPECT_EQ(fresh.bind.FindTech(100)->meas[1]->normalValue, 0) << c.table;
    }
}

TEST_F(NciChange, UnmarkedFieldsOtherClassesAndUnboundKeysChangeNothing)
{
    const struct {
        const char* name;
        NUXCliParam message;
    } cases[] = {
        {"an unmarked field", change(602, "pos", "Discrete", row(18, {}, {{3, 1}}))},
        {"a field beyond the row", change(602, "pos", "Discrete", row(4, {{2, 1}}))},
        {"another class", change(602, "pos", "Mark", row(18, {{3, 1}}))},
        {"an unbound key", change(602, "other", "Discrete", row(18, {{3, 1}}))},
        {"a deletion", change(603, "pos", "Discrete", {})},
    };
    // The cases can share one binding because none may alter it. Where the value 1 is sent, a leak
    // would show in `normalValue`; the four-field row instead lacks field 17, which a Discrete
    // change can also carry.
    for (const auto& c : cases) {
        apply(c.message);
        EXPECT_EQ(positions()[0]->normalValue, 0) << c.name;
        EXPECT_TRUE(bind.changedSdes.isEmpty()) << c.name;
    }
}

} // namespace
