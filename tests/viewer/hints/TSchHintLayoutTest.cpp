/*
 * Checks the hint window's size, computed from row measures, and its position around the pointer.
 */
#include "viewer/hints/TSchHintLayout.h"

#include <gtest/gtest.h>

TEST(HintLayout, TheWindowFitsItsRowsAndNarrowsALongWorkContent)
{
    // An open row counts its children, a closed one only itself: 20 * (1 + 4) = 100, then 20 and
    // 18.
    const TSchHintMeasure rows{100, 300, {{20, true, 4}, {20, false, 3}, {18, true, 0}}, 0};
    EXPECT_EQ(hintWindowSize(rows, {10, 10}), QSize(100 + 30 + 300, 60 + 100 + 20 + 18));
    // It only grows: a cleared hint has made itself small already.
    EXPECT_EQ(hintWindowSize(rows, {900, 700}), QSize(900, 700));

    // Beyond 40 characters the value column shrinks to 300 * 40 / characters, but not below half:
    // 60 gives 200, while 100 would give 120 and stays at 150.
    const struct {
        int characters;
        int valueWidth;
    } cases[] = {{0, 300}, {40, 300}, {60, 200}, {80, 150}, {81, 150}, {100, 150}};
    for (const auto& c : cases) {
        TSchHintMeasure request{100, 300, {{20, true, 6}}, c.characters};
        EXPECT_EQ(hintWindowSize(request, {}).width(), 130 + c.valueWidth) << c.characters;
    }
}

TEST(HintLayout, TheWindowIsCentredOnThePointerAndKeptOnScreen)
{
    EXPECT_EQ(hintWindowPos({500, 400}, {301, 201}), QPoint(350, 300));
    // Centring would give (-100, -100); both are raised to 0.
    EXPECT_EQ(hintWindowPos({100, 50}, {400, 300}), QPoint(0, 0));
}
