/*
 * Checks the variant type itself: what each reader gives for a value of another kind, how texts
 * are stored, and how values are cast, set and cleared. Plain readers never fail; they answer
 * zero, empty or null when the kind does not fit. Turning a text into a number takes CVarCast(),
 * which reports a status.
 */
#include "data/CVar.h"

#include <gtest/gtest.h>

TEST(CVar, OnlyNumbersReadAsNumbers)
{
    EXPECT_EQ(CVar(7).toDouble(), 7.0);
    // Reading as an int rounds to the nearest and does not cut: -2.75 gives -3. The product 0.57 *
    // 100 lies just below 57 in binary, so cutting would give 56. A value past the int range, such
    // as 1e20, stops at the largest int.
    EXPECT_EQ(CVar(-2.75).toInt(), -3);
    EXPECT_EQ(CVar(0.57 * 100).toInt(), 57);
    EXPECT_EQ(CVar(1e20).toInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(CVar("12").toInt(), 0);
    EXPECT_EQ(CVar(12).toBytes(), QByteArray());
    EXPECT_TRUE(CVar(5).items().empty());
    EXPECT_EQ(CVar(5).table(), nullptr);
    EXPECT_EQ(CVar(std::shared_ptr<CNUArray>()).type(), CVarType::Empty);
    EXPECT_EQ(CVar(CVar::Record{}).type(), CVarType::Empty);
}

TEST(CVar, TextsAreKeptInTheServerEncoding)
{
    const CVar text(QString::fromUtf8("Схема"));
    // One byte for each of the five letters, as in Windows-1251; UTF-8 would take ten.
    EXPECT_EQ(text.toBytes(), QByteArray("\xD1\xF5\xE5\xEC\xE0"));
    EXPECT_EQ(text.toString(), QString::fromUtf8("Схема"));
}

TEST(CVar, CastConvertsAmongTextsAndNumbers)
{
    struct Case {
        CVar from;
        CVarType to;
        int status;
        CVarType type;
        QByteArray text;
        double number;
    };
    const Case cases[] = {
        {CVar(42), CVarType::Str, NUOk, CVarType::Str, "42", 0},
        {CVar(0.1), CVarType::Str, NUOk, CVarType::Str, "0.1", 0},
        {CVar(1e300), CVarType::Str, NUOk, CVarType::Str, "1e+300", 0},
        {CVar(), CVarType::Str, NUOk, CVarType::Str, "", 0},
        {CVar(" 17 "), CVarType::Int, NUOk, CVarType::Int, {}, 17},
        {CVar("2.5"), CVarType::Dbl, NUOk, CVarType::Dbl, {}, 2.5},
        {CVar("2.4"), CVarType::Int, NUOk, CVarType::Int, {}, 2},
        {CVar(3), CVarType::Dbl, NUOk, CVarType::Dbl, {}, 3},
        {CVar("нет"), CVarType::Int, NUBadType, CVarType::Str, "нет", 0},
        {CVar(CVar::Array{1}), CVarType::Str, NUBadType, CVarType::Arr, {}, 0},
        {CVar(1), CVarType::Arr, NUBadType, CVarType::Int, {}, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << int(test.from.type()) << " to " << int(test.to));
        CVar var = test.from;
        EXPECT_EQ(CVarCast(&var, test.to), test.status);
        EXPECT_EQ(var.type(), test.type);
        EXPECT_EQ(var.toBytes(), test.text);
        EXPECT_EQ(var.toDouble(), test.number);
    }
}

TEST(CVar, HandleCallsSetAndClear)
{
    CVar vars[3] = {1, "a", 2.5};
    CVarSetArr(&vars[0], {CVar(1), CVar("x")});
    EXPECT_EQ(vars[0].items().size(), 2u);
    CVarSetStr(&vars[1], "b");
    EXPECT_EQ(vars[1].toBytes(), "b");
    CVarSetEmpty(&vars[2]);
    EXPECT_EQ(vars[2].type(), CVarType::Empty);
    // The three variants hold an array, a text and nothing at this point, so clearing is tried on
    // different kinds in one call.
    CVarClear(vars, 3);
    for (const CVar& var : vars)
        EXPECT_EQ(var.type(), CVarType::Empty);
}
