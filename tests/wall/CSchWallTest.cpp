#include "TViewerSite.h"

#include "client/CVorCliSes.h"
#include "data/ServerText.h"
#include "data/protocol/EventCodes.h"
#include "data/protocol/Messages.h"
#include "scheme/view/CSchView.h"
#include "support/TestRecords.h"
#include "wall/CPopScheme.h"
#include "wall/CSchWall.h"

#include <QDir>

#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTextCodec>
#include <functional>

namespace {

/// The viewer's test site with a wall "Стена ДП" of 1920 x 1080, which the workstations' ini file names.
class Wall : public ViewerSite
{
protected:
    void SetUp() override
    {
        QFile ini(folder.filePath("VorArm.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QTextCodec::codecForName("Windows-1251")
                      ->fromUnicode(
                          QStringLiteral("; рабочее место\r\nИмя видеостены для управления=Стена ДП\r\n")));
        ini.close();
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());

        write("Settings", {{"KeyLink", NURFieldType::Char, 32}, {"SVALUE", NURFieldType::Memo}},
              {{"$VIDEO_WALLS", toServerText("Стена ДП=1920x1080")}});
    }

    void TearDown() override { QDir::setCurrent(previous); }

    /// A wall module on the workstation, once it shows the wall's first state.
    CSchWall* openWall(int number)
    {
        auto* wall = qobject_cast<CSchWall*>(site.workstation(number).openModule(QStringLiteral("schWall")));
        EXPECT_NE(wall, nullptr);
        if (!wall)
            return nullptr;
        wall->window()->resize(1000, 700);
        wall->window()->show();
        EXPECT_TRUE(idleUntil(wall, [wall] { return wall->wallWidth == 1920; }));
        return wall;
    }

    /// The host calls the idle handler whenever its loop waits; here the test does.
    static bool idleUntil(CSchWall* wall, const std::function<bool()>& done)
    {
        return QTest::qWaitFor(
            [&] {
                wall->AppIdleEvent();
                return done();
            },
            10000);
    }

    static QStringList shown(const CSchWall* wall)
    {
        QStringList names;
        for (QMdiSubWindow* window : wall->shownWindows)
            names << qobject_cast<CPopScheme*>(window->widget())->schemeName;
        return names;
    }

    /// The first pane of the last state the wall received, in wall units.
    static TSchWallState::Pane lastPane(const CSchWall* wall)
    {
        const auto state = readWallState(wall->lastStateXml);
        return state && !state->panes.empty() ? state->panes.front() : TSchWallState::Pane{};
    }

    QTemporaryDir folder;
    QString previous;
};

NUXCliParam stateEvent(const QString& xml)
{
    TEvent event;
    event.code = EventCode::wallState;
    event.comment = toServerText(xml);
    return eventMessage(event);
}

} // namespace

TEST_F(Wall, ASchemeSentFromTheViewerIsConfirmedToTheWallAndShownOnTheOtherWorkstation)
{
    CSchWall* mine = openWall(1);
    CSchWall* other = openWall(2);
    ASSERT_TRUE(mine && other);
    EXPECT_EQ(mine->wallLabel->text(), QStringLiteral(" Стена ДП (1920 X 1080): "));
    EXPECT_GT(mine->mainScale, 0.01) << "the first state fits the wall into the window";

    CVorSchemeView* viewer = open();
    ASSERT_TRUE(viewer && settled(viewer));
    viewer->slot_VideoWall();
    ASSERT_EQ(shown(mine), QStringList{"test.xsde_"});
    EXPECT_TRUE(mine->isEdit());
    viewer->slot_VideoWall();
    EXPECT_EQ(shown(mine).size(), 1) << "a scheme shown already is not opened twice";

    mine->slot_confirm();
    EXPECT_FALSE(mine->isEdit());
    ASSERT_TRUE(idleUntil(other, [other] { return other->shownWindows.size() == 1; }));
    EXPECT_EQ(shown(other), QStringList{"test.xsde_"});
    const QRect wallUnits = lastPane(other).geometry;
    // At half the picture, which is two pixels short of the scaled wall.
    EXPECT_NEAR(wallUnits.width(), 960, 3);
    EXPECT_NEAR(wallUnits.height(), 540, 3);

    // The main scale changes the picture, not the wall: a confirm gives the same numbers but for rounding.
    mine->MainSetScale(mine->mainScale * 2);
    mine->slot_confirm();
    const QString before = mine->lastStateXml;
    ASSERT_TRUE(idleUntil(mine, [&] { return mine->lastStateXml != before; }));
    const TSchWallState::Pane again = lastPane(mine);
    EXPECT_NEAR(again.geometry.x(), wallUnits.x(), 1);
    EXPECT_NEAR(again.geometry.width(), wallUnits.width(), 1);
    EXPECT_NEAR(again.scale, lastPane(other).scale, 1);
}

TEST_F(Wall, AStateThatComesDuringEditsWaitsAndCancelShowsIt)
{
    CSchWall* mine = openWall(1);
    CSchWall* other = openWall(2);
    ASSERT_TRUE(mine && other);
    CVorSchemeView* viewer = open();
    ASSERT_TRUE(viewer && settled(viewer));
    viewer->slot_VideoWall();
    mine->slot_confirm();
    ASSERT_TRUE(idleUntil(other, [other] { return other->shownWindows.size() == 1; }));

    // The other dispatcher moves the pane; meanwhile the wall is cleared from here.
    other->shownWindows.first()->move(5, 5);
    ASSERT_TRUE(other->isEdit());
    mine->shownWindows.first()->close();
    EXPECT_TRUE(mine->shownWindows.isEmpty());
    mine->slot_confirm();
    ASSERT_TRUE(idleUntil(other, [other] { return other->stateChanged; }));
    EXPECT_EQ(other->shownWindows.size(), 1) << "the edit is not overwritten";

    other->slot_cancel();
    EXPECT_TRUE(other->shownWindows.isEmpty());
    EXPECT_FALSE(other->isEdit());
}

TEST_F(Wall, ADamagedStateOrOneOfAnotherWallLeavesTheWallAsItIs)
{
    CSchWall* wall = openWall(1);
    ASSERT_TRUE(wall);
    const QString kept = wall->lastStateXml;
    for (const QString& xml :
         {QStringLiteral(R"(<video name="Чужая" width="800" height="600"><popups/></video>)"),
          QStringLiteral(
              R"(<video name="Стена ДП" width="800" height="600"><popups><sde name="test.xsde_")")}) {
        NUXCliParam message = stateEvent(xml);
        EXPECT_TRUE(wall->MessageData(&message));
        EXPECT_EQ(wall->lastStateXml, kept) << xml.toStdString();
        EXPECT_FALSE(wall->stateChanged);
    }

    // A pane whose scheme cannot be fetched is kept for the wall, and a name that leaves the forms folder
    // fetches nothing.
    NUXCliParam message = stateEvent(QStringLiteral(
        R"(<video name="стена дп" width="1920" height="1080"><popups><sde name="../../secret.xsde_" caption="x" )"
        R"(left="1" top="2" width="3" height="4" scale="100" posx="0" posy="0"/></popups></video>)"));
    wall->MessageData(&message);
    ASSERT_TRUE(idleUntil(wall, [wall] { return !wall->stateChanged; }));
    EXPECT_TRUE(wall->shownWindows.isEmpty());
    wall->slot_confirm();
    ASSERT_TRUE(idleUntil(wall, [wall] { return lastPane(wall).name == "../../secret.xsde_"; }))
        << "written back as it came";
    EXPECT_EQ(lastPane(wall).geometry, QRect(1, 2, 3, 4));
}
