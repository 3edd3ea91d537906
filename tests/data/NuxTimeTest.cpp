/*
 * Tests the conversion between QDateTime and seconds since 1970 held in a double, and the process
 * clock that CTimeShift can move.
 */
#include "data/NuxTime.h"

#include <QTimeZone>

#include <cmath>

#include <gtest/gtest.h>

TEST(NuxTime, timeIsSecondsSince1970InUtc)
{
    // A quarter second is exact in binary and in milliseconds, so the round trips can be compared
    // for equality.
    const double time = 1767000000.25;
    const QDateTime utc = NuxTime_to_DateTime(time, 0);
    EXPECT_EQ(utc, QDateTime(QDate(2025, 12, 29), QTime(9, 20, 0, 250), Qt::UTC));
    EXPECT_EQ(utc.offsetFromUtc(), 0);

    // The offset is in seconds: three hours turn 09:20 into 12:20 on the clock, while the moment
    // stays the same.
    const QDateTime moscow = NuxTime_to_DateTime(time, 3 * 3600);
    EXPECT_EQ(moscow.time(), QTime(12, 20, 0, 250));
    EXPECT_EQ(DateTime_To_NuxTime(moscow), time) << "the offset is honoured";

    const QDateTime local = NuxTime_to_DateTime(time);
    EXPECT_EQ(local.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(DateTime_To_NuxTime(local), time);
}

TEST(NuxTime, unsetTimeAndInvalidDateMeetEachOther)
{
    EXPECT_FALSE(NuxTime_to_DateTime(0.0).isValid());
    EXPECT_FALSE(NuxTime_to_DateTime(std::numeric_limits<double>::quiet_NaN()).isValid());
    // Finite, but far beyond any date that a count of milliseconds can hold.
    EXPECT_FALSE(NuxTime_to_DateTime(1.0e300).isValid());
    EXPECT_EQ(DateTime_To_NuxTime(QDateTime()), 0.0);
}

TEST(NuxTime, shiftMovesTheClockOfTheWholeProcess)
{
    const double before = CTimeUTC();
    CTimeShift(3600.5);
    const double shifted = CTimeUTC();
    // The shift adds up and outlives the test, so it is taken back before any check can fail.
    CTimeShift(-3600.5);
    EXPECT_GE(shifted - before, 3600.5);
    EXPECT_LT(shifted - before, 3660.0);
    EXPECT_LT(CTimeUTC() - before, 60.0);

    const double now = CTimeNow();
    // CTimeNow gives whole seconds, so it equals its own floor.
    EXPECT_EQ(now, std::floor(now));
    EXPECT_NEAR(now, double(QDateTime::currentSecsSinceEpoch()), 2.0);
}
