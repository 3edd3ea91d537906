/*
 * Drives the date and time window through its calendar, editors, sliders and buttons, and watches
 * its signals for the chosen time and for closing. The fixture opens it at a fixed time and
 * offset, so only the test of the current time depends on the workstation's clock. The window is
 * deleted some time after it closes, so tests wait for the QPointer to turn null.
 */
#include "dialogs/CVorDateTimeDialog.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

/// The window over a plain widget in the viewer's place, opened at 2023-03-05 14:07:09, three hours
/// east of UTC.
struct DateTime : testing::Test {
    DateTime()
    {
        viewer.resize(800, 600);
        viewer.show();
        dialog = new CVorDateTimeDialog(&viewer, opened);
        // Both spies are attached before a test can press a button or close the window.
        closed = std::make_unique<QSignalSpy>(dialog.data(), &CPopTemplate::signalVorCliWidgetClosed);
        chosen = std::make_unique<QSignalSpy>(dialog.data(), &CVorDateTimeDialog::SelectArchivDateTime);
        dialog->moveToCenter();
    }

    QWidget viewer;
    const QDateTime opened{QDate(2023, 3, 5), QTime(14, 7, 9), Qt::OffsetFromUTC, 3 * 3600};
    QPointer<CVorDateTimeDialog> dialog;
    std::unique_ptr<QSignalSpy> closed;
    std::unique_ptr<QSignalSpy> chosen;
};

TEST_F(DateTime, OpensAtItsTimeWithEveryControlInStep)
{
    EXPECT_EQ(dialog->calendarWidget()->selectedDate(), QDate(2023, 3, 5));
    EXPECT_EQ(dialog->dateEditor()->text(), "05.03.2023");
    EXPECT_EQ(dialog->timeEditor()->text(), "14:07:09");
    EXPECT_EQ(dialog->slider(0)->value(), 14);
    EXPECT_EQ(dialog->slider(1)->value(), 7);
    EXPECT_EQ(dialog->slider(2)->value(), 9);
    EXPECT_EQ(dialog->windowTitle(), QObject::tr("Scheme Time"));
}

TEST_F(DateTime, SlidersEditorsAndCalendarFollowEachOther)
{
    // Sliders 0, 1 and 2 are hours, minutes and seconds. Moving one leaves the others, so 14:07:09
    // becomes 14:59:09.
    dialog->slider(1)->setValue(59);
    EXPECT_EQ(dialog->timeEditor()->time(), QTime(14, 59, 9));
    dialog->timeEditor()->setTime(QTime(8, 30, 0));
    EXPECT_EQ(dialog->slider(0)->value(), 8);
    EXPECT_EQ(dialog->slider(1)->value(), 30);
    EXPECT_EQ(dialog->slider(2)->value(), 0);

    dialog->calendarWidget()->setSelectedDate(QDate(2023, 2, 28));
    EXPECT_EQ(dialog->dateEditor()->date(), QDate(2023, 2, 28));
    dialog->dateEditor()->setDate(QDate(2022, 12, 31));
    EXPECT_EQ(dialog->calendarWidget()->selectedDate(), QDate(2022, 12, 31));
}

TEST_F(DateTime, OkHandsTheChosenTimeInTheZoneItWasOpenedWithAndCloses)
{
    dialog->calendarWidget()->setSelectedDate(QDate(2023, 3, 4));
    dialog->slider(0)->setValue(3);
    QTest::mouseClick(dialog->ok(), Qt::LeftButton);
    ASSERT_EQ(chosen->size(), 1);
    const QDateTime time = chosen->first().first().toDateTime();
    EXPECT_EQ(time, QDateTime(QDate(2023, 3, 4), QTime(3, 7, 9), Qt::OffsetFromUTC, 3 * 3600));
    // QDateTime compares moments, so 03:07:09 at +3 would also equal 00:07:09 UTC; the offset
    // needs its own check.
    EXPECT_EQ(time.offsetFromUtc(), 3 * 3600);
    EXPECT_EQ(closed->size(), 1);
    QTRY_VERIFY(dialog.isNull());
}

TEST_F(DateTime, CurrentTakesTheWorkstationsClockAndItsZone)
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QTest::mouseClick(dialog->current(), Qt::LeftButton);
    EXPECT_EQ(dialog->calendarWidget()->selectedDate(), QDate::currentDate());
    QTest::mouseClick(dialog->ok(), Qt::LeftButton);
    ASSERT_EQ(chosen->size(), 1);
    const QDateTime time = chosen->first().first().toDateTime();
    EXPECT_EQ(time.offsetFromUtc(), QDateTime::currentDateTime().offsetFromUtc());
    // The lower bound drops its milliseconds because the chosen time may come in whole seconds: at
    // 12:00:05.700, before is 12:00:04.700 and is cut to 12:00:04, so a chosen 12:00:05 passes.
    EXPECT_GE(time, before.addMSecs(-before.time().msec()));
    EXPECT_LE(time, QDateTime::currentDateTime());
}

TEST_F(DateTime, CancelAndTheCloseButtonHandNoTimeAndCloseOnce)
{
    for (const bool cancel : {true, false}) {
        dialog = new CVorDateTimeDialog(&viewer, opened);
        // New spies are needed here, since closed and chosen watch the window that the fixture
        // made.
        QSignalSpy shut(dialog.data(), &CPopTemplate::signalVorCliWidgetClosed);
        QSignalSpy time(dialog.data(), &CVorDateTimeDialog::SelectArchivDateTime);
        dialog->moveToCenter();
        if (cancel)
            QTest::mouseClick(dialog->cancel(), Qt::LeftButton);
        else
            dialog->close();
        EXPECT_EQ(shut.size(), 1) << cancel;
        EXPECT_TRUE(time.isEmpty()) << cancel;
        QTRY_VERIFY(dialog.isNull());
    }
}

TEST(DateTimeScale, FontsFollowTheScreensResolutionWithinBounds)
{
    // The values fit 96 / dpi held between 0.48 and 1: 72 would give 1.33 and is cut to 1, 144
    // gives two thirds, 200 gives just 0.48, and 300 would give 0.32 and is raised to 0.48.
    const struct {
        double dpi;
        double scale;
    } cases[] = {{72, 1.0}, {96, 1.0}, {144, 2.0 / 3.0}, {200, 0.48}, {300, 0.48}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CVorDateTimeDialog::scaleForDpi(c.dpi), c.scale) << c.dpi;
}

} // namespace
