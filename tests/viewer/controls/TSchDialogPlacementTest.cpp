/*
 * Checks the arithmetic that places a dialog beside an object or in the middle of the window, and
 * the rounding of fractional points to whole pixels.
 */
#include "viewer/controls/TSchDialogPlacement.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogPlacement, BesideAnObjectStaysInTheWindowsHeight)
{
    // The left place is x - 400 - 20 and must be above zero: 421 gives 1, but 420 gives 0 and
    // moves the dialog right, to 420 + 30 + 20 = 470. For y = 700 the centred top 575 is lifted to
    // 420.
    struct Case {
        const char* what;
        QPoint reference;
        QPointF expected;
    };
    // A 400 x 300 dialog for a 30 x 50 object in a window 800 pixels high.
    const Case cases[] = {
        {"left of the object, centred on its middle", {500, 300}, {80, 175}},
        {"no room on the left, lifted off the bottom", {300, 700}, {350, 420}},
        {"kept below the tool bars", {500, 0}, {80, 30}},
        {"exactly no room on the left", {420, 300}, {470, 175}},
        {"one pixel of room", {421, 300}, {1, 175}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TSchDialogPlacement::beside(c.reference, {30, 50}, {400, 300}, 800), c.expected) << c.what;
}

TEST(DialogPlacement, TruncatesHalfPixelsOfOddSizes)
{
    // The middle 300 + 51 / 2 = 325.5 is cut to 325, the top 325 - 150.5 = 174.5 to 174.
    EXPECT_EQ(TSchDialogPlacement::beside({500, 300}, {30, 51}, {400.5, 301}, 800), QPointF(79, 174));
}

TEST(DialogPlacement, RoundsWindowPointsHalfUpwards)
{
    // A half goes up, not away from zero, so -2.5 becomes -2.
    EXPECT_EQ(TSchDialogPlacement::rounded({2.5, -2.5}), QPoint(3, -2));
    EXPECT_EQ(TSchDialogPlacement::rounded({2.4, -2.6}), QPoint(2, -3));
}

TEST(DialogPlacement, CentredInTheWindowAndBelowTheToolBars)
{
    EXPECT_EQ(TSchDialogPlacement::centred({400, 300}, {1000, 800}), QPointF(300, 250));
    // The centred corner would be (-100, -50); it is held at 0 and 30.
    EXPECT_EQ(TSchDialogPlacement::centred({1200, 900}, {1000, 800}), QPointF(0, 30));
    EXPECT_EQ(TSchDialogPlacement::centred({401, 301}, {1000, 800}), QPointF(299, 249));
}

} // namespace
