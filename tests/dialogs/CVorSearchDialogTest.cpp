#include "dialogs/CVorSearchDialog.h"
#include "dialogs/CTableOfFindObjects.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "scheme/view/CSchView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

TSchElement element(int id, TSchItemType type, const QString& typeName, const QString& name, QPointF pos)
{
    TSchElement e;
    e.id = id;
    e.type = type;
    e.symbol = type == TSchItemType::Text ? QString() : QStringLiteral("breaker");
    e.typeName = typeName;
    e.name = name;
    e.pos = pos;
    e.size = {20, 20};
    return e;
}

/// Three named devices far apart on a large page, a text item without a name and an unnamed device.
TSchDocument searchDocument()
{
    TSchDocument document;
    document.pages = {TSchPage{{4000, 4000}, Qt::white}};
    document.elements << element(
        10, TSchItemType::SwitchingDevice, "Выключатель", "В-110 Северная",
        {200, 200}) << element(11, TSchItemType::SwitchingDevice, "Разъединитель", "Р-10 южная", {3000, 3000})
                      << element(12, TSchItemType::SwitchingDevice, "Выключатель", "В-10 Южная", {3500, 500});
    TSchElement text = element(13, TSchItemType::Text, "Текст", "", {1000, 1000});
    text.text = "Подстанция Северная";
    TSchElement unnamed = element(14, TSchItemType::SwitchingDevice, "Выключатель", "", {1500, 1500});
    document.elements << text << unnamed;
    return document;
}

/// A document of `count` named devices, for the delays that the size of the list chooses.
TSchDocument manyDevices(int count)
{
    TSchDocument document;
    document.pages = {TSchPage{{4000, 4000}, Qt::white}};
    for (int i = 1; i <= count; ++i)
        document.elements << element(i, TSchItemType::SwitchingDevice, "Выключатель",
                                     QStringLiteral("В-%1").arg(i),
                                     {double(i % 100) * 30, double(i / 100) * 30});
    return document;
}

struct SearchWindow : testing::Test {
    void open(const TSchDocument& document)
    {
        model = std::make_unique<CSchModel>();
        model->openDocument(document);
        view = std::make_unique<CSchView>(model.get(), &viewer);
        view->resize(400, 300);
        dialog = new CVorSearchDialog(&viewer, model.get());
        dialog->kind = 5;
        dialog->view = view.get();
        dialog->fillAllSortedObjects();
        dialog->fillTable();
        viewer.resize(1000, 800);
        viewer.show();
        dialog->moveToCenter();
    }

    CTableOfFindObjects* table() const { return dialog->findTable(); }
    QString cell(int row, int column) const { return table()->item(row, column)->text(); }
    /// The names of the rows shown, top to bottom.
    QStringList shownNames() const
    {
        QStringList names;
        for (int row = 0; row < table()->rowCount(); ++row)
            if (!table()->isRowHidden(row))
                names << cell(row, CTableOfFindObjects::NameColumn);
        return names;
    }
    int rowOf(const QString& name) const
    {
        for (int row = 0; row < table()->rowCount(); ++row)
            if (cell(row, CTableOfFindObjects::NameColumn) == name)
                return row;
        return -1;
    }
    void type(const QString& text)
    {
        dialog->filter()->setFocus();
        dialog->filter()->clear();
        // Key by key as a keyboard sends them; the test's own key names know no Cyrillic letters.
        for (const QChar letter : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(dialog->filter(), &press);
        }
    }
    QPointF viewCentre() const { return view->mapToScene(view->viewport()->rect().center()); }

    QWidget viewer;
    std::unique_ptr<CSchModel> model;
    std::unique_ptr<CSchView> view;
    CVorSearchDialog* dialog = nullptr;
};

TEST_F(SearchWindow, ListsNamedObjectsAndTextItemsByTheirText)
{
    open(searchDocument());
    ASSERT_EQ(table()->rowCount(), 4) << "the device without a name is left out";
    EXPECT_EQ(table()->lineCount, 4);
    // Sorting is on once filled, in the header's order: names descending.
    EXPECT_EQ(shownNames(),
              (QStringList{"Р-10 южная", "Подстанция Северная", "В-110 Северная", "В-10 Южная"}));
    const int device = rowOf("В-110 Северная");
    EXPECT_EQ(cell(device, 1), "Выключатель");
    EXPECT_EQ(cell(device, 2), "10");
    EXPECT_EQ(table()->item(device, 1)->toolTip(), "Выключатель") << "a type cut short is read whole";
    const int text = rowOf("Подстанция Северная");
    ASSERT_GE(text, 0) << "a text item without a name shows its text";
    EXPECT_EQ(cell(text, 1), "Текст");
    EXPECT_EQ(cell(text, 2), "13");
    EXPECT_EQ(table()->item(0, 0)->background().color(), QColor(250, 250, 250));
    EXPECT_EQ(table()->item(0, 1)->background().color(), QColor(240, 240, 240));
    EXPECT_TRUE(table()->item(0, 0)->font().bold());
    EXPECT_EQ(table()->horizontalHeaderItem(0)->text(), "Disp Name") << "untranslated without the catalogue";
    EXPECT_EQ(table()->rowHeight(2), 25);
    EXPECT_EQ(dialog->windowTitle(), "List of filtered objects");

    // No cell can be edited.
    const QModelIndex name = table()->model()->index(0, 0);
    table()->setCurrentIndex(name);
    table()->edit(name);
    QTest::keyClicks(table()->viewport(), "xyz");
    EXPECT_EQ(cell(0, 0), "Р-10 южная");
}

TEST_F(SearchWindow, FiltersByPartOfTheNameInEitherCaseAndEnterWithNothingShowsAll)
{
    open(searchDocument());
    type("ЮЖН");
    QTest::keyClick(dialog->filter(), Qt::Key_Return);
    EXPECT_EQ(shownNames(), (QStringList{"Р-10 южная", "В-10 Южная"}));

    table()->sortItems(CTableOfFindObjects::TypeColumn, Qt::AscendingOrder);
    EXPECT_EQ(shownNames(), (QStringList{"В-10 Южная", "Р-10 южная"}))
        << "a sort keeps the rows hidden with their objects";

    type("выключатель");
    QTest::keyClick(dialog->filter(), Qt::Key_Return);
    EXPECT_TRUE(shownNames().isEmpty()) << "only the name column is searched";
    EXPECT_EQ(table()->rowCount(), 4) << "rows are hidden, never removed";

    type("");
    dialog->filter()->clear();
    QTest::keyClick(dialog->filter(), Qt::Key_Return);
    EXPECT_EQ(shownNames().size(), 4);
}

TEST_F(SearchWindow, TypingFiltersOnTheTickAfterTheDelayOfTheListsSize)
{
    const struct {
        int objects;
        int delay;
    } sizes[] = {{0, 200},    {499, 200},  {500, 300},  {2499, 300},
                 {2500, 400}, {5000, 500}, {9999, 500}, {10000, 600}};
    for (const auto& size : sizes)
        EXPECT_EQ(CVorSearchDialog::delayFor(size.objects), size.delay) << size.objects;

    const struct {
        int objects;
        int tick; ///< on which tick after the last keystroke the list is filtered
    } cases[] = {{499, 3}, {500, 4}};
    for (const auto& c : cases) {
        open(manyDevices(c.objects));
        // Ticks before the first keystroke count nothing.
        dialog->slot_timer();
        type("В-12");
        for (int tick = 1; tick < c.tick; ++tick) {
            dialog->slot_timer();
            EXPECT_EQ(shownNames().size(), c.objects) << c.objects << " objects, tick " << tick;
        }
        dialog->slot_timer();
        EXPECT_EQ(shownNames().size(), 11) << c.objects << " objects, tick " << c.tick; // 12, 120 to 129
        delete dialog;
    }
    dialog = nullptr;
}

TEST_F(SearchWindow, TheTimerFiltersOnItsOwn)
{
    open(searchDocument());
    type("северн");
    QTRY_COMPARE(shownNames(), (QStringList{"Подстанция Северная", "В-110 Северная"}));
}

TEST_F(SearchWindow, ADoubleClickJumpsToTheObjectOfItsOwnRow)
{
    open(searchDocument());
    table()->sortItems(CTableOfFindObjects::NameColumn, Qt::DescendingOrder);
    type("южн");
    QTest::keyClick(dialog->filter(), Qt::Key_Return);
    const int row = rowOf("Р-10 южная");
    ASSERT_GE(row, 0);
    model->getZironItemFromId(10, 1, 1)->setSelected(true);

    const QRect cellRect = table()->visualItemRect(table()->item(row, CTableOfFindObjects::TypeColumn));
    // A double click as the system delivers it: a click, then the second press as a double click.
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cellRect.center());
    QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, cellRect.center());

    CSchZironBaseItem* found = model->getZironItemFromId(11, 1, 1);
    EXPECT_TRUE(found->isSelected());
    EXPECT_FALSE(model->getZironItemFromId(10, 1, 1)->isSelected()) << "the selection before is cleared";
    EXPECT_LT(QLineF(viewCentre(), found->sceneBoundingRect().center()).length(), 5.0)
        << "the object is brought into view";

    // Without a view the window does nothing.
    dialog->view = nullptr;
    dialog->slot_cellDoubleClicked(rowOf("В-10 Южная"), 0);
    EXPECT_FALSE(model->getZironItemFromId(12, 1, 1)->isSelected());
}

TEST_F(SearchWindow, ColumnsShareTheWidthAndTheIdIsNeverSeen)
{
    open(searchDocument());
    const QMargins frame = dialog->contentsMargins();
    const struct {
        int width;
        int table;
        int name;
    } cases[] = {{350, 340, 176}, {360, 350, 192}, {700, 690, 384}};
    for (const auto& c : cases) {
        dialog->resize(c.width + frame.left() + frame.right(), 300 + frame.top() + frame.bottom());
        EXPECT_EQ(table()->width(), c.table) << c.width;
        EXPECT_EQ(table()->height(), 260) << c.width;
        EXPECT_EQ(table()->columnWidth(0), c.name) << c.width;
        EXPECT_EQ(table()->columnWidth(1), c.table / 21 * 6) << c.width;
        EXPECT_EQ(table()->columnWidth(2), 0) << c.width;
        EXPECT_EQ(dialog->filter()->width(), c.width - 74) << c.width;
    }
}

TEST_F(SearchWindow, ClosingOnlyHidesAndTellsTheOpenerWithTheWindowsKind)
{
    open(searchDocument());
    QSignalSpy closed(dialog, &CPopTemplate::signalVorCliWidgetClosed);
    type("южн");
    QTest::keyClick(dialog->filter(), Qt::Key_Return);
    dialog->findChild<QPushButton*>()->click();
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.at(0).at(0).value<QWidget*>(), dialog);
    EXPECT_EQ(closed.at(0).at(1).toInt(), 5);
    EXPECT_FALSE(dialog->isVisible());

    dialog->moveToTop();
    EXPECT_EQ(dialog->filter()->text(), "южн");
    EXPECT_EQ(shownNames().size(), 2) << "reopened as it was left";
    dialog->close();
    EXPECT_EQ(closed.count(), 2);
    EXPECT_FALSE(dialog->isVisible());
}

} // namespace
