/*
 * Checks the binding as a container: the sorting and searching done after Prepare, the index by
 * key, the emptying by Clear, and the state of a new object. Text is read into the binding first,
 * then Prepare orders the lists, and the lookups and positions are checked against that order. The
 * lists own their objects, while the index, the sets and the cursors hold plain pointers to them,
 * so Clear has to reset both together.
 */
#include "BindingReader.h"

#include "client/TToolArchView.h"
#include "data/NUCalc.h"
#include "data/ServerText.h"

#include <QTextCodec>

#include <gtest/gtest.h>

namespace {

// Elements, equipment and measurements out of order, with repeated keys: the same switch drawn twice, one
// measurement shown by three items, and one that is only read at opening.
const QString repeatedKeys = QStringLiteral(R"(<Ziron_Document>
  <sdeobject rtid="30"/><techobject rtid="300" equip="keyA"/><meas id="7" keyLink="m7"/><meas id="9"/>
  <sdeobject rtid="10"/><techobject rtid="100" equip="keyA"/><meas id="7"/><meas id="4" align="day"/>
  <sdeobject rtid="20"/><techobject rtid="200" equip=""/><meas id="7"/><meas id="-2"/>
  <sdeobject rtid="20"/>
</Ziron_Document>)");

} // namespace

TEST(TSchBind, anEmptyBindingFindsNothing)
{
    TSchBind bind(nullptr);
    readBinding(bind, QStringLiteral("<Ziron_Document><page/></Ziron_Document>"));
    bind.Prepare();
    // Preset to a value that is not an answer, so the -1 below shows that a failed search writes
    // the position.
    int pos = 5;
    EXPECT_EQ(bind.FindSde(0), nullptr);
    EXPECT_EQ(bind.FindTech(1), nullptr);
    EXPECT_EQ(bind.FindMeas(0, &pos), nullptr);
    EXPECT_EQ(pos, -1);
    EXPECT_EQ(bind.FindMeasById(1), nullptr);
    EXPECT_TRUE(bind.keyLinkIndex.isEmpty());
}

TEST(TSchBind, preparedListsAreSortedAndSearched)
{
    TSchBind bind(nullptr);
    readBinding(bind, repeatedKeys);
    bind.Prepare();

    for (const int rtid : {10, 20, 30})
        ASSERT_NE(bind.FindSde(rtid), nullptr) << rtid;
    // Two elements carry rtid 20, and the lookup still answers one of them. Of the misses below,
    // 25 falls between existing values and 40 past the last.
    EXPECT_EQ(bind.FindSde(20)->rtid, 20);
    EXPECT_EQ(bind.FindSde(25), nullptr);
    EXPECT_EQ(bind.FindSde(40), nullptr);
    EXPECT_EQ(bind.FindTech(100), bind.FindSde(10)->techs[0]);
    EXPECT_EQ(bind.FindTech(300)->equip, "keyA");
    EXPECT_EQ(bind.FindTech(150), nullptr);

    // -2, the two state measurements of id 0, the three of id 7 side by side, then 9.
    int pos = -1;
    EXPECT_EQ(bind.FindMeas(-2, &pos)->id, -2);
    EXPECT_EQ(pos, 0);
    const TSchBindMeas* first = bind.FindMeas(7, &pos);
    ASSERT_NE(first, nullptr);
    // The -2 stands at 0 and the two state measurements at 1 and 2, so the first 7 is at 3.
    // Equipment 200 has an empty key and adds no state measurement.
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(bind.meas[pos].get(), first);
    QSet<int> owners;
    // The position of the first match is enough to reach its equals, as they are adjacent. The
    // size is tested before the element is read, since a run may end the list.
    for (int i = pos; i < int(bind.meas.size()) && bind.meas[i]->id == 7; ++i)
        owners.insert(bind.meas[i]->tech->rtid);
    // Compared as a set, so the order among equal ids is left open.
    EXPECT_EQ(owners, (QSet<int>{100, 200, 300}));
    EXPECT_EQ(bind.FindMeas(9)->tech->rtid, 300);
    EXPECT_EQ(bind.FindMeas(0)->tech->stateMeas, bind.FindMeas(0));

    // Read at opening only, so no live value finds it.
    EXPECT_EQ(bind.FindMeas(4, &pos), nullptr);
    EXPECT_EQ(pos, -1);
    ASSERT_EQ(bind.measAligned.size(), 1u);
    EXPECT_EQ(bind.measAligned[0]->id, 4);
}

TEST(TSchBind, aMeasurementIsFoundAsTheFirstOfItsIdInListsOfEveryLength)
{
    // Odd lengths leave the last id single: length 5 gives 2, 2, 4, 4, 6. Short lists bring out
    // errors at the ends of a search.
    for (int length = 1; length <= 9; ++length) {
        TSchBind bind(nullptr);
        // Ids 2, 2, 4, 4, 6, ...: each twice, with gaps before, between and after them.
        for (int i = 0; i < length; ++i)
            bind.meas.emplace_back(std::make_unique<TSchBindMeas>())->id = 2 * (i / 2 + 1);
        bind.Prepare();
        // The range starts below the smallest id and ends past the largest: for length 5 it runs
        // from 0 to 8, while the ids end at 6.
        for (int id = 0; id <= length + 3; ++id) {
            // A plain scan from the front gives the expected position, independent of how FindMeas
            // searches.
            int first = -1;
            for (int i = 0; i < length && first < 0; ++i)
                if (bind.meas[i]->id == id)
                    first = i;
            // The first of a pair stands at an even position, so a leftover 5 can't pass for a
            // right answer.
            int pos = 5;
            const TSchBindMeas* found = bind.FindMeas(id, &pos);
            EXPECT_EQ(pos, first) << length << " " << id;
            EXPECT_EQ(found, first < 0 ? nullptr : bind.meas[first].get()) << length << " " << id;
        }
    }
}

TEST(TSchBind, theKeyLinkIndexAnswersTheLastOfEqualKeys)
{
    TSchBind bind(nullptr);
    readBinding(bind, repeatedKeys);
    bind.Prepare();

    const QList<TSchBindObject*> both = bind.keyLinkIndex.values(QStringLiteral("keyA"));
    EXPECT_EQ(both.size(), 2);
    TSchBindObject* one = bind.keyLinkIndex.value(QStringLiteral("keyA"));
    // The kind is asserted before the cast, because static_cast does not check it.
    ASSERT_EQ(one->ObjType(), SchBindKind::Tech);
    // The file reads equipment 300 before 100, so "last" here follows the sorted order, not the
    // order of reading.
    EXPECT_EQ(static_cast<TSchBindTech*>(one)->rtid, 300);

    TSchBindObject* measurement = bind.keyLinkIndex.value(QStringLiteral("m7"));
    ASSERT_NE(measurement, nullptr);
    EXPECT_EQ(measurement->ObjType(), SchBindKind::Meas);
    EXPECT_EQ(static_cast<TSchBindMeas*>(measurement)->tech->rtid, 300);

    // Objects without a key stand under the empty one: the third equipment object and every measurement
    // without a keyLink, the aligned one and the state measurements included.
    EXPECT_EQ(bind.keyLinkIndex.count(QString()), 1 + 7);
}

TEST(TSchBind, clearEmptiesEverythingAndEndsTheCalculator)
{
    TSchBind bind(nullptr);
    readBinding(bind, QStringLiteral(R"(<Ziron_Document><scheme caption="С" align="day" onload="L" ontimer="T"
        onclick="C" substation="s" compiled="true"/>%1<time prop="t"/><link text="l"/><script>x</script>
        </Ziron_Document>)")
                          .arg(repeatedKeys));
    bind.Prepare();
    // Reading does not fill these, so they are filled by hand; otherwise their emptiness after
    // Clear would prove nothing.
    bind.changedSdes.insert(bind.sdes[0].get());
    bind.alarmTechs.insert(bind.techs[0].get());
    bind.alarms.append({"keyA", 201});
    bind.archView = std::make_unique<TToolArchView>(CNUArray(), CNUArray(), CNUArray());

    NUCalc* calc = nullptr;
    NUCalcStack* stack = nullptr;
    ASSERT_EQ(NUCalcCreate(&calc, nullptr, nullptr), NUOk);
    // The raw pointer is handed over at once, so the binding owns the calculator even if a later
    // assertion leaves the test.
    bind.calc.reset(calc);
    ASSERT_EQ(NUCalcStackCreate(calc, &stack, 512), NUOk);
    bind.calcStack.reset(stack);
    NUCalcNameDef* handler = nullptr;
    ASSERT_EQ(NUCalcFunAdd(calc, "_FileTrace", 1, &handler), NUOk);
    // The handler was obtained from the calculator, so it must not outlast it in the binding.
    bind.onloadHandler = handler;
    TSchBindMeas* m = bind.meas[3].get();
    m->ondataHandler = handler;
    m->calcIndex = 1;
    // The measurement is owned by `meas`; this map and `changedMeas` hold its address and would
    // dangle if Clear left them filled.
    bind.measByIndex.insert(1, m);
    bind.changedMeas.append(m);

    bind.Clear();

    EXPECT_TRUE(bind.caption.isEmpty() && bind.onload.isEmpty() && bind.ontimer.isEmpty()
                && bind.onclick.isEmpty() && bind.substation.isEmpty());
    EXPECT_FALSE(bind.compiled);
    EXPECT_EQ(bind.align.value, TSchBindTimeAligns::Default);
    EXPECT_TRUE(bind.sdes.empty() && bind.techs.empty() && bind.meas.empty() && bind.measAligned.empty()
                && bind.times.empty() && bind.links.empty() && bind.scripts.empty());
    EXPECT_TRUE(bind.keyLinkIndex.isEmpty() && bind.changedSdes.isEmpty() && bind.alarmTechs.isEmpty());
    EXPECT_EQ(bind.alarms.size(), 0);
    EXPECT_EQ(bind.alarms.fieldCount(), 12) << "the store keeps its fields";
    // With both cursors null, elements read later can't attach to objects that are gone.
    EXPECT_EQ(bind.currentSde, nullptr);
    EXPECT_EQ(bind.currentTech, nullptr);
    EXPECT_EQ(bind.archView, nullptr);
    EXPECT_EQ(bind.calc, nullptr);
    EXPECT_EQ(bind.calcStack, nullptr);
    EXPECT_EQ(bind.onloadHandler, nullptr);
    EXPECT_TRUE(bind.measByIndex.isEmpty());
    EXPECT_TRUE(bind.changedMeas.isEmpty());
    EXPECT_EQ(bind.FindMeasById(1), nullptr);

    // A measurement first thing after clearing has no equipment to attach to.
    readBinding(bind, QStringLiteral(R"(<x><meas id="1"/><link/><sdeobject rtid="5"/></x>)"));
    // The link is dropped for want of a drawing element, while the element itself needs no
    // predecessor and is kept.
    EXPECT_TRUE(bind.meas.empty() && bind.links.empty());
    EXPECT_EQ(bind.sdes.size(), 1u);
}

TEST(TSchBind, aNewBindingHasItsAlarmStoreAndCodec)
{
    const TSchBind bind(nullptr);
    ASSERT_NE(bind.codec, nullptr);
    // The session's own, which carries what Windows-1251 lacks.
    EXPECT_EQ(bind.codec, serverCodec());
    // The bytes cf and d1 are the two Cyrillic letters in Windows-1251, and the numeric reference
    // 931 is the code point of the sigma.
    EXPECT_EQ(bind.codec->toUnicode("\xcf\xd1 &#931;"), QString::fromUtf8("ПС Σ"));
    EXPECT_EQ(bind.alarms.status, NUOk);
    ASSERT_EQ(bind.alarms.fieldCount(), 12);
    // Field order counts, since rows are appended by position, with the key link first.
    EXPECT_EQ(bind.alarms.type()->fields.front().name, "KeyLink");
    EXPECT_EQ(bind.alarms.type()->fields[10].name, "kwituser");
    EXPECT_EQ(bind.alarms.type()->fields.back().name, "_locId");
    EXPECT_EQ(NUAKeyCount(bind.alarms.handle), 2);
    EXPECT_EQ(bind.cimNodes.size(), 0);
    EXPECT_EQ(bind.align.value, TSchBindTimeAligns::Default);
    EXPECT_TRUE(bind.step.empty);
}
