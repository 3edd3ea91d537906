/*
 * Follows an alarm of the line's analog from the server into the viewer's binding, actions, tab
 * sign and list, and its acknowledgement back again. Alarms arise in two ways: raise() journals an
 * event through a session, while overLimit() publishes a value and leaves the server to raise the
 * alarm. One alarm marks three elements, since they share measurement 202. Acknowledgements travel
 * to the server, and the tests then wait for the picture or the server's list to clear. Real time
 * and archive are told apart by archiveTime(), which is 0.0 in real time.
 */
#include "../TViewerSite.h"

#include "client/CVorCliSes.h"
#include "data/NuxTime.h"
#include "data/ServerText.h"
#include "data/protocol/EventCodes.h"
#include "data/protocol/Requests.h"
#include "dialogs/CVorListDialog.h"
#include "dialogs/CVorTableList.h"
#include "host/CWorkstationWindow.h"
#include "passport/CPopObjectPassport.h"
#include "scheme/CSchModel.h"
#include "server/CVorServer.h"

#include <QAction>
#include <QTest>

namespace {

/// The analog of the line, shown by the line itself, its bar and its value.
constexpr int lineAnalog = 202;
// Equipment ids, not element ids. The first, 1012, is the one that alarmed() looks at.
const QList<int> lineItems{1012, 1013, 1014};

struct ViewerAlarms : ViewerSite {
    /// An alarm of the line's analog, journaled by the server as any session's event is.
    void raise(CWorkstation& station)
    {
        CVorCliSes& session = *station.session();
        // The event travels in a block, and the reply is awaited: when this method returns without
        // a failure, the server has answered with code 0, so a viewer opened afterwards can be
        // expected to find the alarm.
        ASSERT_EQ(session.BlockBeg(), 0);
        // The `id=202,` at the start of the caption ties the event to its measurement; the key
        // "line" names just the equipment.
        ASSERT_TRUE(session.EventNew(
            0.0, 0.0, EventCode::alarmHigh, "line",
            toServerText(QStringLiteral("id=%1,P ВЛ 110: Выше аварийного предела").arg(lineAnalog)), {},
            nullptr, 0, {}));
        TCliReply block(&session);
        ASSERT_TRUE(session.BlockEnd(true, block.slot()));
        ASSERT_TRUE(block.wait());
        ASSERT_EQ(block.code(), 0);
    }
    /// The alarms that the server still waits to see acknowledged.
    static int unacknowledged(CVorCliMod* module)
    {
        const auto list = module->GetAlarmsList(0.0);
        // A missing list gives -1, so it can't pass for 0, which means that nothing is left to
        // acknowledge.
        return list ? list->size() : -1;
    }
    static QAction* action(CVorSchemeView* viewer, const char* name)
    {
        return viewer->findChild<QAction*>(QLatin1String(name));
    }
};

// The alarm exists before the viewer is opened, so it has to arrive with the load and not as a
// live event.
TEST_F(ViewerAlarms, theHostsAlarmsLightTheActionsTheTabAndTheList)
{
    raise(workstation());
    CVorSchemeView* viewer = open();
    ASSERT_TRUE(settled(viewer));
    workstation().window()->show();

    TSchBind& bind = viewer->binding();
    for (const int rtid : lineItems)
        EXPECT_EQ(bind.FindTech(rtid)->alarmCount, 1) << rtid;
    EXPECT_EQ(bind.FindTech(1011)->alarmCount, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return workstation().window()->hasAlarmSign(viewer); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return action(viewer, "actConfirmAll")->isEnabled(); }));
    EXPECT_EQ(action(viewer, "actAlarmList")->data().toBool(), true);

    action(viewer, "actAlarmList")->trigger();
    CVorListDialog* list = viewer->alarmListDialog();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Список тревог"));
    // The list has a row per alarmed element, not per event: one event makes three rows here.
    ASSERT_EQ(list->tableList->rowCount(), lineItems.size());
    QStringList ids;
    for (int row = 0; row < lineItems.size(); ++row) {
        EXPECT_EQ(list->tableList->item(row, 1)->text(), QStringLiteral("ВЛ 110 Северная"));
        // The time of 1012 serves for all three rows, as they show the same event.
        EXPECT_EQ(list->tableList->item(row, 2)->text(), bind.AlarmsTechTime(bind.FindTech(1012)));
        ids.append(list->tableList->item(row, 3)->text());
    }
    // Sorted, so that the test doesn't depend on the order of the rows.
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"1012,2", "1013,2", "1014,2"}));
    // The comparison of times above would also hold if both texts were empty.
    EXPECT_FALSE(list->tableList->item(0, 2)->text().isEmpty());

    // A row's passport is that of its element.
    ASSERT_EQ(viewer->passport(), nullptr);
    list->tableList->selectRow(0);
    list->passportAction->trigger();
    ASSERT_NE(viewer->passport(), nullptr);
    EXPECT_TRUE(viewer->passport()->isVisible());
    viewer->passport()->hide();

    // The one key of the alarm goes once, and only the server's acknowledgement clears the picture.
    const int before = transport().sentCount();
    list->tableList->selectAll();
    // The actions are brought up to date by hand, so that actConfirm reflects the new selection at
    // once.
    viewer->updateActions();
    ASSERT_TRUE(action(viewer, "actConfirm")->isEnabled());
    action(viewer, "actConfirm")->trigger();
    // Three rows are selected, yet a single request goes out.
    EXPECT_EQ(transport().sentCount(), before + 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return unacknowledged(viewer) == 0; }));
}

// Acknowledges from a selection on the drawing, without the list dialog.
TEST_F(ViewerAlarms, anAlarmedElementSelectedOnTheSchemeIsAcknowledged)
{
    raise(workstation());
    CVorSchemeView* viewer = open();
    ASSERT_TRUE(settled(viewer));
    workstation().window()->show();
    // With 1 as second argument the id is that of an sdeobject, 11 or 12; equipment ids such as
    // 1011 go with 2.
    CSchZironBaseItem* breaker = viewer->model()->getZironItemFromId(11, 1, 1);
    CSchZironBaseItem* line = viewer->model()->getZironItemFromId(12, 1, 1);
    ASSERT_TRUE(breaker && line);
    EXPECT_TRUE(line->getSelectionStyleNames().contains(QStringLiteral("ЗИРОН_ТРЕВОГА")));

    breaker->setSelected(true);
    viewer->updateActions();
    EXPECT_FALSE(action(viewer, "actConfirm")->isEnabled()) << "the breaker has no alarm";
    // The breaker stays selected, so one alarmed element in a mixed selection is enough to enable
    // the action.
    line->setSelected(true);
    viewer->updateActions();
    ASSERT_TRUE(action(viewer, "actConfirm")->isEnabled());
    const int before = transport().sentCount();
    action(viewer, "actConfirm")->trigger();
    EXPECT_EQ(transport().sentCount(), before + 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->binding().alarmTechs.isEmpty(); }));
}

// Needs no selection: the action takes its alarms from the whole scheme, and the request count
// grows by one.
TEST_F(ViewerAlarms, acknowledgingAllSendsEveryAlarmInOneBlock)
{
    raise(workstation());
    CVorSchemeView* viewer = open();
    ASSERT_TRUE(settled(viewer));
    ASSERT_TRUE(QTest::qWaitFor([&] { return action(viewer, "actConfirmAll")->isEnabled(); }));
    const int before = transport().sentCount();
    action(viewer, "actConfirmAll")->trigger();
    EXPECT_EQ(transport().sentCount(), before + 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return unacknowledged(viewer) == 0; }));
}

/// The line's power over its warning limit, from the field: the server raises the alarm itself.
void overLimit(TTestSite& site)
{
    // 95.0 is above the warning limit of 90.0 that the test network sets for this analog.
    const double now = CTimeUTC();
    site.server().publish({lineAnalog, NURVar(95.0), 0, now, now});
}

bool alarmed(CVorSchemeView* viewer)
{
    // One element is enough to ask, since the same analog feeds the other two.
    return viewer->binding().FindTech(lineItems[0])->alarmCount == 1;
}

// Two viewers of one scheme run side by side, and nothing is acknowledged at the second: whatever
// clears there has come through the server.
TEST_F(ViewerAlarms, acknowledgingOnOneWorkstationClearsTheAlarmOnTheOther)
{
    CVorSchemeView* first = open();
    ASSERT_TRUE(settled(first));
    // open() serves workstation 1 only, so the second viewer is requested from its host directly.
    auto* second = qobject_cast<CVorSchemeView*>(
        site.workstation(2).openModule(QStringLiteral("schView"), QStringLiteral("FILE=test.xsde_")));
    ASSERT_TRUE(settled(second));
    site.workstation(2).window()->show();
    workstation().window()->show();
    // The list is opened while still empty, so the rows must appear and vanish in a dialog already
    // on screen.
    action(second, "actAlarmList")->trigger();
    ASSERT_NE(second->alarmListDialog(), nullptr);

    overLimit(site);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alarmed(first); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return alarmed(second); }));
    // The host's idle call tells it; a test site has no idle driver of its own.
    const auto signShown = [&] {
        site.workstation(2).idle();
        return site.workstation(2).window()->hasAlarmSign(second);
    };
    ASSERT_TRUE(QTest::qWaitFor(signShown));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return second->alarmListDialog()->tableList->rowCount() == lineItems.size(); }));

    // The idle call comes first because the enabled state is read right after it, without a wait.
    workstation().idle();
    ASSERT_TRUE(action(first, "actConfirmAll")->isEnabled());
    action(first, "actConfirmAll")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->binding().alarmTechs.isEmpty(); }));
    EXPECT_TRUE(first->binding().alarmTechs.isEmpty());
    EXPECT_EQ(second->binding().FindTech(lineItems[0])->alarmCount, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->alarmListDialog()->tableList->rowCount() == 0; }));
    // signShown() makes an idle call at each poll, so this wait also drives the host towards
    // removing the sign.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !signShown(); }));
}

// Switches between real time and archive twice. The first round has an alarm raised during the
// archive, the second has it acknowledged there; both changes may show only after the return.
TEST_F(ViewerAlarms, theAlarmsRaisedWhileTheArchiveIsShownAreThereBackInRealTime)
{
    CVorSchemeView* viewer = open();
    ASSERT_TRUE(settled(viewer));
    // One action toggles both ways: a trigger in real time enters the archive, the next one leaves
    // it.
    QAction* live = action(viewer, "actTimeAutoUpdate");
    live->trigger();
    ASSERT_TRUE(settled(viewer));
    ASSERT_NE(viewer->archiveTime(), 0.0);

    overLimit(site);
    // Waiting for the server's list proves that the alarm exists, so its absence from the picture
    // below means something.
    ASSERT_TRUE(QTest::qWaitFor([&] { return unacknowledged(viewer) == 1; }));
    EXPECT_FALSE(alarmed(viewer)) << "the archive shows no live event";

    live->trigger();
    ASSERT_TRUE(settled(viewer));
    ASSERT_EQ(viewer->archiveTime(), 0.0);
    EXPECT_TRUE(alarmed(viewer));

    // And one acknowledged meanwhile elsewhere is gone; the list says so too.
    action(viewer, "actAlarmList")->trigger();
    // The list had to be opened before this switch, because its action is disabled in the archive.
    live->trigger();
    ASSERT_TRUE(settled(viewer));
    // In the archive the known alarms stay drawn, yet nothing acknowledges and the host sees no alarm.
    workstation().idle();
    for (const char* name : {"actConfirm", "actConfirmAll", "actAlarmList"})
        EXPECT_FALSE(action(viewer, name)->isEnabled()) << name;
    EXPECT_FALSE(workstation().window()->hasAlarmSign(viewer));
    // A bare session of workstation 2 acknowledges; no second viewer is needed.
    CVorCliSes& other = *site.workstation(2).session();
    const auto current = viewer->GetAlarmsList(0.0);
    ASSERT_EQ(current->size(), 1);
    ASSERT_EQ(other.BlockBeg(), 0);
    // The first two fields of the alarm record, its key and a number, tell the server which event
    // is meant.
    other.KwitEvent((*current->at(0))[0].toBytes(), (*current->at(0))[1].toInt());
    TCliReply block(&other);
    ASSERT_TRUE(other.BlockEnd(true, block.slot()));
    // Once the reply is in, an alarm still drawn is due to the archive and not to a request under
    // way.
    ASSERT_TRUE(block.wait());
    EXPECT_TRUE(alarmed(viewer)) << "the archive shows no acknowledgement either";
    live->trigger();
    ASSERT_TRUE(settled(viewer));
    EXPECT_FALSE(alarmed(viewer));
    EXPECT_EQ(viewer->alarmListDialog()->tableList->rowCount(), 0);
}

} // namespace
