/*
 * Tests the hint window in two settings. HintTree fills a hint by hand and checks its cells,
 * column widths, clearing and growth; HintedView lets a real view raise its hint by pointer events
 * and checks when it closes. The view only signals that a hint is wanted, and the receiver shows
 * it. Both delays are shortened to milliseconds, and the tests wait by running the event loop,
 * without which no timer would fire.
 */
#include "scheme/view/CSchHint.h"

#include "scheme/CSchModel.h"
#include "scheme/document/TSchSymbolCatalog.h"
#include "scheme/view/CSchHintTree.h"
#include "scheme/view/CSchHintTreeItem.h"
#include "scheme/view/CSchView.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

/// A hint of three rows: a top row with two children, collapsed, and one more top row.
struct HintTree : testing::Test {
    HintTree()
    {
        hint.tree->setHintHeader({QStringLiteral("Свойство"), QStringLiteral("Значение")});
        top = new QTreeWidgetItem(hint.tree);
        // The last two numbers are the room kept beside the text and the height of the row; the
        // checks below expect 22 and 16 back from the value cell.
        hint.tree->addWidget(top, 0, QStringLiteral("<big>Выключатель</big>"), 12, 16);
        value = hint.tree->addWidget(top, 1, QStringLiteral("<big><b>В-110</b></big>"), 22, 16);
        child = new QTreeWidgetItem(top);
        child->setText(0, QStringLiteral("Имя (№ 102)"));
        hint.tree->addWidget(
            child, 1, QStringLiteral("<big><b>Положение выключателя В-110 ввода первой секции</b></big>"), 12,
            16);
        auto* second = new QTreeWidgetItem(hint.tree);
        second->setText(0, QStringLiteral("Пометка"));
    }

    CSchHint hint;
    // The tree owns the rows and the cell, so these pointers are dead once hint.clear() has run.
    QTreeWidgetItem* top;
    QTreeWidgetItem* child;
    CSchHintTreeItem* value;
};

TEST_F(HintTree, CellsAreRichTextOfTheirRowsHeight)
{
    EXPECT_EQ(hint.tree->columnCount(), 2);
    EXPECT_EQ(hint.tree->headerItem()->text(1), QStringLiteral("Значение"));
    EXPECT_EQ(hint.tree->itemWidget(top, 1), value);
    EXPECT_EQ(value->label->textFormat(), Qt::RichText);
    EXPECT_EQ(value->label->text(), QStringLiteral("<big><b>В-110</b></big>"));
    EXPECT_EQ(top->sizeHint(1).height(), 16);
    // A bold, big text is wider than the same text plain.
    EXPECT_GT(value->textWidth(), hint.tree->fontMetrics().horizontalAdvance(QStringLiteral("В-110")) + 22);
}

TEST_F(HintTree, MeasuresEveryRowOrOnlyThoseShown)
{
    const int shownOnly = hint.tree->getMaxWidthOfColumn(1, false);
    const int all = hint.tree->getMaxWidthOfColumn(1, true);
    // With the top row collapsed, the only cell shown in column 1 is value, so its width is the
    // whole answer.
    EXPECT_EQ(shownOnly, value->textWidth());
    EXPECT_GT(all, shownOnly); // the collapsed child's long name counts
    // Once the row is expanded, the measure of shown rows takes in the child and must equal the
    // measure of all rows.
    top->setExpanded(true);
    EXPECT_EQ(hint.tree->getMaxWidthOfColumn(1, false), all);

    // The first column carries the indentation of its rows.
    const int childText = hint.tree->fontMetrics().horizontalAdvance(child->text(0));
    // The child lies at the second level, so its text starts after two indentations; a width
    // without them would cut it.
    EXPECT_GE(hint.tree->getMaxWidthOfColumn(0, true), 2 * hint.tree->indentation() + childText);
    hint.tree->adjustColumnWidth(0, true);
    EXPECT_EQ(hint.tree->columnWidth(0), hint.tree->getMaxWidthOfColumn(0, true));
}

TEST_F(HintTree, ClearingTakesTheRowsWithTheirCellsAndActions)
{
    // The action starts as a child of the hint. setActions makes the cell its parent, so it must
    // die with the cell and not linger until the hint goes.
    auto* retro = new QAction(QStringLiteral("Показать ретроспективу..."), &hint);
    value->setActions({retro});
    EXPECT_EQ(retro->parent(), value);
    EXPECT_EQ(value->cellActions(), QList<QAction*>{retro});
    // QPointer turns null when its object is deleted, which lets the test look at both after the
    // clearing without touching freed memory.
    const QPointer<QAction> action(retro);
    const QPointer<CSchHintTreeItem> cell(value);
    hint.setWindowTitle(QStringLiteral("В-110"));
    hint.resize(900, 700);

    hint.clear();
    EXPECT_EQ(hint.tree->topLevelItemCount(), 0);
    // Deletions put off by deleteLater wait for an event loop, and none runs here, so they are
    // delivered by hand before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(cell.isNull());
    EXPECT_TRUE(action.isNull());
    // The owner only enlarges a hint, so a cleared one starts small again.
    EXPECT_LT(hint.width(), 900);
    EXPECT_LT(hint.height(), 700);
    EXPECT_TRUE(hint.windowTitle().isEmpty());
}

TEST_F(HintTree, APressOnACellWithActionsOffersThem)
{
    auto* retro = new QAction(QStringLiteral("Показать ретроспективу..."), &hint);
    QSignalSpy triggered(retro, &QAction::triggered);
    value->setActions({retro});
    hint.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hint));
    // The menu runs its own loop: pick its entry from inside it.
    QTimer::singleShot(0, [] {
        // The ASSERT leaves only this lambda, not the test; without a menu the trigger count below
        // fails as well.
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // This call returns only after the menu closes, so the timer that picks the entry has to be
    // set beforehand.
    QTest::mouseClick(value, Qt::LeftButton);
    EXPECT_EQ(triggered.count(), 1);
}

TSchElement breaker(int id, QPointF at)
{
    const TSchSymbolInfo* symbol = TSchSymbolCatalog::find(QStringLiteral("breaker"));
    TSchElement element;
    element.id = id;
    // The equipment id differs from the element id, so that a mix-up of the two would not go
    // unnoticed.
    element.equipmentId = id + 100;
    element.type = symbol->type;
    element.symbol = symbol->name;
    element.size = symbol->size;
    element.pos = at;
    return element;
}

void hover(QWidget* viewport, QPoint at)
{
    // A move is sent straight to the viewport with no button held, so the test does not depend on
    // where the real pointer is.
    QMouseEvent event(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

/// A view whose owner shows the hint it asks for, as the viewer does.
struct HintedView : testing::Test {
    HintedView()
    {
        TSchDocument document;
        document.pages.append({QSizeF(800, 600), QColor(255, 255, 255)});
        document.elements = {breaker(101, {120, 130}), breaker(102, {520, 330})};
        // The index is built after the elements are in place and before the model opens the
        // document.
        document.buildIndex();
        model.openDocument(document);
        view.resize(700, 500);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.setHintDelay(10);
        view.setHintCloseDelay(20);
        // The view as context object ends the connection with the view, so the lambda never runs
        // on a view that is gone.
        QObject::connect(&view, &CSchView::signalViewHint, &view, [this] { view.objHint->show(); });
    }

    /// Whether the hint closes within several times its closing delay.
    bool closesSoon() const
    {
        // Returns as soon as the hint hides, else after 150 ms, which is over seven times the
        // closing delay of 20 ms. A false therefore means that the hint really stays.
        return QTest::qWaitFor([this] { return !view.objHint->isVisible(); }, 150);
    }

    // Gives viewport coordinates, which is what hover and the simulated clicks expect; 1 selects
    // the search by element id.
    QPoint at(int id) const { return view.mapFromScene(model.getZironItemFromId(id, 1)->scenePos()); }

    CSchModel model;
    // Declared after the model it shows, so it is destroyed before it.
    CSchView view{&model};
};

TEST_F(HintedView, TheHintStaysWhileThePointerIsOnItsItemOrOnIt)
{
    ASSERT_NE(view.objHint, nullptr);
    hover(view.viewport(), at(101));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.objHint->isVisible(); }));

    // Onto the hint: it stays however long the pointer rests there.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    QEvent enter(QEvent::Enter);
    // Enter follows Leave at once, well within the closing delay, as when the pointer crosses from
    // the view to the hint.
    QApplication::sendEvent(view.objHint, &enter);
    EXPECT_FALSE(closesSoon());

    // Off the hint, and nowhere near its item: it closes after the delay.
    QApplication::sendEvent(view.objHint, &leave);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.objHint->isVisible(); }));
}

TEST_F(HintedView, MovingToAnotherPlaceOrPressingClosesTheHint)
{
    hover(view.viewport(), at(101));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.objHint->isVisible(); }));
    hover(view.viewport(), at(101) + QPoint(1, 1));
    EXPECT_FALSE(closesSoon()); // still on its item

    hover(view.viewport(), QPoint(5, 480));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.objHint->isVisible(); }));

    hover(view.viewport(), at(102));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.objHint->isVisible(); }));
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, at(102));
    // Checked without waiting: a press closes the hint at once, not after the delay.
    EXPECT_FALSE(view.objHint->isVisible());
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, at(102));
}

TEST_F(HintedView, AnItemThatGoesTakesItsHintAlong)
{
    hover(view.viewport(), at(101));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.objHint->isVisible(); }));
    model.clearScheme();
    // The hint must be hidden by the time clearScheme returns, as its item no longer exists.
    EXPECT_FALSE(view.objHint->isVisible());
}

} // namespace

namespace {

TEST_F(HintedView, AMenuOfTheHintKeepsItUntilTheMenuCloses)
{
    auto* row = new QTreeWidgetItem(view.objHint->tree);
    CSchHintTreeItem* cell = view.objHint->tree->addWidget(row, 1, QStringLiteral("<b>1</b>"), 22, 16);
    cell->setActions({new QAction(QStringLiteral("Показать ретроспективу..."))});
    hover(view.viewport(), at(101));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.objHint->isVisible(); }));

    bool keptWhileOpen = false;
    // Runs inside the menu's own loop. The pointer leaves the hint, closesSoon waits out the delay
    // while the menu is still open, and closing the menu then lets the click below return. Only
    // after that may the hint close.
    QTimer::singleShot(0, [&] {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(view.objHint, &leave);
        keptWhileOpen = !closesSoon();
        QApplication::activePopupWidget()->close();
    });
    QTest::mouseClick(cell, Qt::LeftButton);
    EXPECT_TRUE(keptWhileOpen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.objHint->isVisible(); }));
}

TEST_F(HintTree, AnOpenedRowMakesRoomWhenTheOwnerAsks)
{
    hint.resize(hint.tree->getMaxWidthOfColumn(0, false) + 30 + hint.tree->getMaxWidthOfColumn(1, false), 80);
    const QSize before = hint.size();
    top->setExpanded(true);
    EXPECT_EQ(hint.size(), before); // while the owner builds, it sizes the window itself

    // Collapsed again so that the next call is a real change; expanding an expanded row would do
    // nothing.
    top->setExpanded(false);
    hint.tree->fitOnExpand = true;
    top->setExpanded(true);
    // The window was 80 high with the child hidden, so the newly shown row must add height.
    EXPECT_GT(hint.height(), before.height());
    EXPECT_GE(hint.width(), hint.tree->getMaxWidthOfColumn(1, false));
}

} // namespace
