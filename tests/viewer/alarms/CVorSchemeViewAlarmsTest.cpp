#include "../TViewerSite.h"

#include "client/CVorCliSes.h"
#include "data/ServerText.h"
#include "data/protocol/EventCodes.h"
#include "data/protocol/Requests.h"
#include "dialogs/CVorListDialog.h"
#include "dialogs/CVorTableList.h"
#include "host/CWorkstationWindow.h"

#include <QAction>
#include <QTest>

namespace {

/// The analog of the line, shown by the line itself, its bar and its value.
constexpr int lineAnalog = 202;
const QList<int> lineItems{1012, 1013, 1014};

struct ViewerAlarms : ViewerSite {
    /// An alarm of the line's analog, journaled by the server as any session's event is.
    void raise(CWorkstation& station)
    {
        CVorCliSes& session = *station.session();
        ASSERT_EQ(session.BlockBeg(), 0);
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
        return list ? list->size() : -1;
    }
    static QAction* action(CVorSchemeView* viewer, const char* name)
    {
        return viewer->findChild<QAction*>(QLatin1String(name));
    }
};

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
    QTRY_VERIFY(workstation().window()->hasAlarmSign(viewer));
    QTRY_VERIFY(action(viewer, "actConfirmAll")->isEnabled());
    EXPECT_EQ(action(viewer, "actAlarmList")->data().toBool(), true);

    action(viewer, "actAlarmList")->trigger();
    CVorListDialog* list = viewer->alarmListDialog();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Список тревог"));
    ASSERT_EQ(list->tableList->rowCount(), lineItems.size());
    QStringList ids;
    for (int row = 0; row < lineItems.size(); ++row) {
        EXPECT_EQ(list->tableList->item(row, 1)->text(), QStringLiteral("ВЛ 110 Северная"));
        EXPECT_EQ(list->tableList->item(row, 2)->text(), bind.AlarmsTechTime(bind.FindTech(1012)));
        ids.append(list->tableList->item(row, 3)->text());
    }
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"1012,2", "1013,2", "1014,2"}));
    EXPECT_FALSE(list->tableList->item(0, 2)->text().isEmpty());

    // The one key of the alarm goes once, and only the server's acknowledgement clears the picture.
    const int before = transport().sentCount();
    list->tableList->selectAll();
    viewer->updateActions();
    ASSERT_TRUE(action(viewer, "actConfirm")->isEnabled());
    action(viewer, "actConfirm")->trigger();
    EXPECT_EQ(transport().sentCount(), before + 1);
    QTRY_COMPARE(unacknowledged(viewer), 0);
}

TEST_F(ViewerAlarms, acknowledgingAllSendsEveryAlarmInOneBlock)
{
    raise(workstation());
    CVorSchemeView* viewer = open();
    ASSERT_TRUE(settled(viewer));
    QTRY_VERIFY(action(viewer, "actConfirmAll")->isEnabled());
    const int before = transport().sentCount();
    action(viewer, "actConfirmAll")->trigger();
    EXPECT_EQ(transport().sentCount(), before + 1);
    QTRY_COMPARE(unacknowledged(viewer), 0);
}

} // namespace
