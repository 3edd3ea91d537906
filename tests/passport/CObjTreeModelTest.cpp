/*
 * Checks the passport's tree model and its sorting proxy, which get their rows in two ways: from
 * the child nodes of a parsed XML hint, or from a list of keys looked up in in-memory tables. One
 * fixture holds the passport, the hint document and the bound object, and ties the passport to the
 * model inside it. The mode follows from the passport's fields, so the tests switch it by writing
 * currentObject or tempKeys and make no call on the model for it. What the model gives is read
 * mostly through the plain Qt item interface, as a view would read it.
 */
#include "passport/CObjTreeModel.h"
#include "binding/TSchBindSde.h"
#include "client/CLiteModel.h"
#include "passport/CPopObjectPassport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using F = NURFieldType;

/// A hint as the server writes it: a substation, an equipment with two measurements and a loose one.
const char* const hint = R"(<ObjectHint>
  <Substation KeyLink="ps" name_="ПС Северная"/>
  <Equipment KeyLink="q1" name_="в-110">
    <Containers><Bay name_="Ячейка"/></Containers>
    <Measurement KeyLink="m12" name_="Ток" locId="12"><Value VAL="12.5" val_text="" val_symbol="кВ" val_color="0" bit_color="16711680"/></Measurement>
    <Measurement KeyLink="m9" name_="Положение" locId="9"><Value VAL="1" val_text="включен" val_color="255" bit_color="16711680"/></Measurement>
  </Equipment>
  <Measurement KeyLink="m3" name_="Напряжение" locId="3"><Value val_symbol="кВ"/></Measurement>
  <Region KeyLink="r" name_="Район"/>
  <Line KeyLink="l" name_="ВЛ"/>
  <Bay KeyLink="b" name_="Ячейка 1"/>
  <Other KeyLink="o" name_="А первый"/>
  <VoltageLevel KeyLink="v" name_="РУ 110"/>
  <Equipment KeyLink="q2" name_="В-10"/>
</ObjectHint>)";

struct TreeModel : testing::Test {
    // The passport is built on a null argument, so its model is reached through the member and
    // gets its owner by hand. The model lives inside the passport: the pointer is borrowed and
    // must not be deleted.
    TreeModel() : passport(nullptr)
    {
        model = &passport.treeModel;
        model->ownerPassport = &passport;
    }

    // Writes the passport's fields without resetting the model, so indexes should be taken after
    // this call and not kept across it.
    void showHint()
    {
        doc.setContent(QByteArray(hint));
        // The top rows are the root's child elements in document order, nine in this hint. The
        // white space between them makes no nodes in Qt's default parsing, so it doesn't shift the
        // rows.
        passport.topNodes = doc.documentElement().childNodes();
        // A non-null current object selects the hint mode. Setting the nodes alone is not enough
        // to describe that state.
        passport.currentObject = &sde;
    }
    QModelIndex top(int row, int column = 0) const { return model->index(row, column); }
    QVariant cell(const QModelIndex& index, int role = Qt::DisplayRole) const
    {
        return model->data(index, role);
    }

    CPopObjectPassport passport;
    CObjTreeModel* model;
    QDomDocument doc;
    TSchBindSde sde;
};

TEST_F(TreeModel, ObjectsHaveTheirMeasurementsAsChildrenAndATopMeasurementIsALeaf)
{
    showHint();
    ASSERT_EQ(model->rowCount(), 9);
    EXPECT_EQ(model->columnCount(), 3);

    const QModelIndex substation = top(0);
    EXPECT_EQ(cell(substation), "ПС Северная");
    EXPECT_EQ(model->nodeFromIndex(substation).kind, TTreeNodeIndex::Element);
    EXPECT_FALSE(model->hasChildren(substation));
    EXPECT_EQ(cell(substation, Qt::DecorationRole).value<QIcon>().cacheKey(),
              passport.iconEquipment.cacheKey());

    const QModelIndex equipment = top(1);
    EXPECT_EQ(cell(equipment, Qt::DecorationRole).value<QIcon>().cacheKey(), passport.iconSignal.cacheKey());
    // Containers counts as a child too, so it takes child row 0 and measurement 12 stands at child
    // row 1.
    ASSERT_EQ(model->rowCount(equipment), 3) << "the containers are the window's to take out";
    const QModelIndex current = model->index(1, 1, equipment);
    // The parent keeps the column of the child: a cell in column 1 answers with the equipment's
    // cell in column 1, where Qt models by custom answer with column 0.
    EXPECT_EQ(model->parent(current), top(1, 1));
    EXPECT_EQ(cell(current), "12");
    EXPECT_EQ(cell(model->index(1, 0, equipment)), "Ток");
    EXPECT_EQ(model->rowCount(model->index(1, 0, equipment)), 0) << "two levels at most";

    const QModelIndex loose = top(2);
    EXPECT_EQ(model->nodeFromIndex(loose).kind, TTreeNodeIndex::Leaf);
    // A loose measurement is a leaf although it stands at the top level. It is no row of a parent,
    // which childRow tells with -1.
    EXPECT_EQ(model->nodeFromIndex(loose).childRow, -1);
    EXPECT_FALSE(model->parent(loose).isValid());
    EXPECT_EQ(cell(top(2, 1)), "3");
    EXPECT_EQ(cell(loose, Qt::DecorationRole).value<QIcon>().cacheKey(), passport.iconMeasurement.cacheKey());
    EXPECT_EQ(model->domNodeFromIndex(loose).attribute("KeyLink"), "m3");
    EXPECT_FALSE(cell(top(0, 1)).isValid()) << "an object has no number";

    EXPECT_EQ(model->flags(QModelIndex()), Qt::ItemIsDropEnabled);
    // 0x39 is selectable, drop enabled, checkable and enabled (1 + 8 + 16 + 32). The loose
    // measurement's 0x3D adds 4, drag enabled. Neither holds 2, the editable flag, which agrees
    // with the refused setData.
    EXPECT_EQ(int(model->flags(equipment)), 0x39);
    EXPECT_EQ(int(model->flags(loose)), 0x3D);
    EXPECT_FALSE(model->setData(loose, "x", Qt::EditRole));
}

TEST_F(TreeModel, AValueShowsItsTextOrRawValueWithItsUnitInItsColour)
{
    showHint();
    const QModelIndex equipment = top(1);
    // Measurement 12 has an empty val_text, so its VAL is shown with the unit. Measurement 9 has a
    // text, which replaces its VAL of 1. Measurement 3 has only a unit, which leaves a leading
    // space before the bracket.
    const struct {
        QModelIndex index;
        const char* text;
        // Colour numbers keep red in the high byte: 16711680 is 0xFF0000, red, and 255 is blue. A
        // val_color of 0 counts as not given, so bit_color is used; without either the text is
        // black.
        QColor colour;
    } cases[] = {
        {model->index(1, 2, equipment), "12.5 (кВ)", QColor(255, 0, 0)}, // no value colour: the flag's
        {model->index(2, 2, equipment), "включен", QColor(0, 0, 255)},
        {top(2, 2), " (кВ)", QColor(0, 0, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cell(c.index).toString(), QString::fromUtf8(c.text));
        EXPECT_EQ(cell(c.index, Qt::ForegroundRole).value<QColor>(), c.colour) << c.text;
        // The numbers have no alpha byte. Read as ARGB they would give alpha 0 and an invisible
        // text, so full opacity is checked apart.
        EXPECT_EQ(cell(c.index, Qt::ForegroundRole).value<QColor>().alpha(), 255);
    }
    EXPECT_EQ(cell(top(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0));
}

TEST_F(TreeModel, HeadersFollowTheModeAndTheClearedOwnerShowsNone)
{
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_FALSE(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).isValid());
    showHint();
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole), "Номер");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal, Qt::DisplayRole), "Значение");
    EXPECT_FALSE(model->headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
    // The nodes of the hint are still in the passport, yet the headers change: leftover nodes
    // don't hold the model in the hint mode once the object is gone.
    passport.currentObject = nullptr;
    passport.tempKeys = {"log-1"};
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole), "Тип");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal, Qt::DisplayRole), "Установил");
}

TEST_F(TreeModel, TheProxyOrdersByClassThenByNameOrNumber)
{
    showHint();
    CObjTreeModelProxy proxy(nullptr);
    proxy.setSourceModel(model);
    proxy.sort(0, Qt::AscendingOrder);
    QStringList names;
    for (int row = 0; row < proxy.rowCount(); ++row)
        names << proxy.index(row, 0).data().toString();
    // The classes run region, line, substation, voltage level, bay, equipment, measurement. The
    // last row has the name that would sort first, so the class outweighs the name.
    EXPECT_EQ(names, (QStringList{"Район", "ВЛ", "ПС Северная", "РУ 110", "Ячейка 1", "В-10", "в-110",
                                  "Напряжение", "А первый"}))
        << "equal classes by name in any case; other tags last";

    // Sorting by number may move the top rows, so the equipment is searched for by name afterwards
    // and its index is taken only then.
    proxy.sort(1, Qt::AscendingOrder);
    QModelIndex equipment;
    for (int row = 0; row < proxy.rowCount(); ++row)
        if (proxy.index(row, 0).data() == "в-110")
            equipment = proxy.index(row, 0);
    ASSERT_EQ(proxy.rowCount(equipment), 3);
    EXPECT_EQ(proxy.index(0, 1, equipment).data(), "9") << "9 before 12, as numbers";
    EXPECT_EQ(proxy.index(1, 1, equipment).data(), "12");
}

TEST_F(TreeModel, TemporaryElementsShowTheirTypeItemAndWhoSetThem)
{
    // Each key finds its record in TemporaryElementsLog by KeyLink. From there TemporaryElementKey
    // leads to a name in IdentifiedObject and Creator to a person in Users.
    auto lite = std::make_unique<CLiteModel>();
    CNUArray log{{"KeyLink", F::Char, 32},
                 {"typeTempElem", F::Int32},
                 {"TemporaryElementKey", F::Char, 32},
                 {"Creator", F::Char, 32},
                 {"timeCreate", F::Double}};
    log.append({NURVar("log-1"), 1, NURVar("pz-7"), NURVar("u1"), 86400.0});
    // This record and the next have gaps: an unsupported type with an item found nowhere, then a
    // null item with an unknown creator. Each gap may empty only its own part of the row.
    log.append({NURVar("log-2"), 8, NURVar("nothing"), NURVar("u2"), 86400.0});
    log.append({NURVar("log-3"), 2, NURVar(), NURVar("nobody"), 86400.0});
    CNUArray items{{"KeyLink", F::Char, 32}, {"name_", F::Memo}};
    items.append({NURVar("pz-7"), NURVar(QStringLiteral("ПЗ-7"))});
    CNUArray users{
        {"KeyLink", F::Char, 32}, {"firstName", F::Memo}, {"midlName", F::Memo}, {"lastName", F::Memo}};
    users.append({NURVar("u1"), NURVar(QStringLiteral("Ольга")), NURVar(QStringLiteral("Ивановна")),
                  NURVar(QStringLiteral("Смирнова"))});
    users.append({NURVar("u2"), NURVar(QStringLiteral("Иван")), NURVar(), NURVar(QStringLiteral("Петров"))});
    lite->AddTable("TemporaryElementsLog", std::move(log));
    lite->AddTable("IdentifiedObject", std::move(items));
    lite->AddTable("Users", std::move(users));
    passport.liteModel = std::move(lite);
    // The third key is ten bytes long with a zero after the fifth, and still finds log-3, so it
    // counts up to the zero. The last key has no record but keeps its row.
    passport.tempKeys = {"log-1", "log-2", QByteArray("log-3\0tail", 10), "gone"};

    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_FALSE(model->hasChildren(top(0)));
    // Formatted in local time here as well, so the expected text doesn't depend on the time zone
    // of the machine.
    const QString day = QDateTime::fromSecsSinceEpoch(86400).toString("yyyy-MM-dd hh:mm:ss");
    // A person appears as surname and initials. A missing middle name leaves one initial, and an
    // unknown person leaves the time alone, with no trailing space.
    const struct {
        int row;
        const char* type;
        QVariant item;
        QString creation;
    } cases[] = {
        {0, "Переносное заземление", "ПЗ-7", day + " Смирнова О.И."},
        {1, "!!! Тип не поддерживается (8)", QVariant(), day + " Петров И."},
        {2, "Перемычка", QVariant(), day},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cell(top(c.row, 0)).toString(), QString::fromUtf8(c.type)) << c.row;
        EXPECT_EQ(cell(top(c.row, 1)), c.item) << c.row;
        EXPECT_EQ(cell(top(c.row, 2)).toString(), c.creation) << c.row;
        EXPECT_FALSE(cell(top(c.row, 0), Qt::DecorationRole).isValid());
    }
    EXPECT_FALSE(cell(top(3, 0)).isValid()) << "a key without a record shows nothing";
    EXPECT_TRUE(model->domNodeFromIndex(top(0)).isNull());
}

} // namespace
