/*
 * Feeds texts to the alignment and shift setters and compares the resulting period, sign and empty
 * flag.
 */
#include "binding/TSchBindTimeAlign.h"

#include <gtest/gtest.h>

TEST(TSchBindTimeAlign, aSignThenAPeriodsName)
{
    using A = TSchBindTimeAligns;
    const struct {
        const char* text;
        A value;
        bool negative;
    } cases[] = {
        {"", A::Default, false},    {"-", A::Default, false},       {"+day", A::Day, false},
        {"DAY", A::Day, false},     {"-Day", A::Day, true},         {"none", A::None, false},
        {"year", A::Year, false},   {"quarter", A::Quarter, false}, {"month", A::Month, false},
        {"week", A::Week, false},   {"30min", A::Min30, false},     {"-15MIN", A::Min15, true},
        {"10min", A::Min10, false}, {"1min", A::Min1, false},       {"hour", A::Default, false},
        {"-x", A::Default, true},   {"+-day", A::Default, false},   {" day", A::Default, false},
    };
    for (const auto& c : cases) {
        TSchBindTimeAlign align;
        // Starting from true shows that the setter also clears the sign. One sign is taken and the
        // rest must match a name without regard to case: "+-day" leaves "-day", which names
        // nothing, and " day" is not trimmed. "-x" keeps its sign though the name is unknown.
        align.negative = true;
        align.SetValue(QString::fromUtf8(c.text));
        EXPECT_EQ(align.value, c.value) << c.text;
        EXPECT_EQ(align.negative, c.negative) << c.text;
    }
}

TEST(TSchBindTimeShift, noTextGivesAShift)
{
    for (const char* text : {"", "01.00.00 00:00:00", "+1h", "-1"}) {
        TSchBindTimeShift shift;
        shift.SetValue(QString::fromUtf8(text));
        EXPECT_TRUE(shift.empty) << text;
    }
}
