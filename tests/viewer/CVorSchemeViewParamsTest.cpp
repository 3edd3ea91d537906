/*
 * Drives the scheme viewer through its text parameters and commands, inside a test workstation
 * with a transport that can hold back replies. Parameters set while the viewer is loading go into
 * a queue that the workstation's idle calls empty, so tests that depend on them first wait for the
 * scheme to settle and then for the queue to run dry. Others cover the factory, the hint setting,
 * the message box, and what a restart restores.
 */
#include "TViewerSite.h"

#include "scheme/view/CSchView.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QTest>
#include <QTimerEvent>

namespace {

// Idle is called by hand on each poll, as that is what replays the queue. After 30 seconds the
// wait is noted as a failure, but the test goes on.
void waitForIdleReplay(CWorkstation& workstation, CVorSchemeView* viewer)
{
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            workstation.idle();
            return viewer->queuedParams().isEmpty();
        },
        30000));
}

} // namespace

TEST_F(ViewerSite, TheFactoryMakesTheViewerByItsNameInAnyLetterCase)
{
    const ModuleFactory factory = TTestSite::plugin().factory();
    const struct {
        const char* name;
        bool made;
    } cases[] = {{nullptr, false},  {"", false},         {"schView", true},
                 {"SCHVIEW", true}, {"schView ", false}, {"other", false}};
    // Letter case is ignored but nothing else is: the name with a space at its end makes no
    // module. The null name is a case of its own, so the trace needs a text to stand in for it.
    for (const auto& [name, made] : cases) {
        SCOPED_TRACE(name ? name : "null");
        std::unique_ptr<CVorCliMod> module(factory(&workstation(), name));
        EXPECT_EQ(module != nullptr, made);
        if (module) {
            EXPECT_TRUE(qobject_cast<CVorSchemeView*>(module.get()));
        }
    }
}

TEST_F(ViewerSite, TheHintSettingIsMadeWhenMissingAndFollowedWhenNotified)
{
    std::unique_ptr<CVorSchemeView> viewer(new CVorSchemeView(&workstation()));
    // The setting was not there before; making the viewer has put it in with the value false.
    EXPECT_EQ(workstation().GetModParam("SCHEME_HINT"), QVariant(false));
    EXPECT_FALSE(viewer->isHintMode());

    viewer->slot_modNotify("scheme_hint", true);
    EXPECT_TRUE(viewer->isHintMode());
    // A longer name that merely begins like the setting must be ignored, so false has no effect
    // here and the mode stays on.
    viewer->slot_modNotify("SCHEME_HINTS", false);
    EXPECT_TRUE(viewer->isHintMode());

    // Now the setting exists, and a new viewer has to take its value over instead of writing the
    // default again.
    workstation().SetModParam("SCHEME_HINT", true);
    EXPECT_TRUE(CVorSchemeView(&workstation()).isHintMode());
}

TEST_F(ViewerSite, WithoutItsLibraryTheViewerKeepsNoProfileOrState)
{
    CVorSchemeView viewer(&workstation());
    EXPECT_EQ(viewer.GetParamProfile(), QString());
    EXPECT_EQ(viewer.GetParamState(), QString());
    // The command is refused with -1, and a refused command must leave the flag as it was.
    EXPECT_EQ(viewer.SetParamCommand("topology=0"), -1);
    EXPECT_FALSE(viewer.isTopologyGround());
    // The tool bar's button tells the same as the flag.
    auto* action = viewer.findChild<QAction*>("actTopologyGround");
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->isChecked());
}

TEST_F(ViewerSite, ACloseRequestNeedsTheBoxNamedExactly)
{
    CVorSchemeView* viewer = open();
    ASSERT_TRUE(settled(viewer));
    viewer->PopMessageBoxCreate();
    viewer->popMessageBox()->setObjectName("mod_close");
    viewer->slot_popMessageBoxClicked(nullptr);
    // Gives a close that was only queued the chance to happen; without it the module would be
    // counted too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(workstation().openModules().size(), 1);
}

TEST_F(ViewerSite, TheScaleIsAPercentageOrAFit)
{
    CVorSchemeView* viewer = open();
    ASSERT_TRUE(settled(viewer));
    const struct {
        const char* value;
        float scale;
    } cases[] = {{"150", 1.5f}, {"abc", 1.0f}, {"0.0", 1.0f}, {"40", 0.4f}};
    // A text that is no number and a zero both fall back to 100 percent. The result is 1 for these
    // as well, so it does not tell whether the value could be used.
    for (const auto& [value, scale] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(viewer->SetParamMod("scale", value), 1);
        EXPECT_FLOAT_EQ(viewer->view()->getScale(), scale);
        QString read;
        viewer->GetParamMod("SCALE", read);
        // Read back as a whole percentage, under the name in capitals: 1.5 becomes 150.
        EXPECT_EQ(read, QString::number(scale * 100, 'f', 0));
    }
    viewer->view()->zoomFitHeight();
    const float height = viewer->view()->getScale();
    // The scale is moved away first, so that -2 has to bring the fit to the height back and cannot
    // pass by doing nothing.
    viewer->SetParamMod("SCALE", "150");
    viewer->SetParamMod("SCALE", "-2");
    EXPECT_FLOAT_EQ(viewer->view()->getScale(), height);
}

TEST_F(ViewerSite, APositionThatNoScrollBarCanHoldLeavesThePositionAlone)
{
    CVorSchemeView* viewer = open();
    ASSERT_TRUE(settled(viewer));
    // Enlarged and scrolled away from the corner, so that a bad value that reset the position
    // would show.
    viewer->SetParamMod("SCALE", "300");
    viewer->SetParamMod("POSX", "200");
    viewer->SetParamMod("POSY", "100");
    const QPointF position = viewer->view()->getScrollPos();
    for (const char* name : {"POSX", "POSY"})
        for (const char* value : {"1e30", "-3000000000", "inf", "nan"}) {
            // Scroll bars hold an int, and -3000000000 already lies below its least value of
            // -2147483648. Such a value is still answered with 1.
            EXPECT_EQ(viewer->SetParamMod(name, value), 1);
            EXPECT_EQ(viewer->view()->getScrollPos(), position) << name << "=" << value;
        }
}

TEST_F(ViewerSite, WindowParametersWaitWhileTheModuleIsBusy)
{
    // Set before the viewer opens, so that its loading is what gets held and the module stays
    // busy.
    transport().inject(1, CFaultyTransport::Fault::Held);
    CVorSchemeView* viewer = open();
    ASSERT_NE(viewer->moduleBusy(), 0);
    for (const char* name : {"SCALE", "POSX", "STATEWIN"})
        EXPECT_EQ(viewer->SetParamMod(name, "120"), 1);
    EXPECT_EQ(viewer->SetParamMod("OBJECT", "breaker"), 1);
    // Three, not four: OBJECT is accepted like the others but does not join the queue. The order
    // of setting is kept, with SCALE in front.
    ASSERT_EQ(viewer->queuedParams().size(), 3);
    EXPECT_EQ(viewer->queuedParams().front(), qMakePair(QString("SCALE"), QString("120")));

    // There must be something held before it can be let go, so the release waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return transport().heldCount() == 1; }, 30000));
    transport().release();
    ASSERT_TRUE(settled(viewer));
    waitForIdleReplay(workstation(), viewer);
    EXPECT_FLOAT_EQ(viewer->view()->getScale(), 1.2f);
}

TEST_F(ViewerSite, ACommandCarriesTheScaleOfItsScheme)
{
    CVorSchemeView* viewer = open("FILE=elsewhere/test.xsde_,scale=150");
    ASSERT_TRUE(settled(viewer));
    EXPECT_EQ(viewer->caption(), "ПС 110 кВ Тестовая");
    // Settling ends the loading only; the scale from the command takes effect once the queue has
    // been replayed.
    waitForIdleReplay(workstation(), viewer);
    EXPECT_FLOAT_EQ(viewer->view()->getScale(), 1.5f);
}

TEST_F(ViewerSite, TheNextStartRestoresSchemeScaleAndPositionWithoutConvertingAgain)
{
    CVorSchemeView* viewer = open();
    ASSERT_TRUE(settled(viewer));
    viewer->SetParamMod("SCALE", "300");
    viewer->SetParamMod("POSX", "200");
    viewer->SetParamMod("POSY", "100");
    const QPointF position = viewer->view()->getScrollPos();
    // At zero, a restart that lost the position could not be told from one that kept it.
    ASSERT_GT(position.x(), 0);
    workstation().keepProfiles();

    // A mark in the converted file, which keeps its time so that it still counts as current.
    const QDateTime converted = this->converted().lastModified();
    {
        QFile file(this->converted().filePath());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("<!-- kept -->");
        // Closing writes the mark out. The file is then opened again just to set the old time,
        // because a write after that would change the time once more.
        file.close();
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_TRUE(file.setFileTime(converted, QFileDevice::FileModificationTime));
    }

    site.restart();
    workstation().restoreModules();
    ASSERT_EQ(workstation().openModules().size(), 1);
    auto* restored = qobject_cast<CVorSchemeView*>(workstation().openModules().front());
    ASSERT_TRUE(settled(restored));
    waitForIdleReplay(workstation(), restored);
    EXPECT_EQ(restored->fileName(), "test.xsde_");
    EXPECT_FLOAT_EQ(restored->view()->getScale(), 3.0f);
    EXPECT_EQ(restored->view()->getScrollPos(), position);
    QFile file(this->converted().filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().endsWith("<!-- kept -->")) << "the scheme was converted again";
}

TEST_F(ViewerSite, TheNextTickCentresOnTheObjectNamedOnce)
{
    CVorSchemeView* viewer = open();
    ASSERT_TRUE(settled(viewer));
    ASSERT_NE(viewer->refreshTimer(), 0);
    // Enlarged so far that centring on an element has to move the view.
    viewer->SetParamMod("SCALE", "400");
    viewer->view()->setScrollPos(0, 0);
    const QPointF start = viewer->view()->getScrollPos();
    // Sends the viewer its own timer's event at once, without waiting for the interval. This needs
    // a running timer, hence the check above.
    const auto tick = [viewer] {
        QTimerEvent event(viewer->refreshTimer());
        QCoreApplication::sendEvent(viewer, &event);
    };

    // The key of the breaker's position signal: the view centres on the element of its equipment.
    viewer->SetParamMod("OBJECT", "pos-102");
    tick();
    EXPECT_NE(viewer->view()->getScrollPos(), start);
    viewer->view()->setScrollPos(0, 0);
    tick();
    EXPECT_EQ(viewer->view()->getScrollPos(), start) << "the request is carried out once";
}
