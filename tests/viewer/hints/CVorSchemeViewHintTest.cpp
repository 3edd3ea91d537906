#include "../TViewerSite.h"

#include "client/CVorCliApp.h"
#include "scheme/CSchModel.h"
#include "scheme/document/TSchSymbolCatalog.h"
#include "scheme/view/CSchHint.h"
#include "scheme/view/CSchHintTree.h"
#include "scheme/view/CSchHintTreeItem.h"
#include "scheme/view/CSchView.h"
#include "server/CVorServer.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>

namespace {

/// The small scheme, shown in a window, with a value for the breaker's position.
class Hints : public ViewerSite
{
protected:
    void SetUp() override
    {
        site.server().publish({102, true, 0, 1000, 1000});
        viewer = open();
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(settled(viewer)) << viewer->lastError().toStdString();
        viewer->window()->resize(1000, 800);
        viewer->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer->window()));
        view = viewer->view();
        view->setHintDelay(10);
        hint = view->objHint;
    }

    QAction* hintMode() const { return viewer->findChild<QAction*>(QStringLiteral("actHintMode")); }

    /// Rests the pointer on the element with that id, as the dispatcher does.
    void rest(int rtid)
    {
        CSchZironBaseItem* item = viewer->model()->getZironItemFromId(rtid, 1);
        ASSERT_NE(item, nullptr);
        const QPoint at = view->mapFromScene(item->sceneBoundingRect().center());
        QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
    }

    QString cell(QTreeWidgetItem* row, int column) const
    {
        if (auto* widget = qobject_cast<CSchHintTreeItem*>(hint->tree->itemWidget(row, column)))
            return widget->label->text();
        return row->text(column);
    }

    CVorSchemeView* viewer = nullptr;
    CSchView* view = nullptr;
    CSchHint* hint = nullptr;
};

} // namespace

TEST_F(Hints, HintModeShowsTheEquipmentWithItsMeasurementsAndValues)
{
    rest(11);
    EXPECT_FALSE(QTest::qWaitFor([this] { return hint->isVisible(); }, 200)); // hint mode is off

    ASSERT_NE(hintMode(), nullptr);
    hintMode()->trigger();
    EXPECT_TRUE(viewer->isHintMode());
    EXPECT_TRUE(hintMode()->isChecked());
    EXPECT_TRUE(workstation().GetModParam(QStringLiteral("SCHEME_HINT")).toBool());

    rest(12);
    rest(11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hint->isVisible(); }));
    EXPECT_EQ(hint->property("rtid").toInt(), 11);
    EXPECT_EQ(hint->windowTitle(), QStringLiteral("В-110"));
    ASSERT_EQ(hint->tree->topLevelItemCount(), 1);
    QTreeWidgetItem* breaker = hint->tree->topLevelItem(0);
    EXPECT_TRUE(breaker->isExpanded());
    EXPECT_EQ(cell(breaker, 1), QStringLiteral("<big><b>В-110,  кВ, 'breaker'</b></big>"));
    ASSERT_EQ(breaker->childCount(), 2); // the state and the position
    QTreeWidgetItem* position = breaker->child(1);
    EXPECT_EQ(cell(position, 0), QStringLiteral("Положение"));
    EXPECT_EQ(cell(position, 1), QStringLiteral("<big><b>Включено</b></big>"));
    EXPECT_EQ(viewer->hintedItem(), viewer->model()->getZironItemFromId(11, 1));

    // Sized to its rows, centred on the pointer.
    const QSize size = hint->size();
    EXPECT_GE(size.width(), hint->tree->columnWidth(0) + hint->tree->getMaxWidthOfColumn(1, true));
    EXPECT_GT(size.height(), 60 + hint->tree->visualItemRect(breaker).height());

    // The value cell offers the retrospective and manual input; its actions go with the rows.
    auto* value = qobject_cast<CSchHintTreeItem*>(hint->tree->itemWidget(position, 1));
    ASSERT_NE(value, nullptr);
    const QList<QAction*> actions = value->cellActions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Показать ретроспективу..."));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Ручной ввод..."));
    EXPECT_EQ(actions[1]->data().toInt(), 102);
    EXPECT_TRUE(actions[1]->isEnabled());
    const QPointer<QAction> old(actions[0]);
    rest(12);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hint->property("rtid").toInt() == 12; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return old.isNull(); }));
}

TEST_F(Hints, ManualInputAsksTheServerFirst)
{
    hintMode()->trigger();
    rest(12);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hint->isVisible(); }));
    QTreeWidgetItem* analog = hint->tree->topLevelItem(0)->child(1);
    auto* value = qobject_cast<CSchHintTreeItem*>(hint->tree->itemWidget(analog, 1));
    ASSERT_NE(value, nullptr);
    // The server refuses: the dispatcher is told, and no value is entered.
    value->cellActions()[1]->trigger();
    EXPECT_FALSE(hint->isVisible());
    ASSERT_NE(viewer->popMessageBox(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->popMessageBox()->isVisible(); }));
}

TEST_F(Hints, TheHintedItemIsForgottenWhenItOrItsModelGoes)
{
    hintMode()->trigger();
    rest(11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hint->isVisible(); }));
    ASSERT_NE(viewer->hintedItem(), nullptr);
    viewer->model()->clearScheme();
    EXPECT_EQ(viewer->hintedItem(), nullptr);
    EXPECT_FALSE(hint->isVisible());
}

TEST_F(Hints, ARequestForAnItemThatWentMeanwhileIsLetGo)
{
    hintMode()->trigger();
    rest(11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hint->isVisible(); }));
    // A request of the view for the other element waits in the queue while the scheme is emptied.
    CSchZironBaseItem* line = viewer->model()->getZironItemFromId(12, 1);
    emit view->signalViewHint(line, 10, 10);
    viewer->model()->clearScheme();
    QCoreApplication::processEvents();
    EXPECT_EQ(viewer->hintedItem(), nullptr);
    EXPECT_FALSE(hint->isVisible());
}

TEST_F(Hints, ARequestOfAViewThatWentWithItsSchemeIsLetGo)
{
    hintMode()->trigger();
    rest(11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hint->isVisible(); }));
    // The view asks again for the element it hints, and a new load takes the view and its items away
    // before the request comes: the sanitizers' run sees any touch of the items that went.
    CSchZironBaseItem* hinted = viewer->hintedItem();
    emit view->signalViewHint(hinted, 10, 10);
    viewer->SetParamCommand(QStringLiteral("FILE=test.xsde_"));
    ASSERT_TRUE(settled(viewer)) << viewer->lastError().toStdString();
    EXPECT_EQ(viewer->hintedItem(), nullptr);
}

TEST_F(Hints, InArchiveTimeTheHintTellsTheValuesThenAndOffersNoManualInput)
{
    hintMode()->trigger();
    viewer->slot_TimeCurrentUpdate();
    ASSERT_TRUE(settled(viewer));
    ASSERT_NE(viewer->archiveTime(), 0.0);
    // Opened after the time shown: the hint still tells the position of then.
    site.server().publish({102, false, 0, viewer->archiveTime() + 100, viewer->archiveTime() + 100});

    rest(11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hint->isVisible(); }));
    QTreeWidgetItem* position = hint->tree->topLevelItem(0)->child(1);
    EXPECT_EQ(cell(position, 1), QStringLiteral("<big><b>Включено</b></big>"));
    auto* value = qobject_cast<CSchHintTreeItem*>(hint->tree->itemWidget(position, 1));
    ASSERT_NE(value, nullptr);
    QAction* manual = value->cellActions()[1];
    EXPECT_EQ(manual->text(), QStringLiteral("Ручной ввод..."));
    EXPECT_FALSE(manual->isEnabled());
    const int before = transport().sentCount();
    manual->activate(QAction::Trigger); // disabled: nothing is asked, nothing opens
    EXPECT_EQ(transport().sentCount(), before);
    EXPECT_TRUE(!viewer->popMessageBox() || !viewer->popMessageBox()->isVisible());
}

TEST_F(Hints, AGroupElementIsHintedOutsideHintModeByAnyCallerWithItsRowsClosed)
{
    ASSERT_FALSE(viewer->isHintMode());
    CSchZironBaseItem* breaker = viewer->model()->getZironItemFromId(11, 1);
    // Not from a scheme view, not a group: nothing.
    viewer->slot_viewHint(breaker, 100, 100);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(viewer->hintedItem(), nullptr);

    viewer->binding().FindSde(11)->hasGroup = true;
    viewer->slot_viewHint(breaker, 100, 100);
    ASSERT_TRUE(hint->isVisible());
    ASSERT_EQ(hint->tree->topLevelItemCount(), 1);
    EXPECT_FALSE(hint->tree->topLevelItem(0)->isExpanded());
    EXPECT_EQ(viewer->hintedItem(), breaker);
    // Centred on the point of the view that asked.
    const QPoint centre = view->mapToGlobal(QPoint(100, 100));
    EXPECT_EQ(hint->pos(), QPoint(std::max(centre.x() - hint->width() / 2, 0),
                                  std::max(centre.y() - hint->height() / 2, 0)));
}

TEST_F(Hints, HintModeIsOneSettingOfEveryViewerOfTheWorkstation)
{
    CVorSchemeView* other = open();
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(settled(other));
    auto* otherMode = other->findChild<QAction*>(QStringLiteral("actHintMode"));
    ASSERT_NE(otherMode, nullptr);

    hintMode()->trigger();
    EXPECT_TRUE(other->isHintMode());
    EXPECT_TRUE(otherMode->isChecked());
    otherMode->trigger();
    EXPECT_FALSE(viewer->isHintMode());
    EXPECT_FALSE(hintMode()->isChecked());
    EXPECT_FALSE(workstation().GetModParam(QStringLiteral("SCHEME_HINT")).toBool());
}

TEST_F(Hints, AnItemOfAModelThatWentIsForgottenAtTheNextIdleCall)
{
    // A window of its own, such as a composite one, shows a model of its own with an element of the
    // scheme; the model goes without telling of its items.
    const TSchSymbolInfo* symbol = TSchSymbolCatalog::find(QStringLiteral("breaker"));
    TSchElement element;
    element.id = 11;
    element.equipmentId = 1011;
    element.type = symbol->type;
    element.symbol = symbol->name;
    element.size = symbol->size;
    TSchDocument document;
    document.pages.append({QSizeF(200, 200), QColor(255, 255, 255)});
    document.elements = {element};
    document.buildIndex();
    auto window = std::make_unique<CSchModel>();
    window->openDocument(document);

    viewer->binding().FindSde(11)->hasGroup = true;
    viewer->slot_viewHint(window->getZironItemFromId(11, 1), 10, 10);
    ASSERT_EQ(viewer->hintedItem(), window->getZironItemFromId(11, 1));
    window.reset();
    viewer->AppIdleEvent();
    EXPECT_EQ(viewer->hintedItem(), nullptr);
}
