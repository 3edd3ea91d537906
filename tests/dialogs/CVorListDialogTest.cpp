#include "dialogs/CVorListDialog.h"
#include "dialogs/CVorTableList.h"
#include "scheme/CSchModel.h"
#include "scheme/view/CSchView.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

/// Three breakers side by side: elements 11 to 13 with equipment 111 to 113.
TSchDocument breakers()
{
    TSchDocument document;
    document.pages = {{{600, 200}, Qt::white}};
    document.levels = {{QStringLiteral("Оборудование"), QStringLiteral("0"), true}};
    for (int i = 1; i <= 3; ++i) {
        TSchElement element;
        element.type = TSchItemType::SwitchingDevice;
        element.symbol = QStringLiteral("breaker");
        element.id = 10 + i;
        element.equipmentId = 110 + i;
        element.pos = {100.0 * i, 100};
        element.size = {20, 40};
        element.nodes = {i, i + 10};
        element.name = QStringLiteral("В-%1").arg(i);
        document.elements.append(element);
    }
    return document;
}

struct ListDialog : testing::Test {
    ListDialog()
    {
        model.openDocument(breakers());
        viewer.resize(1000, 700);
        viewer.show();
        list = new CVorListDialog(&viewer, &model, 1);
    }

    /// Three columns as the alarm list has them, of which the middle one is searched.
    void threeColumns()
    {
        list->setNumberOfColumns(3);
        list->setColumnProperty(0, QStringLiteral("Оборудование"), 10, false);
        list->setColumnProperty(1, QStringLiteral("Наименование"), 20, true);
        list->setColumnProperty(2, QStringLiteral("Время"), 10, false);
    }
    CSchZironBaseItem* element(int id) const { return model.getZironItemFromId(id, 1, 1); }
    /// The texts of one column, top to bottom.
    QStringList column(int c) const
    {
        QStringList texts;
        for (int row = 0; row < list->tableList->rowCount(); ++row)
            texts.append(list->tableList->item(row, c) ? list->tableList->item(row, c)->text() : QString());
        return texts;
    }
    void filter(const QString& text)
    {
        auto* edit = list->findChild<QLineEdit*>();
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    CSchModel model;
    QWidget viewer;
    CVorListDialog* list = nullptr;
};

TEST_F(ListDialog, sharesTheWidthByWeightAndHidesTheIdColumn)
{
    threeColumns();
    list->resizeContents(600, 300);
    EXPECT_EQ(list->tableList->width(), 590);
    EXPECT_EQ(list->tableList->columnWidth(0), 137);
    EXPECT_EQ(list->tableList->columnWidth(1), 275);
    EXPECT_EQ(list->tableList->columnWidth(2), 137);
    EXPECT_EQ(list->tableList->columnWidth(3), 0);
    EXPECT_EQ(list->tableList->horizontalHeaderItem(3)->text(), QStringLiteral("Id"));
}

TEST_F(ListDialog, aListOfManyColumnsKeepsAWeightAndAFilterForEach)
{
    // Lists of a server table have a column for each of its fields, far more than forty.
    constexpr int count = 45;
    list->setNumberOfColumns(count);
    for (int c = 0; c < count; ++c)
        list->setColumnProperty(c, QString::number(c), c == count - 1 ? 44 : 0, c == count - 1);
    list->setColumnProperty(count + 1, QStringLiteral("past the Id column"), 5, true);
    list->resizeContents(600, 300);
    EXPECT_EQ(list->tableList->columnWidth(count - 1), 550);

    QStringList texts;
    for (int c = 0; c < count; ++c)
        texts.append(QStringLiteral("x"));
    texts.last() = QStringLiteral("found");
    list->setRow(texts, QStringLiteral("1,1"), false);
    texts.last() = QStringLiteral("other");
    list->setRow(texts, QStringLiteral("2,1"), false);
    list->fillTable();
    filter(QStringLiteral("FOUND"));
    EXPECT_EQ(column(count), QStringList{QStringLiteral("1,1")});
}

TEST_F(ListDialog, aRowOfAnItemIsUpdatedInPlaceWhileIdTextsWithoutItemAreNeverMerged)
{
    threeColumns();
    list->setRow({QStringLiteral("В-1"), QStringLiteral("первый")}, element(11), false);
    list->fillTable();
    list->setRow({QStringLiteral("В-1"), QStringLiteral("второй")}, element(11), true);
    EXPECT_EQ(list->storedRows().size(), 1);
    EXPECT_EQ(column(1), QStringList{QStringLiteral("второй")});
    EXPECT_EQ(column(3), QStringList{QStringLiteral("11,1")});

    // Level 2 names equipment; 999 names nothing on the scheme.
    list->setRow({QStringLiteral("a")}, QStringLiteral("112,2"), true);
    list->setRow({QStringLiteral("b")}, QStringLiteral("112,2"), true);
    list->setRow({QStringLiteral("c")}, QStringLiteral("999,2"), true);
    list->setRow({QStringLiteral("d")}, QStringLiteral("999,2"), true);
    list->setRow({QStringLiteral("e")}, QStringLiteral("no id"), true);
    EXPECT_EQ(list->storedRows().size(), 5);
    EXPECT_EQ(list->tableList->rowCount(), 5);
    EXPECT_EQ(list->storedRows()[1]->item, model.getZironItemFromId(112, 2, 1));
    EXPECT_EQ(list->storedRows()[2]->item, nullptr);
    EXPECT_EQ(list->storedRows()[4]->id1, 0);
}

TEST_F(ListDialog, appendedRowsOfOneItemStandApart)
{
    // An equipment with two measurements has two rows.
    threeColumns();
    list->appendRow({QStringLiteral("ТИ"), QStringLiteral("P")}, QStringLiteral("112,2"));
    list->appendRow({QStringLiteral("ТИ"), QStringLiteral("Q")}, QStringLiteral("112,2"));
    list->fillTable();
    ASSERT_EQ(list->storedRows().size(), 2);
    EXPECT_EQ(column(1), (QStringList{QStringLiteral("P"), QStringLiteral("Q")}));
    for (const VorListDialog_Line_struct* row : list->storedRows())
        EXPECT_EQ(row->item, model.getZironItemFromId(112, 2, 1));
}

TEST_F(ListDialog, theFilterSearchesOnlyItsColumnsAndAnEmptyFilterShowsEveryRowAgain)
{
    threeColumns();
    list->setRow({QStringLiteral("Фидер"), QStringLiteral("Линия 1")}, QStringLiteral("11,1"), false);
    list->setRow({QStringLiteral("Линия"), QStringLiteral("Фидер 2")}, QStringLiteral("12,1"), false);
    list->fillTable();

    filter(QStringLiteral("фидер"));
    EXPECT_EQ(column(3), QStringList{QStringLiteral("12,1")});
    filter(QStringLiteral("нет такого"));
    EXPECT_EQ(list->tableList->rowCount(), 0);

    list->setRow({QStringLiteral("Т-1"), QStringLiteral("Трансформатор")}, QStringLiteral("13,1"), false);
    filter(QString());
    EXPECT_EQ(column(3),
              (QStringList{QStringLiteral("11,1"), QStringLiteral("12,1"), QStringLiteral("13,1")}));
}

TEST_F(ListDialog, aTypedFilterAppliesOnceTypingPauses)
{
    threeColumns();
    for (int i = 0; i < 300; ++i)
        list->setRow({QString(), QStringLiteral("Линия %1").arg(i)}, QStringLiteral("%1,1").arg(i), false);
    list->fillTable();
    EXPECT_EQ(list->filterDelayMs(), 200);

    QTest::keyClicks(list->findChild<QLineEdit*>(), QStringLiteral("299"));
    EXPECT_EQ(list->tableList->rowCount(), 300) << "not on every keystroke";
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->tableList->rowCount() == 1; }));
    EXPECT_EQ(column(1), QStringList{QStringLiteral("Линия 299")});
}

TEST_F(ListDialog, headerClicksAlternateAndARefillKeepsTheSortInForce)
{
    threeColumns();
    for (const char* time : {"2026-01-02", "2026-01-03", "2026-01-01"})
        list->setRow({QString(), QString(), QString::fromLatin1(time)}, QStringLiteral("%1,1").arg(time[9]),
                     false);
    list->fillTable();
    list->sortByColumn(2, Qt::DescendingOrder);
    const QStringList newestFirst{"2026-01-03", "2026-01-02", "2026-01-01"};
    EXPECT_EQ(column(2), newestFirst);

    // A row removed, one shown at once: the newest stays on top.
    list->setRow({QString(), QString(), QStringLiteral("2026-01-04")}, element(12), true);
    EXPECT_EQ(column(2).first(), QStringLiteral("2026-01-04"));
    list->removeRow(element(12));
    EXPECT_EQ(column(2), newestFirst);
    // The bands stay with the rows, whichever rows moved.
    EXPECT_TRUE(list->tableList->alternatingRowColors());
    EXPECT_EQ(list->tableList->palette().color(QPalette::Base), QColor(240, 240, 240));
    EXPECT_EQ(list->tableList->palette().color(QPalette::AlternateBase), QColor(Qt::white));

    // The first click sorts ascending, whatever the caller chose; the next one, on any column, descending.
    QHeaderView* header = list->tableList->horizontalHeader();
    const auto click = [&](int section) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
        QCoreApplication::processEvents();
    };
    click(2);
    EXPECT_EQ(column(2), (QStringList{"2026-01-01", "2026-01-02", "2026-01-03"}));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    click(2);
    EXPECT_EQ(column(2), newestFirst);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(ListDialog, buttonsAndFilterAreLaidOutFromTheLeft)
{
    QAction first(QStringLiteral("a"), nullptr), second(QStringLiteral("b"), nullptr);
    list->setActionList({&first, &second});
    struct Case {
        bool closeShown;
        int firstX, secondX, filterX;
    };
    for (const Case& c : {Case{false, 5, 34, 73}, Case{true, 34, 63, 102}}) {
        list->setCloseButtonVisible(c.closeShown);
        const QPoint origin = list->contentsRect().topLeft();
        const auto x = [&](QWidget* widget) { return widget->x() - origin.x(); };
        QList<QToolButton*> buttons;
        for (QToolButton* button : list->findChildren<QToolButton*>())
            if (button->defaultAction() == &first || button->defaultAction() == &second)
                buttons.append(button);
        ASSERT_EQ(buttons.size(), 2);
        EXPECT_EQ(x(buttons[0]), c.firstX) << c.closeShown;
        EXPECT_EQ(x(buttons[1]), c.secondX) << c.closeShown;
        EXPECT_EQ(x(list->findChild<QLineEdit*>()), c.filterX) << c.closeShown;
    }
}

TEST_F(ListDialog, aDoubleClickCentresTheObjectOrTellsTheCaller)
{
    threeColumns();
    CSchView view(&model, &viewer);
    view.resize(200, 100);
    view.show();
    list->mainView = &view;
    list->setRow({QStringLiteral("В-3")}, QStringLiteral("113,2"), false);
    list->fillTable();
    QSignalSpy told(list, &CVorListDialog::signalListDialogDblClicked);

    list->slot_cellDoubleClicked(0, 0);
    EXPECT_NEAR(view.mapToScene(view.viewport()->rect().center()).x(), 300, 2) << "centred on В-3";
    EXPECT_EQ(told.count(), 0);
    for (const int mode : {0, 3}) {
        list->dblClickMode = mode;
        list->slot_cellDoubleClicked(0, 0);
    }
    ASSERT_EQ(told.count(), 2);
    EXPECT_EQ(told[0][0].toString(), QStringLiteral("113,2"));
    list->dblClickMode = 1;
    list->slot_cellDoubleClicked(0, 0);
    EXPECT_EQ(told.count(), 2);
}

TEST_F(ListDialog, selectedRowsGiveTheirIdsAndItems)
{
    threeColumns();
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setRow({QStringLiteral("В-1")}, QStringLiteral("111,2"), false);
    list->setRow({QStringLiteral("?")}, QStringLiteral("999,2"), false);
    list->fillTable();
    list->tableList->selectAll();
    QStringList ids = list->getZironSelectedItems();
    ids.sort();
    EXPECT_EQ(ids, (QStringList{QStringLiteral("111,2"), QStringLiteral("999,2")}));
    EXPECT_EQ(list->getListOfSelectedItems(), QList<CSchZironBaseItem*>{model.getZironItemFromId(111, 2, 1)});
}

TEST_F(ListDialog, closingHidesTheWindowWithItsRows)
{
    threeColumns();
    list->setRow({QStringLiteral("В-1")}, QStringLiteral("111,2"), false);
    list->fillTable();
    list->moveToCenter();
    QSignalSpy closed(list, &CPopTemplate::signalVorCliWidgetClosed);
    list->slot_CloseDialogAction();
    EXPECT_FALSE(list->isVisible());
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed[0][1].toInt(), 9);
    list->show();
    EXPECT_EQ(list->tableList->rowCount(), 1);
}

TEST_F(ListDialog, clearLeavesATableWithoutColumnsOrRows)
{
    threeColumns();
    list->setRow({QStringLiteral("В-1")}, element(11), false);
    list->fillTable();
    list->clear();
    EXPECT_TRUE(list->storedRows().isEmpty());
    EXPECT_EQ(static_cast<QTableWidget*>(list->tableList)->columnCount(), 0);
    EXPECT_FALSE(list->rowsCounted);
    EXPECT_EQ(list->tableList->horizontalHeader()->sortIndicatorSection(), -1);
}

TEST_F(ListDialog, aWidthCanBeFoundAtWhichNoTextIsCut)
{
    threeColumns();
    list->setRow({QStringLiteral("Напряжение 1 СШ 110 кВ"), QStringLiteral("1 СШ 110 кВ"),
                  QStringLiteral("2026-12-29 14:07:26.125")},
                 QStringLiteral("11,1"), false);
    list->fillTable();
    const int width = list->fittingWidth(600);
    EXPECT_GT(width, 600);
    list->resizeContents(width, 300);
    const QFontMetrics metrics(list->tableList->item(0, 0)->font());
    for (int column = 0; column < 3; ++column)
        EXPECT_GT(list->tableList->columnWidth(column),
                  metrics.horizontalAdvance(list->tableList->item(0, column)->text()))
            << column;
    EXPECT_EQ(list->fittingWidth(5000), 5000);
}

} // namespace
