/*
 * Checks the scale choices in both directions. The fixed list pairs each text with a fit or a
 * factor by index, the menu's numbers name a fit, and the editor turns typed percents into a
 * factor and a factor into percents. A factor of 1 stands for 100 %.
 */
#include "viewer/controls/TSchScaleList.h"

#include <gtest/gtest.h>

namespace {

using TSchScaleList::Fit;

TEST(ScaleList, EachEntryAppliesWhatItsTextSays)
{
    struct Case {
        int index;
        const char* text;
        Fit fit;
        float factor;
    };
    const Case cases[] = {
        {0, "по размеру", Fit::Size, 0}, {1, "по ширине", Fit::Width, 0}, {2, "по высоте", Fit::Height, 0},
        {3, "6 %", Fit::None, 0.06f},    {4, "12 %", Fit::None, 0.12f},   {5, "25 %", Fit::None, 0.25f},
        {6, "50 %", Fit::None, 0.5f},    {7, "100 %", Fit::None, 1.0f},   {8, "200 %", Fit::None, 2.0f},
        {9, "400 %", Fit::None, 4.0f},
    };
    const QStringList texts = TSchScaleList::texts();
    // Stops the test here if the list is shorter, since texts[c.index] below would then read past
    // its end.
    ASSERT_EQ(texts.size(), int(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(texts[c.index], QString::fromUtf8(c.text));
        const auto entry = TSchScaleList::entryAt(c.index);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->fit, c.fit);
        // The factor counts only without a fit; for the three fits the 0 in the table is a filler
        // and is not compared.
        if (c.fit == Fit::None) {
            EXPECT_FLOAT_EQ(entry->factor, c.factor);
        }
    }
    EXPECT_FALSE(TSchScaleList::entryAt(-1)) << "the list without a current entry";
    EXPECT_FALSE(TSchScaleList::entryAt(10));
}

TEST(ScaleList, MenuDataNamesAFit)
{
    EXPECT_EQ(TSchScaleList::fitOfData(0), Fit::Size);
    EXPECT_EQ(TSchScaleList::fitOfData(1), Fit::Width);
    EXPECT_EQ(TSchScaleList::fitOfData(2), Fit::Height);
    // A number that names no fit gives Fit::None, on either side of the range 0 to 2.
    EXPECT_EQ(TSchScaleList::fitOfData(3), Fit::None);
    EXPECT_EQ(TSchScaleList::fitOfData(-1), Fit::None);
}

TEST(ScaleEditor, ReadsAWholeNumberOfPercentAboveZero)
{
    struct Case {
        const char* text;
        std::optional<float> factor;
    };
    // The whole text must be a number, and fractions such as 12.5 are accepted. The percent sign
    // is refused, so a text from textOfFactor does not read back as it stands. "1e300" is a finite
    // double, but its hundredth is too large for a float.
    const Case cases[] = {
        {"150", 1.5f},      {"12.5", 0.125f},      {"1000", 10.0f},         {"150 %", std::nullopt},
        {"", std::nullopt}, {"0", std::nullopt},   {"-5", std::nullopt},    {"abc", std::nullopt},
        {"1e-9", 1e-11f},   {"inf", std::nullopt}, {"1e300", std::nullopt}, {"nan", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto factor = TSchScaleList::factorOfText(QString::fromUtf8(c.text));
        // Must be an ASSERT: if only the result had a value, *c.factor below would read an empty
        // optional.
        ASSERT_EQ(factor.has_value(), c.factor.has_value());
        if (factor) {
            EXPECT_FLOAT_EQ(*factor, *c.factor);
        }
    }
}

TEST(ScaleEditor, ShowsWholePercentsFromAQuarterUpAndOneDecimalBelow)
{
    struct Case {
        float factor;
        const char* text;
    };
    // 0.25 is the first factor shown without a decimal. Below it 0.12 reads "12.0 %", although the
    // list's own entry for that factor reads "12 %".
    const Case cases[] = {
        {0.5f, "50 %"},    {0.25f, "25 %"},  {1.5f, "150 %"},    {4.0f, "400 %"},
        {0.12f, "12.0 %"}, {0.06f, "6.0 %"}, {0.249f, "24.9 %"}, {0.01f, "1.0 %"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TSchScaleList::textOfFactor(c.factor), QString::fromUtf8(c.text)) << c.factor;
}

} // namespace
