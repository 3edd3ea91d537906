/*
 * Drives the object search from its tool bar button and checks two things: that the filter and a
 * double click lead to the object in the scheme, and how long the search window lives. The fixture
 * loads the scheme and waits for an exposed window first, because mouse clicks and the
 * visible-area check need a window with real geometry.
 */
#include "../TViewerSite.h"

#include "dialogs/CTableOfFindObjects.h"
#include "dialogs/CVorSearchDialog.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "scheme/view/CSchView.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolBar>

namespace {

class Search : public ViewerSite
{
protected:
    void SetUp() override
    {
        viewer = open();
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(settled(viewer)) << viewer->lastError().toStdString();
        viewer->window()->resize(1000, 800);
        viewer->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer->window()));
    }

    /// Presses the tool bar's button of "Search objects".
    CVorSearchDialog* search()
    {
        QAction* act = viewer->findChild<QAction*>(QStringLiteral("actSearch"));
        // A tool bar makes its own widget for an action, and a bar that does not hold the action
        // answers null and is skipped.
        for (QToolBar* bar : viewer->findChildren<QToolBar*>())
            if (QWidget* button = bar->widgetForAction(act))
                QTest::mouseClick(button, Qt::LeftButton);
        return viewer->findChild<CVorSearchDialog*>();
    }

    CVorSchemeView* viewer = nullptr;
};

TEST_F(Search, FindsAnObjectByPartOfItsNameAndADoubleClickBringsItIntoView)
{
    CVorSearchDialog* dialog = search();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    CTableOfFindObjects* table = dialog->findTable();
    EXPECT_EQ(table->rowCount(), 3) << "the named breaker, bar and value";

    QTest::keyClicks(dialog->filter(), "-1");
    QTest::keyClick(dialog->filter(), Qt::Key_Return);
    // Stays -1 until a visible row is met, so a second visible row fails inside the loop and a
    // table with none stops before the row is used as an index.
    int shown = -1;
    for (int row = 0; row < table->rowCount(); ++row)
        if (!table->isRowHidden(row)) {
            EXPECT_EQ(shown, -1) << "only the breaker is left";
            shown = row;
        }
    ASSERT_GE(shown, 0);
    EXPECT_EQ(table->item(shown, CTableOfFindObjects::NameColumn)->text(), "В-110");

    // Moves the view away from its opening position, so that the containment check at the end
    // rests on what the double click does.
    viewer->view()->scale(4, 4);
    viewer->view()->centerOn(800, 600);
    dialog->slot_cellDoubleClicked(shown, CTableOfFindObjects::NameColumn);
    CSchZironBaseItem* breaker = viewer->model()->getZironItemFromId(11, 1, 1);
    ASSERT_NE(breaker, nullptr);
    EXPECT_TRUE(breaker->isSelected());
    CSchView* view = viewer->view();
    EXPECT_TRUE(
        view->mapToScene(view->viewport()->rect()).boundingRect().contains(breaker->sceneBoundingRect()));
}

TEST_F(Search, TheWindowIsKeptUntilTheNextLoadAndIsThenMadeAnew)
{
    CVorSearchDialog* first = search();
    ASSERT_NE(first, nullptr);
    QTest::keyClicks(first->filter(), "zz");
    first->close();
    EXPECT_EQ(search(), first);
    EXPECT_EQ(first->filter()->text(), "zz") << "shown again as it was left";

    // Turns null when the dialog is destroyed, so it can be asked after the load, when the plain
    // pointer may dangle.
    const QPointer<CVorSearchDialog> old = first;
    ASSERT_EQ(viewer->SetParamCommand("FILE=test.xsde_"), 1);
    ASSERT_TRUE(settled(viewer));
    EXPECT_TRUE(old.isNull()) << "the window went with its scheme";
    CVorSearchDialog* fresh = search();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->filter()->text().isEmpty());
    EXPECT_EQ(fresh->findTable()->rowCount(), 3);
}

} // namespace
