/*
 * Exercises the windows that show the sub-scheme of a composite, such as a bay or a substation. A
 * double click on the main scheme opens a window; from then on it lives off the viewer, which
 * passes on values, display time, hints and the freezing by other popups, and which closes it when
 * a new load begins. The fixture adds a scheme of its own to the site and publishes a closed
 * breaker before a viewer is opened. Tests reach items of the main scheme by element id and those
 * of a window by equipment id, then act through real mouse events where they can.
 */
#include "../TViewerSite.h"

#include "client/CVorCliSes.h"
#include "data/NuxTime.h"
#include "dialogs/CVorDialogCollection.h"
#include "passport/CPopObjectPassport.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchModelObjKAItem.h"
#include "scheme/view/CSchView.h"
#include "server/CVorServer.h"
#include "server/TUserRights.h"
#include "support/TestRecords.h"
#include "viewer/composite/CVorCompositeDialog.h"
#include "viewer/composite/TSchCompositeGeometry.h"
#include "viewer/operator/CPopRemoteControl_.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <cmath>

namespace {

using F = NURFieldType;

// The four composites are given by their sdeobject ids, the two switches by their techobject ids,
// and `position` is a measurement id. getZironItemFromId() takes 1 as second argument for the
// first kind and 2 for the second.
constexpr int bay = 30;
constexpr int substation = 40;
constexpr int emptyBay = 50;
constexpr int turnedBay = 60;
constexpr int breaker = 1011;
constexpr int unnamedSwitch = 1015;
constexpr int position = 102;

/// The site's breaker drawn only inside a bay, beside a switch whose equipment the server does not
/// name, and its line inside a substation; a second bay has no sub-scheme, a third is drawn turned.
const QByteArray scheme = R"(<?xml version="1.0" encoding="UTF-8"?>
<drawing>
  <scheme caption="ПС 110 кВ Тестовая"/>
  <page width="800" height="600">
    <composite kind="bay" x="300" y="200" width="70" height="80" name="Ячейка В-110" voltage="110">
      <sdeobject rtid="30" visible="True"/>
      <subscheme width="200" height="150">
        <symbol kind="breaker" x="100" y="60" voltage="110" name="В-110">
          <sdeobject rtid="11" visible="True"/>
          <techobject rtid="1011" equip="breaker"/>
          <meas id="102" prop="положение"/>
          <caption dx="40">В</caption>
        </symbol>
        <symbol kind="disconnector" x="40" y="60" voltage="110">
          <sdeobject rtid="15" visible="True"/>
          <techobject rtid="1015" equip="unnamed"/>
          <meas id="102" prop="положение"/>
        </symbol>
      </subscheme>
    </composite>
    <composite kind="substation" x="600" y="400" width="120" height="80" name="ПС Тестовая">
      <sdeobject rtid="40" visible="True"/>
      <subscheme width="1000" height="700">
        <line kind="air_line" points="100,100 100,600" voltage="110">
          <sdeobject rtid="12" visible="True"/>
          <techobject rtid="1012" equip="line"/>
          <meas id="202" prop="значение"/>
        </line>
      </subscheme>
    </composite>
    <composite kind="bay" x="100" y="400" width="70" height="80" name="Ячейка без схемы">
      <sdeobject rtid="50" visible="True"/>
    </composite>
    <composite kind="bay" x="100" y="200" width="70" height="80" rotation="270" name="Ячейка повёрнутая">
      <sdeobject rtid="60" visible="True"/>
      <subscheme width="200" height="150">
        <bus points="20,75 180,75" voltage="110"/>
      </subscheme>
    </composite>
  </page>
</drawing>
)";

class CompositeWindow : public ViewerSite
{
protected:
    // Runs after the ViewerSite constructor, which has already written "pos-102"; that is why the
    // row here can be a Changed one.
    void SetUp() override
    {
        for (const char* name : {"composite.xsde", "composite.xsde_"}) {
            QFile file(site.folder() + "/files/forms/.xsde_/" + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(scheme);
        }
        // Makes the position one that may be commanded, which the remote control entry of the menu
        // depends on together with the user's right.
        write("Measurement", {{"KeyLink", F::Char, 32}, {"controllable", F::Bool}, {"inService", F::Bool}},
              {{"pos-102", true, true}}, NURFlags::Changed);
        const double now = CTimeUTC();
        // The breaker starts closed, so a viewer opened later has a definite position to show.
        site.server().publish({position, NURVar(true), 0, now, now});
    }

    // Does what open() does for a chosen workstation, and also puts the window on screen, since
    // the tests send mouse events to it.
    CVorSchemeView* show(CWorkstation& station)
    {
        auto* viewer = qobject_cast<CVorSchemeView*>(
            station.openModule(QStringLiteral("schView"), QStringLiteral("FILE=composite.xsde_")));
        EXPECT_TRUE(viewer && settled(viewer));
        // The size leaves the view higher than the largest composite window, which the substation
        // test requires.
        viewer->window()->resize(1000, 800);
        viewer->window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(viewer->window()));
        return viewer;
    }

    /// Double-clicks a composite on the viewer's scheme: the windows of the viewer afterwards.
    static QList<CVorCompositeDialog*> doubleClick(CVorSchemeView* viewer, int rtid)
    {
        const CSchZironBaseItem* item = viewer->model()->getZironItemFromId(rtid, 1, 1);
        EXPECT_TRUE(item);
        if (item)
            QTest::mouseDClick(viewer->view()->viewport(), Qt::LeftButton, {},
                               viewer->view()->mapFromScene(item->getAnchorPoint()));
        // Returns the windows that exist by now, earlier ones included: a second double click on
        // the substation gives two. The result is read without waiting, so a window has to be
        // created within the double click itself.
        return viewer->findChildren<CVorCompositeDialog*>();
    }

    static CSchModelObjKAItem* device(CVorCompositeDialog* window, int rtid)
    {
        // Null when the id isn't in the window or its item is of another class.
        return dynamic_cast<CSchModelObjKAItem*>(window->model()->getZironItemFromId(rtid, 2, 1));
    }

    /// The context menu of an item of the window, as a right click on it shows it.
    static QMenu* rightClick(CVorCompositeDialog* window, CSchZironBaseItem* item)
    {
        const QPoint at = window->view()->mapFromScene(item->sceneBoundingRect().center());
        QTest::mouseClick(window->view()->viewport(), Qt::RightButton, {}, at);
        // Lets the event loop run briefly so that the menu can come up before it is returned.
        QTest::qWait(50);
        return window->menu();
    }
};

// The menu must not be null here, unlike in ViewerSite::entry().
QAction* menuEntry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

// Covers the pure arithmetic, without a site or a window.
TEST(CompositeGeometry, TurnsAndSizesTheSubScheme)
{
    // Unmirrored, quarter turns are kept and a half turn becomes 0. Mirrored, quarter turns change
    // their sign, 90 to -90, while 0 becomes 180 and -180 becomes 0.
    const struct {
        int angle;
        bool mirrored;
        int rotation;
    } turns[] = {{0, false, 0},  {90, false, 90}, {180, false, 0}, {-180, true, 0},   {270, false, 270},
                 {0, true, 180}, {90, true, -90}, {-90, true, 90}, {270, true, -270}, {-270, true, 270}};
    for (const auto& t : turns)
        EXPECT_EQ(TSchCompositeGeometry::rotationOf(t.angle, t.mirrored), t.rotation)
            << t.angle << t.mirrored;

    // The window adds 10 to the width and 30 to the height: 300 by 200 gives 310 by 230. A quarter
    // turn swaps the sides first, so 200 + 10 by 300 + 30. A sub-scheme of 1000 by 700 is held to
    // 800 by 600.
    EXPECT_EQ(TSchCompositeGeometry::windowSize({1000, 700}, 0), QSize(800, 600));
    EXPECT_EQ(TSchCompositeGeometry::windowSize({300, 200}, 0), QSize(310, 230));
    EXPECT_EQ(TSchCompositeGeometry::windowSize({300, 200}, 90), QSize(210, 330));
    EXPECT_EQ(TSchCompositeGeometry::windowSize({300, 200}, -270), QSize(210, 330));
}

// Follows one window through its whole life: opening, live values, captions, scale, hint and
// closing.
TEST_F(CompositeWindow, ABayOpensLiveFromADoubleClickAndGoesOnceClosed)
{
    CVorSchemeView* viewer = show(workstation());
    const QList<CVorCompositeDialog*> windows = doubleClick(viewer, bay);
    ASSERT_EQ(windows.size(), 1);
    // A QPointer, because the window is deleted after closing and the end of the test has to
    // notice it.
    QPointer<CVorCompositeDialog> window = windows.first();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ячейка В-110"));
    EXPECT_TRUE(window->captionsShown());
    ASSERT_TRUE(window->model() && window->model()->compositeModel);
    EXPECT_EQ(window->view()->mode, 2);

    // Both switches are drawn and kept, the one the server does not name too.
    ASSERT_TRUE(device(window, breaker) && device(window, unnamedSwitch));
    EXPECT_EQ(device(window, breaker)->getPosition(), TSchSwitchPosition::Closed);
    // The unnamed switch is bound to the same measurement 102, so it is closed as well.
    EXPECT_EQ(device(window, unnamedSwitch)->getPosition(), TSchSwitchPosition::Closed);
    EXPECT_EQ(device(window, breaker)->getDispName(), QStringLiteral("В-110"));
    const auto shown = viewer->compositeWindowMap();
    // One window stands in the map twice, once for each switch it shows: elements 11 and 15.
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.value(viewer->binding().FindSde(11)), window.data());
    EXPECT_EQ(shown.value(viewer->binding().FindSde(15)), window.data());

    // The main scheme's value reaches the window at the viewer's next tick.
    const double now = CTimeUTC();
    site.server().publish({position, NURVar(false), 0x1, now, now});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return device(window, breaker)->getPosition() == TSchSwitchPosition::Open; }, 10000));
    EXPECT_TRUE(
        device(window, breaker)->getSelectionStyleNames().contains(QStringLiteral("ЗИРОН_НЕДОСТОВЕРНОСТЬ")));

    // Captions come and go with their button; the close button takes the window away for good.
    QList<QToolButton*> buttons = window->findChildren<QToolButton*>();
    const auto button = [&](const char* tip) {
        for (QToolButton* b : buttons)
            if (b->toolTip() == QString::fromUtf8(tip))
                return b;
        // The cast gives both returns of the lambda the same type, QToolButton*, which its deduced
        // return type requires.
        return static_cast<QToolButton*>(nullptr);
    };
    ASSERT_TRUE(button("Показать.спрятать подпись") && button("Закрыть") && button("Масштаб увеличить"));
    QTest::mouseClick(button("Показать.спрятать подпись"), Qt::LeftButton);
    EXPECT_FALSE(window->captionsShown());
    QTest::mouseClick(button("Масштаб увеличить"), Qt::LeftButton);
    EXPECT_GT(window->view()->getScale(), 1.0f);
    // The viewer hints an item of the window, and forgets it as soon as the window's model goes.
    viewer->findChild<QAction*>(QStringLiteral("actHintMode"))->trigger();
    const QPoint at = window->view()->mapFromScene(device(window, breaker)->sceneBoundingRect().center());
    QMouseEvent move(QEvent::MouseMove, at, window->view()->viewport()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // The move goes straight to the viewport, so the hint doesn't depend on where the real cursor
    // is.
    QApplication::sendEvent(window->view()->viewport(), &move);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->hintedItem() == device(window, breaker); }, 5000));

    QTest::mouseClick(button("Закрыть"), Qt::LeftButton);
    // The hint and the map must be clear as soon as the click returns, while the window object
    // itself may go later. Until then the viewer must hold no pointer to an item of it.
    EXPECT_EQ(viewer->hintedItem(), nullptr);
    EXPECT_TRUE(viewer->compositeWindowMap().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000));
}

TEST_F(CompositeWindow, ASubstationOpensANewWindowEachTimeAndABayWithoutSubSchemeNone)
{
    CVorSchemeView* viewer = show(workstation());
    // Bay 50 has no subscheme element, so there is nothing to open.
    EXPECT_TRUE(doubleClick(viewer, emptyBay).isEmpty());

    const QList<CVorCompositeDialog*> first = doubleClick(viewer, substation);
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first.first()->windowTitle(), QStringLiteral("ПС Тестовая"));
    EXPECT_FALSE(first.first()->captionsShown());
    // The sub-scheme of 1000 by 700 is limited to a window of 800 by 600, whose frame and bar take
    // 2 and 25, leaving a view of 798 by 575.
    EXPECT_EQ(first.first()->view()->size(), QSize(800 - 2, 600 - 25)) << "a large sub-scheme scrolls";
    const QRect area = viewer->view()->geometry();
    // If the area were lower than the window, no move could show it whole and the next check would
    // be pointless.
    ASSERT_GT(area.height(), first.first()->height());
    EXPECT_LE(first.first()->geometry().bottom(), area.bottom()) << "moved up to show whole";
    EXPECT_EQ(doubleClick(viewer, substation).size(), 2);
    // The map keeps several windows under one element, so values() is needed to see both; value()
    // would return one of them.
    EXPECT_EQ(viewer->compositeWindowMap().values(viewer->binding().FindSde(12)).size(), 2);

    // Its menu's entry of a composite opens the same sub-scheme as a window of its own.
    QMenu* menu = ViewerSite::rightClick(viewer, viewer->model()->getZironItemFromId(substation, 1, 1));
    ASSERT_TRUE(menu);
    QAction* composite = entry(menu, "Схема композита присоединения...");
    ASSERT_TRUE(composite && entry(menu, "Схема композита ТП..."));
    menu->hide();
    composite->trigger();
    // Two windows from the double clicks and one from the menu.
    EXPECT_EQ(viewer->findChildren<CVorCompositeDialog*>().size(), 3);
}

// Opens the same bay at two workstations whose users differ in one right, then reloads the scheme
// at one of them.
TEST_F(CompositeWindow, TheMenuOffersTheCommandOnlyWhereTheServerAllowsItAndALoadClosesEveryWindow)
{
    // The user and the right are in place before workstation 2 is first asked for. The right goes
    // to dispatcher2 alone, so workstation 1 is the counterexample.
    ASSERT_TRUE(site.server().addUser("dispatcher2", "Anna", "", "Volkova", "пароль-2"));
    ASSERT_TRUE(site.server().grantRight("dispatcher2", TUserRights::remoteControl));
    CVorSchemeView* commander = show(site.workstation(2));
    CVorSchemeView* watcher = show(workstation());
    for (CVorSchemeView* viewer : {commander, watcher}) {
        const QList<CVorCompositeDialog*> windows = doubleClick(viewer, bay);
        ASSERT_EQ(windows.size(), 1);
        CVorCompositeDialog* window = windows.first();
        QMenu* menu = rightClick(window, device(window, breaker));
        ASSERT_TRUE(menu && menu->isVisible());
        QAction* command = menuEntry(menu, QStringLiteral("Телеуправление..."));
        ASSERT_TRUE(command);
        // The entry is present in both menus; the right decides whether it is enabled.
        EXPECT_EQ(command->isEnabled(), viewer == commander) << "as the server answers its test";
        EXPECT_TRUE(menuEntry(menu, QStringLiteral("Паспорт свойств...")));
        EXPECT_TRUE(menuEntry(menu, QStringLiteral("Добавление записи в оперативный журнал")));
        if (viewer == commander) {
            command->trigger();
            ASSERT_TRUE(commander->remoteControlWindow() && commander->remoteControlWindow()->isVisible());
            // The command window must have taken the measurement from the clicked breaker: 102.
            EXPECT_EQ(commander->remoteControlWindow()->measId, position);
        }
        menu->close();
    }

    // A load takes every window away with the binding whose states it showed.
    QPointer<CVorCompositeDialog> window = watcher->findChild<CVorCompositeDialog*>();
    ASSERT_TRUE(window);
    // The same file is named again, which still counts as a new load: the windows go even though
    // the scheme is equal.
    ASSERT_GE(watcher->SetParamCommand(QStringLiteral("FILE=composite.xsde_")), 0);
    // Checked before settled(), because the map has to be empty from the start of the load; the
    // old binding's elements are its keys.
    EXPECT_TRUE(watcher->compositeWindowMap().isEmpty());
    ASSERT_TRUE(settled(watcher));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000));
}

TEST_F(CompositeWindow, ATurnedBayIsTurnedAgainAfterEveryScaleAndAnotherPopupFreezesItsView)
{
    CVorSchemeView* viewer = show(workstation());
    const QList<CVorCompositeDialog*> windows = doubleClick(viewer, turnedBay);
    ASSERT_EQ(windows.size(), 1);
    CVorCompositeDialog* window = windows.first();
    EXPECT_EQ(window->rotation(), 270);
    // The sub-scheme of 200 by 150 lies on its side at 270 degrees: 150 + 10 wide and 200 + 30
    // high.
    EXPECT_EQ(window->contentsRect().size(), QSize(150 + 10, 200 + 30)) << "width and height swapped";
    window->slot_scaleIncrease();
    const QTransform turned = window->view()->transform();
    // At 270 degrees m11 is the scale times a cosine of 0, and m12 is the scale in size, 1.25
    // after one step. Turning twice would make 540 degrees, with m11 at -1.25 and m12 at 0.
    EXPECT_NEAR(turned.m11(), 0.0, 1e-6);
    EXPECT_NEAR(std::abs(turned.m12()), 1.25, 1e-6) << "scaled once and turned once";

    // The command window freezes the scheme, the composite windows' views with it, also one opened
    // while it is open.
    ASSERT_TRUE(viewer->view()->interactionFlag && window->view()->interactionFlag);
    ASSERT_TRUE(viewer->createRemoteControl(position, {}, false));
    // The wait allows the freeze to reach the window a little after the command window has opened.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->view()->interactionFlag; }, 5000));
    EXPECT_FALSE(window->view()->isEnabled());
    // The slot is called directly, because the main view is frozen and can't be relied on to take
    // a double click.
    viewer->slot_viewLeftMouseDoubleClick(viewer->model()->getZironItemFromId(bay, 1, 1), 0, 0);
    QList<CVorCompositeDialog*> opened = viewer->findChildren<CVorCompositeDialog*>();
    // What remains after removing the turned bay's window is the one just opened.
    opened.removeOne(window);
    ASSERT_EQ(opened.size(), 1);
    const CSchView* later = opened.first()->view();
    // A window opened during the freeze must start out frozen: none of the three flags may be set.
    EXPECT_FALSE(later->interactionFlag || later->isEnabled() || later->isInteractive());
    viewer->remoteControlWindow()->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->view()->interactionFlag; }, 5000));
    EXPECT_TRUE(window->view()->isEnabled());
    // The late window must be released too, although it never went through the freezing step that
    // the first one did.
    EXPECT_TRUE(later->interactionFlag && later->isEnabled() && later->isInteractive());
}

// A double click on a switch asks for confirmation first; the test stops at the question and
// enters nothing.
TEST_F(CompositeWindow, ADoubleClickInTheWindowAsksBeforeEnteringAPositionByHand)
{
    // The right is granted before the viewer is opened.
    ASSERT_TRUE(site.server().grantRight("dispatcher1", "ManualInput"));
    // Equipment of the network, so that the server works out the breaker's state.
    write("Equipment", {{"KeyLink", F::Char, 32}, {"normalyInService", F::Bool}}, {{"breaker", true}});
    CVorSchemeView* viewer = show(workstation());
    const QList<CVorCompositeDialog*> windows = doubleClick(viewer, bay);
    ASSERT_EQ(windows.size(), 1);
    CVorCompositeDialog* window = windows.first();
    const CSchZironBaseItem* item = device(window, breaker);
    QTest::mouseDClick(window->view()->viewport(), Qt::LeftButton, {},
                       window->view()->mapFromScene(item->getAnchorPoint()));
    // The box may not exist yet while the wait runs, so it is tested for null before its
    // visibility.
    const auto asking = [viewer] { return viewer->popMessageBox() && viewer->popMessageBox()->isVisible(); };
    ASSERT_TRUE(QTest::qWaitFor(asking, 5000));
    // The question is about switching off, because SetUp() published the breaker as closed.
    EXPECT_EQ(viewer->popMessageBox()->text(), QStringLiteral("Вы действительно хотите отключить 'В-110'"));
}

// The window stays open across a change of display time, and its menu shrinks to the entries that
// still make sense.
TEST_F(CompositeWindow, InArchiveTimeTheMenuOffersOnlyWhatReadsThePast)
{
    CVorSchemeView* viewer = show(workstation());
    const QList<CVorCompositeDialog*> windows = doubleClick(viewer, bay);
    ASSERT_EQ(windows.size(), 1);
    QPointer<CVorCompositeDialog> window = windows.first();
    // Ten minutes back. The change of time is a load too, so settled() serves to wait for it.
    viewer->slot_SelectArchivDateTime(QDateTime::currentDateTimeUtc().addSecs(-600));
    ASSERT_TRUE(settled(viewer));
    ASSERT_NE(viewer->archiveTime(), 0.0);
    // Compare the reload by SetParamCommand(), which does take the windows away.
    ASSERT_TRUE(window) << "a new display time is no new scheme";

    QMenu* menu = rightClick(window, device(window, breaker));
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menuEntry(menu, QStringLiteral("Паспорт свойств...")));
    EXPECT_TRUE(menuEntry(menu, QStringLiteral("Показать ретроспективу...")));
    EXPECT_TRUE(menuEntry(menu, QStringLiteral("Ссылки")));
    // In the archive these entries are absent, not just disabled.
    for (const char* live : {"Телеуправление...", "Ручной ввод...", "Добавление записи в оперативный журнал"})
        EXPECT_FALSE(menuEntry(menu, QString::fromUtf8(live))) << live;
    menu->close();
}

// Triggers the window's action twice, without and then with a selection, so that the first result
// can't come from an action that does nothing.
TEST_F(CompositeWindow, CtrlPWithNothingSelectedOpensNoPassport)
{
    CVorSchemeView* viewer = show(workstation());
    const QList<CVorCompositeDialog*> windows = doubleClick(viewer, bay);
    ASSERT_EQ(windows.size(), 1);
    CVorCompositeDialog* window = windows.first();
    window->model()->setAllUnselected();
    // The empty name matches any, so this takes the first QAction found directly under the window.
    // Giving the window another direct action ahead of it would change which one is triggered.
    window->findChild<QAction*>(QString(), Qt::FindDirectChildrenOnly)->trigger();
    // Either no passport has been created or it is hidden; both count as not opened.
    EXPECT_TRUE(!viewer->passport() || !viewer->passport()->isVisible());

    window->model()->getZironItemFromId(breaker, 2, 1)->setSelected(true);
    window->findChild<QAction*>(QString(), Qt::FindDirectChildrenOnly)->trigger();
    ASSERT_TRUE(viewer->passport());
    EXPECT_TRUE(viewer->passport()->isVisible());
}
