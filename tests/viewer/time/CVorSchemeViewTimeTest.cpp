/*
 * Drives the scheme viewer between live values and a past time, and checks the picture, the
 * toolbar, the clock button and the refresh timer around the switches. The fixture publishes dated
 * values of one analog, so the value shown tells which time was read. A switch runs as a job that
 * goes on after its slot returns, so the tests wait for it with settled before they check its
 * result. An archiveTime of 0 stands for real time. Some tests hold back or drop the third request
 * of a switch to catch it before its values are there.
 */
#include "../TViewerSite.h"

#include "client/CVorCliSes.h"
#include "data/NuxTime.h"
#include "dialogs/CVorDateTimeDialog.h"
#include "dialogs/CVorTimeStepDialog.h"
#include "scheme/CSchModel.h"
#include "server/CVorServer.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimeEdit>
#include <QToolBar>

#include <cmath>

namespace {

using Fault = CFaultyTransport::Fault;

/// The line's analog was 11 ten minutes ago, 33 five minutes ago and is 77 now.
class ArchiveTime : public ViewerSite
{
protected:
    ArchiveTime()
    {
        // A past time shows the last value at or before it: now - 500 lies between the first two
        // stamps and gives 11, now - 200 lies after the second and gives 33.
        for (const auto& [ago, value] : {std::pair{600.0, 11.0}, {300.0, 33.0}, {0.0, 77.0}})
            site.server().publish({analog, value, 0, now - ago, now - ago});
    }

    CVorSchemeView* shown()
    {
        CVorSchemeView* viewer = open();
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(viewer && settled(viewer));
        return viewer;
    }

    // Needs an open scheme that binds the analog, since the result of FindMeas is dereferenced at
    // once.
    static double value(CVorSchemeView* viewer) { return viewer->binding().FindMeas(analog)->value.asDouble; }
    static QAction* autoUpdate(CVorSchemeView* viewer)
    {
        return viewer->findChild<QAction*>(QStringLiteral("actTimeAutoUpdate"));
    }
    static QToolBar* bar(CVorSchemeView* viewer, const char* title)
    {
        for (QToolBar* toolBar : viewer->findChildren<QToolBar*>())
            if (toolBar->windowTitle() == QObject::tr(title))
                return toolBar;
        return nullptr;
    }
    /// The session's time as the clock button writes it.
    QString clock(double time)
    {
        // The blanks around the date belong to the button's text, which the tests compare whole.
        return site.workstation(1).session()->NuxTimeToSesTime(time).toString(
            QStringLiteral("   dd.MM.yyyy  hh:mm:ss   "));
    }
    static QDateTime at(double time) { return NuxTime_to_DateTime(time); }

    static constexpr int analog = 202;
    // Whole seconds, so that a time keeps its exact value through QDateTime and the dialog's
    // editors and can be compared with EXPECT_EQ. It is initialised before the constructor body,
    // which already uses it.
    const double now = std::floor(CTimeUTC());
};

TEST_F(ArchiveTime, APastTimeShowsItsValuesUnderTheBarAndRealTimeComesBack)
{
    CVorSchemeView* viewer = shown();
    QTRY_COMPARE_WITH_TIMEOUT(value(viewer), 77.0, 10000);
    QPushButton* clockButton = viewer->findChild<QPushButton*>();
    ASSERT_NE(clockButton, nullptr);

    viewer->slot_SelectArchivDateTime(at(now - 500));
    // Read before any event is processed, so the slot itself must have started the job.
    EXPECT_EQ(viewer->jobName(), "scharchtime");
    ASSERT_TRUE(settled(viewer));
    EXPECT_EQ(viewer->archiveTime(), now - 500);
    EXPECT_EQ(value(viewer), 11.0);
    // isVisibleTo ignores whether the viewer's own window is shown, which this test never does.
    EXPECT_TRUE(bar(viewer, "ArchTime")->isVisibleTo(viewer));
    EXPECT_FALSE(autoUpdate(viewer)->isChecked());
    EXPECT_EQ(viewer->refreshTimer(), 0);
    EXPECT_EQ(clockButton->text(), clock(now - 500));
    EXPECT_EQ(clockButton->palette().color(QPalette::ButtonText), QColor(Qt::red));
    const QWidget* label =
        bar(viewer, "ArchTime")->widgetForAction(bar(viewer, "ArchTime")->actions().value(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->palette().color(label->backgroundRole()), QColor(Qt::yellow));
    EXPECT_EQ(label->palette().color(label->foregroundRole()), QColor(Qt::red));
    EXPECT_TRUE(label->autoFillBackground());

    // A live value has no place in the archive picture, whether it comes from the server or was queued.
    site.server().publish({analog, 99.0, 0, CTimeUTC(), CTimeUTC()});
    // Handed straight to the viewer, as a message that was already on its way when the switch
    // came. The server never gets 98, so the return to real time must show 99.
    NUXCliParam queued = valueMessage({analog, 98.0, 0, CTimeUTC(), CTimeUTC()});
    viewer->MessageData(&queued);
    EXPECT_EQ(value(viewer), 11.0);

    autoUpdate(viewer)->trigger();
    ASSERT_TRUE(settled(viewer));
    EXPECT_EQ(viewer->archiveTime(), 0.0);
    EXPECT_EQ(value(viewer), 99.0);
    EXPECT_FALSE(bar(viewer, "ArchTime")->isVisibleTo(viewer));
    EXPECT_TRUE(autoUpdate(viewer)->isChecked());
    EXPECT_NE(viewer->refreshTimer(), 0);
    EXPECT_EQ(clockButton->palette().color(QPalette::ButtonText), QColor(Qt::black));
    // Live values come again.
    site.server().publish({analog, 55.0, 0, CTimeUTC() + 1, CTimeUTC() + 1});
    QTRY_COMPARE_WITH_TIMEOUT(value(viewer), 55.0, 10000);
    // Both sides are evaluated anew at each try, so the expected text moves on with the clock.
    QTRY_COMPARE_WITH_TIMEOUT(clockButton->text(), clock(std::floor(CTimeUTC())), 5000);
}

TEST_F(ArchiveTime, TheLastSwitchAskedForWhileValuesAreReadIsCarriedOutAfterwards)
{
    CVorSchemeView* viewer = shown();
    // The switch unsubscribes twice and then reads the values of its time: that read waits.
    transport().inject(3, Fault::Held);
    viewer->slot_SelectArchivDateTime(at(now - 500));
    ASSERT_TRUE(QTest::qWaitFor([&] { return transport().heldCount() == 1; }, 10000));
    viewer->slot_SelectArchivDateTime(at(now - 100));
    viewer->slot_SelectArchivDateTime(at(now - 200));
    // The held read still belongs to the first switch, so the two later requests must not change
    // the time yet.
    EXPECT_EQ(viewer->archiveTime(), now - 500);
    transport().release();
    ASSERT_TRUE(settled(viewer));
    // Only the time proves that now - 100 was dropped, as the value would be 33 for both later
    // requests.
    EXPECT_EQ(viewer->archiveTime(), now - 200);
    EXPECT_EQ(value(viewer), 33.0);
    EXPECT_EQ(viewer->findChild<QPushButton*>()->text(), clock(now - 200));
}

TEST_F(ArchiveTime, UncheckingAndQuicklyRecheckingAutoUpdateEndsInRealTime)
{
    CVorSchemeView* viewer = shown();
    transport().inject(3, Fault::Held);
    autoUpdate(viewer)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return transport().heldCount() == 1; }, 10000));
    // The archive time is already set while its values are still being read.
    EXPECT_NE(viewer->archiveTime(), 0.0);
    autoUpdate(viewer)->trigger();
    // The box follows the second click at once, although the return to real time has to wait for
    // the held read.
    EXPECT_TRUE(autoUpdate(viewer)->isChecked());
    transport().release();
    ASSERT_TRUE(settled(viewer));
    EXPECT_EQ(viewer->archiveTime(), 0.0);
    EXPECT_TRUE(autoUpdate(viewer)->isChecked());
    EXPECT_FALSE(bar(viewer, "ArchTime")->isVisibleTo(viewer));
    site.server().publish({analog, 44.0, 0, CTimeUTC() + 1, CTimeUTC() + 1});
    // A fresh value arrives only if the viewer is subscribed again, which the checked box alone
    // would not show.
    QTRY_COMPARE_WITH_TIMEOUT(value(viewer), 44.0, 10000);
}

TEST_F(ArchiveTime, WithoutASchemeAutoUpdateKeepsShowingRealTime)
{
    CVorSchemeView* viewer = open(QString());
    ASSERT_NE(viewer, nullptr);
    autoUpdate(viewer)->trigger();
    EXPECT_TRUE(autoUpdate(viewer)->isChecked());
    EXPECT_EQ(viewer->archiveTime(), 0.0);
    viewer->slot_SelectArchivDateTime(at(now - 500));
    viewer->slot_TimeCurrentUpdate();
    EXPECT_EQ(viewer->archiveTime(), 0.0);
    // No job may be left running by the requests made without a scheme.
    EXPECT_EQ(viewer->moduleBusy(), 0);
}

TEST_F(ArchiveTime, TheTimeModeRefreshMovesAnArchivePictureToThePresent)
{
    CVorSchemeView* viewer = shown();
    viewer->slot_SelectArchivDateTime(at(now - 500));
    ASSERT_TRUE(settled(viewer));
    TEvent refresh;
    refresh.code = 1402;
    NUXCliParam message = eventMessage(refresh);
    viewer->MessageData(&message);
    // Called by hand, so the test need not wait for the application to become idle before the
    // refresh is carried out.
    viewer->AppIdleEvent();
    ASSERT_TRUE(settled(viewer));
    // The picture stays an archive one, with its bar, but its time is now at or past the stamp of
    // 77.
    EXPECT_GE(viewer->archiveTime(), now);
    EXPECT_EQ(value(viewer), 77.0);
    EXPECT_TRUE(bar(viewer, "ArchTime")->isVisibleTo(viewer));
}

TEST_F(ArchiveTime, TheClockButtonOpensTheWindowAtTheTimeShownAndItsOkSwitches)
{
    CVorSchemeView* viewer = shown();
    viewer->slot_SelectArchivDateTime(at(now - 500));
    ASSERT_TRUE(settled(viewer));
    viewer->window()->show();
    QTest::mouseClick(viewer->findChild<QPushButton*>(), Qt::LeftButton);
    auto* window = viewer->findChild<CVorDateTimeDialog*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->kind, 6);
    EXPECT_EQ(window->referenceTime(), at(now - 500));
    window->slider(0)->setValue(window->referenceTime().time().hour());
    window->timeEditor()->setTime(at(now - 200).time());
    // The date is set too, because shortly after midnight now - 500 can fall on the day before now
    // - 200.
    window->calendarWidget()->setSelectedDate(at(now - 200).date());
    QTest::mouseClick(window->ok(), Qt::LeftButton);
    ASSERT_TRUE(settled(viewer));
    EXPECT_EQ(viewer->archiveTime(), now - 200);
    EXPECT_EQ(value(viewer), 33.0);
}

TEST_F(ArchiveTime, TheStepsDoNothingAndTheOptionsOnlyShowTheirPanel)
{
    CVorSchemeView* viewer = shown();
    viewer->window()->show();
    for (const char* name : {"actTimeStepBack", "actTimeStepForward"}) {
        viewer->findChild<QAction*>(QLatin1String(name))->trigger();
        // Checked without waiting: a step that started a job would show up here as busy.
        EXPECT_EQ(viewer->moduleBusy(), 0) << name;
        EXPECT_EQ(viewer->archiveTime(), 0.0) << name;
    }
    viewer->findChild<QAction*>(QStringLiteral("actTimeOptions"))->trigger();
    auto* panel = viewer->findChild<CVorTimeStepDialog*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->kind, 7);
    QTest::mouseClick(panel->ok(), Qt::LeftButton);
    EXPECT_EQ(viewer->archiveTime(), 0.0);
    EXPECT_EQ(viewer->moduleBusy(), 0);
}

TEST_F(ArchiveTime, EachClockTickHandsTheServerTimeToTheSchemesTimerProcedure)
{
    // The scheme of the site, given a timer procedure that writes the time it is handed to the log.
    for (const char* name : {"test.xsde", "test.xsde_"}) {
        // Both files are changed before the viewer opens, since the procedure is read with the
        // scheme.
        QFile file(site.folder() + "/files/forms/.xsde_/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray content = file.readAll();
        file.close();
        content.replace("<scheme caption=\"ПС 110 кВ Тестовая\"/>",
                        "<scheme caption=\"ПС 110 кВ Тестовая\" ontimer=\"Часы\"/>"
                        "<script><![CDATA[Часы(t) { _FileTrace(\"часы \" + t); }]]></script>");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    CVorSchemeView* viewer = shown();
    // Also catches a replacement that found nothing, which would leave the files without the
    // procedure.
    ASSERT_TRUE(viewer->binding().ontimerHandler);
    QFile log(QFileInfo(site.folder()).path() + "/workstation-1.log");
    const auto ticks = [&] {
        // The log may not exist yet, so opening is tried again at each call and an empty list
        // means no ticks so far.
        if (!log.isOpen() && !log.open(QIODevice::ReadOnly))
            return QList<double>();
        log.seek(0);
        QList<double> times;
        for (const QByteArray& line : log.readAll().split('\n'))
            if (const int at = line.indexOf(QByteArray("часы ")); at >= 0)
                times.append(line.mid(at + int(qstrlen("часы "))).toDouble());
        return times;
    };
    // Two ticks are the least that can show the time moving forward.
    QTRY_VERIFY_WITH_TIMEOUT(ticks().size() >= 2, 10000);
    const QList<double> times = ticks();
    EXPECT_GE(times.first(), now - 1);
    EXPECT_LE(times.last(), CTimeUTC() + 1);
    EXPECT_GT(times.last(), times.first());
}

} // namespace

TEST_F(ArchiveTime, ASwitchWhoseValuesAreNotReadShowsNoPictureOfEitherTime)
{
    CVorSchemeView* viewer = shown();
    ASSERT_EQ(value(viewer), 77.0);
    // The values of the new time are read by the switch's third request.
    transport().inject(3, Fault::NotSent);
    viewer->slot_SelectArchivDateTime(at(now - 500));
    // Waits for failed instead of settled, as this switch is meant to end in an error.
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed(viewer); }, 10000));
    // The live values are not shown under the archive time, nor is the half-read picture.
    EXPECT_FALSE(viewer->isSchemeOpened());
    EXPECT_EQ(viewer->model()->getNumberOfItems(), 0);
    EXPECT_TRUE(viewer->toolList().isEmpty());
    EXPECT_EQ(viewer->popMessageBox()->text(), "Cхема не загружена: test.xsde_");
    // The next load shows the time asked for.
    ASSERT_EQ(viewer->SetParamCommand("FILE=test.xsde_"), 1);
    ASSERT_TRUE(settled(viewer));
    // The command names only the file, so the time must have outlived the failed switch.
    EXPECT_EQ(viewer->archiveTime(), now - 500);
    EXPECT_EQ(value(viewer), 11.0);
}
