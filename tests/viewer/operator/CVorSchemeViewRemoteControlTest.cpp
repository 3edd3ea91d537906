#include "../TViewerSite.h"

#include "binding/TSchBindMeas.h"
#include "client/CVorCliSes.h"
#include "data/NuxTime.h"
#include "data/ServerText.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "scheme/view/CSchView.h"
#include "server/CVorServer.h"
#include "server/TRemoteControl.h"
#include "server/TUserRights.h"
#include "support/TestRecords.h"
#include "viewer/operator/CPopManualInput_.h"
#include "viewer/operator/CPopRemoteControl_.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

using F = NURFieldType;

constexpr int breaker = 11;
constexpr int position = 102;
const QString password = QStringLiteral("пароль-2");

/// The test scheme's breaker under telecontrol and closed. Workstation 2 belongs to a dispatcher who may
/// command it and whose password the test knows; workstation 1 only watches.
class RemoteControl : public ViewerSite
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(site.server().addUser("dispatcher2", "Anna", "", "Volkova", password));
        ASSERT_TRUE(site.server().grantRight("dispatcher2", TUserRights::remoteControl));
        write("Measurement", {{"KeyLink", F::Char, 32}, {"controllable", F::Bool}, {"inService", F::Bool}},
              {{"pos-102", true, true}}, NURFlags::Changed);
        const double now = CTimeUTC();
        site.server().publish({position, NURVar(true), 0, now, now});
        commander = show(site.workstation(2));
        watcher = show(workstation());
    }

    CVorSchemeView* show(CWorkstation& station, const QString& file = QStringLiteral("test.xsde_"))
    {
        auto* viewer =
            qobject_cast<CVorSchemeView*>(station.openModule(QStringLiteral("schView"), "FILE=" + file));
        EXPECT_TRUE(viewer && settled(viewer));
        viewer->window()->resize(1000, 800);
        viewer->window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(viewer->window()));
        return viewer;
    }

    void answer(const char* setting)
    {
        write("Settings", {{"KeyLink", F::Char, 32}, {"SVALUE", F::Memo}}, {{setting, "breaker"}});
    }

    /// Double-clicks the breaker as the dispatcher does.
    CPopRemoteControl_* doubleClickBreaker(CVorSchemeView* viewer)
    {
        const CSchZironBaseItem* item = viewer->model()->getZironItemFromId(breaker, 1, 1);
        const QPoint at = viewer->view()->mapFromScene(item->getAnchorPoint());
        QTest::mouseDClick(viewer->view()->viewport(), Qt::LeftButton, {}, at);
        return viewer->remoteControlWindow();
    }
    /// Types the password and executes: the number of requests that went out.
    int execute(CPopRemoteControl_* popup, const QString& typed, int station = 2)
    {
        const int before = site.transport(station).sentCount();
        // As typed: QTest types no Cyrillic.
        popup->passwordEdit()->insert(typed);
        EXPECT_EQ(site.transport(station).sentCount(), before) << "typing sends nothing";
        QTest::mouseClick(popup->executeButton(), Qt::LeftButton);
        return site.transport(station).sentCount() - before;
    }
    static std::optional<bool> closed(CVorSchemeView* viewer)
    {
        const TSchBindMeas* meas = viewer->binding().FindMeas(position);
        if (!meas || meas->valueKind != MeasValueKind::Bool)
            return std::nullopt;
        return meas->boolByte() != 0;
    }
    static QString receipt(CVorSchemeView* viewer)
    {
        const CPopMessageBox* box = viewer->receiptWindow();
        return box && box->isVisibleTo(viewer) ? box->text() : QString();
    }

    CVorSchemeView* commander = nullptr;
    CVorSchemeView* watcher = nullptr;
};

TEST_F(RemoteControl, ADoubleClickedBreakerIsCommandedOnceAndOpensOnEveryWorkstation)
{
    CPopRemoteControl_* popup = doubleClickBreaker(commander);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisibleTo(commander));
    EXPECT_EQ(popup->measId, position);
    EXPECT_EQ(popup->measurement(), position);
    EXPECT_TRUE(popup->deviceText().endsWith(QStringLiteral("В-110"))) << popup->deviceText().toStdString();
    EXPECT_EQ(popup->commanded(), false);
    EXPECT_TRUE(popup->problemText().isEmpty());
    EXPECT_EQ(commander->window()->focusWidget(), popup->passwordEdit());
    EXPECT_FALSE(popup->executeButton()->isEnabled());

    // Another measurement that cannot be loaded leaves the window on the device it shows.
    EXPECT_FALSE(commander->createRemoteControl(999, {}, true));
    EXPECT_FALSE(commander->createRemoteControl(0, {}, true));
    EXPECT_EQ(popup->measId, position);

    EXPECT_EQ(execute(popup, password), 1);
    EXPECT_FALSE(popup->isVisibleTo(commander));
    ASSERT_EQ(commander->remoteControls().size(), 1);
    EXPECT_EQ(commander->remoteControls().first().measId, position);
    EXPECT_FALSE(commander->remoteControls().first().sentValue);
    // Neither a second click nor Enter sends the command again.
    const int sent = site.transport(2).sentCount();
    QTest::mouseClick(popup->executeButton(), Qt::LeftButton);
    QTest::keyClick(popup->passwordEdit(), Qt::Key_Return);
    EXPECT_EQ(site.transport(2).sentCount(), sent);
    // The picture waits for the server.
    EXPECT_EQ(closed(commander), true);

    site.advanceClock(TRemoteControl::travelSeconds);
    QTRY_COMPARE_WITH_TIMEOUT(receipt(commander),
                              QStringLiteral("Команда телеуправления выполнена успешно\nВ-110: отключить"),
                              10000);
    QTRY_COMPARE_WITH_TIMEOUT(closed(commander), std::optional(false), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(closed(watcher), std::optional(false), 10000);
    EXPECT_TRUE(commander->remoteControls().isEmpty());
    EXPECT_TRUE(receipt(watcher).isEmpty());
}

TEST_F(RemoteControl, AWrongPasswordARefusalAndATimeOutEachSayWhyAndLeaveTheBreaker)
{
    CPopRemoteControl_* popup = doubleClickBreaker(commander);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(execute(popup, QStringLiteral("не тот")), 1);
    EXPECT_TRUE(popup->isVisibleTo(commander));
    EXPECT_EQ(popup->problemText(), QStringLiteral("Неверный пароль"));
    EXPECT_TRUE(popup->passwordEdit()->text().isEmpty());
    EXPECT_EQ(commander->window()->focusWidget(), popup->passwordEdit());
    EXPECT_TRUE(commander->remoteControls().isEmpty());
    QTest::mouseClick(popup->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(popup->isVisibleTo(commander));

    const struct {
        const char* setting;
        double wait;
        const char* receipt;
    } failures[] = {
        {TRemoteControl::refusingSetting, TRemoteControl::travelSeconds,
         "Команда телеуправления не выполнена"},
        {TRemoteControl::silentSetting, TRemoteControl::timeoutSeconds,
         "Команда телеуправления не выполнена по таймауту"},
    };
    for (const auto& f : failures) {
        answer(f.setting);
        popup = doubleClickBreaker(commander);
        ASSERT_TRUE(popup && popup->isVisibleTo(commander)) << f.setting;
        EXPECT_EQ(execute(popup, password), 1) << f.setting;
        site.advanceClock(f.wait);
        QTRY_COMPARE_WITH_TIMEOUT(receipt(commander), QString::fromUtf8(f.receipt) + "\nВ-110: отключить",
                                  10000);
        EXPECT_EQ(closed(commander), true);
        EXPECT_EQ(closed(watcher), true);
        QTest::mouseClick(commander->receiptWindow()->buttons().first(), Qt::LeftButton);
        write("Settings", {{"KeyLink", F::Char, 32}, {"SVALUE", F::Memo}}, {{f.setting, ""}},
              NURFlags::Changed);
    }
}

TEST_F(RemoteControl, WithoutTheRightTheMenuEntryIsOffAndTheWindowSendsNothing)
{
    CSchZironBaseItem* item = watcher->model()->getZironItemFromId(breaker, 1, 1);
    for (CVorSchemeView* viewer : {commander, watcher}) {
        QMenu menu;
        ASSERT_TRUE(viewer->createControlMenu(item, &menu, viewer, SLOT(slot_RemoteControl())));
        ASSERT_EQ(menu.actions().size(), 1);
        EXPECT_EQ(menu.actions().first()->text(), QStringLiteral("Телеуправление..."));
        EXPECT_EQ(menu.actions().first()->data().toInt(), position);
        EXPECT_EQ(menu.actions().first()->isEnabled(), viewer == commander);
    }
    // The line has nothing to command.
    QMenu menu;
    EXPECT_FALSE(watcher->createControlMenu(watcher->model()->getZironItemFromId(12, 1, 1), &menu, watcher,
                                            SLOT(slot_RemoteControl())));
    EXPECT_TRUE(menu.isEmpty());

    ASSERT_TRUE(watcher->createRemoteControl(position, item->getAnchorPoint(), true));
    CPopRemoteControl_* popup = watcher->remoteControlWindow();
    EXPECT_EQ(popup->problemText(), QStringLiteral("Нет права на телеуправление"));
    EXPECT_EQ(execute(popup, QStringLiteral("что угодно"), 1), 0);
    EXPECT_TRUE(watcher->remoteControls().isEmpty());
}

TEST_F(RemoteControl, TheObjectMenuOffersTheCommandAndItsEntryOpensTheWindow)
{
    QMenu* menu = rightClick(commander, commander->model()->getZironItemFromId(breaker, 1, 1));
    ASSERT_NE(menu, nullptr);
    QAction* command = entry(menu, QStringLiteral("Телеуправление..."));
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->isEnabled());
    command->trigger();
    menu->hide();
    CPopRemoteControl_* popup = commander->remoteControlWindow();
    ASSERT_TRUE(popup && popup->isVisibleTo(commander));
    EXPECT_EQ(popup->measId, position);
}

TEST_F(RemoteControl, ADoubleClickWithNoCommandAllowedGoesOnToManualInput)
{
    // The analog is marked controllable, but the server commands positions only.
    ASSERT_TRUE(site.server().grantRight("dispatcher2", TUserRights::manualInput));
    write("Measurement", {{"KeyLink", F::Char, 32}, {"controllable", F::Bool}, {"inService", F::Bool}},
          {{"p-202", true, true}}, NURFlags::Changed);
    commander = show(site.workstation(2));
    const double now = CTimeUTC();
    site.server().publish({202, NURVar(40.0), 0x200, now, now});
    QTRY_VERIFY_WITH_TIMEOUT(commander->binding().FindMeas(202)->valueFlags & 0x200, 10000);

    const CSchZironBaseItem* line = commander->model()->getZironItemFromId(12, 1, 1);
    QTest::mouseDClick(commander->view()->viewport(), Qt::LeftButton, {},
                       commander->view()->mapFromScene(line->sceneBoundingRect().center()));
    EXPECT_EQ(commander->remoteControlWindow(), nullptr);
    ASSERT_NE(commander->manualInput(), nullptr);
    EXPECT_TRUE(commander->manualInput()->isVisibleTo(commander));
}

TEST_F(RemoteControl, ADoubleClickFollowsTheBreakersLinkRatherThanCommandingIt)
{
    const QString forms = site.folder() + "/files/forms/.xsde_/";
    QFile source(forms + "test.xsde_");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray scheme = source.readAll();
    scheme.replace(
        R"(<meas id="102" prop="положение"/>)",
        R"(<meas id="102" prop="положение"/><link text="Тестовая схема" type="file" resource="test.xsde_"/>)");
    QFile linked(forms + "links.xsde_");
    ASSERT_TRUE(linked.open(QIODevice::WriteOnly));
    linked.write(scheme);
    linked.close();

    CVorSchemeView* viewer = show(site.workstation(2), QStringLiteral("links.xsde_"));
    doubleClickBreaker(viewer);
    EXPECT_EQ(viewer->remoteControlWindow(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer->fileName() == QLatin1String("test.xsde_"); }))
        << viewer->fileName().toStdString();
}

TEST_F(RemoteControl, NothingIsCommandedFromArchiveTime)
{
    CPopRemoteControl_* popup = doubleClickBreaker(commander);
    ASSERT_TRUE(popup && popup->isVisibleTo(commander));
    // A window open when the picture goes into the past closes.
    commander->slot_SelectArchivDateTime(NuxTime_to_DateTime(CTimeUTC() - 500));
    ASSERT_TRUE(settled(commander));
    ASSERT_NE(commander->archiveTime(), 0.0);
    EXPECT_FALSE(popup->isVisibleTo(commander));

    const int sent = site.transport(2).sentCount();
    doubleClickBreaker(commander);
    EXPECT_FALSE(popup->isVisibleTo(commander));
    CSchZironBaseItem* item = commander->model()->getZironItemFromId(breaker, 1, 1);
    EXPECT_FALSE(commander->createRemoteControl(position, item->getAnchorPoint(), true));
    QMenu menu;
    EXPECT_FALSE(commander->createControlMenu(item, &menu, commander, SLOT(slot_RemoteControl())));
    EXPECT_TRUE(menu.isEmpty());
    EXPECT_EQ(site.transport(2).sentCount(), sent);
    EXPECT_TRUE(commander->remoteControls().isEmpty());
}

} // namespace
