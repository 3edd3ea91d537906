/*
 * Tests a calculator that compiles script functions from text, finds them by name and runs them on
 * a stack of values. The fixture registers seven functions that scripts may call and passes serve
 * as the callback behind them. When a script calls one, serve logs its tag and arguments in
 * served, which it reaches through the calculator's user data, and writes an answer to the stack.
 * The tests then read both the log and the stack.
 */
#include "data/NUCalc.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The seven functions that the scheme offers its scripts, with their parameter counts.
const struct {
    const char* name;
    int argumentCount;
} userFunctions[] = {
    {"_FileTrace", 1}, {"_SdePropGet", 2}, {"_SdePropSet", 3},   {"_SdeParam", 2},
    {"_ParamGet", 2},  {"_AppCommand", 2}, {"_FileTraceExt", 2},
};

/// What the callback saw, and what it answers.
struct TServed {
    std::vector<qintptr> tags;
    std::vector<std::vector<int>> arguments;
    // Tags start at 1, so 0 matches no function and nothing fails by default.
    int failingTag = 0;
};

// Answers every registered function by its tag alone, so a result tells which function was called
// and with what first argument.
int serve(NUCalcStack* stack)
{
    auto* served = static_cast<TServed*>(NUCalcUserData(stack->calc));
    const qintptr tag = stack->called->tag;
    served->tags.push_back(tag);
    std::vector<int> arguments;
    arguments.reserve(size_t(stack->argumentCount));
    for (int i = 0; i < stack->argumentCount; ++i)
        arguments.push_back(stack->vars[size_t(i)].toInt());
    served->arguments.push_back(arguments);
    // The call is logged before this check, so a failing call appears in the log as well.
    if (tag == served->failingTag)
        return NUCallFailed;
    // Slot 0 is both the first argument and the result, so the arguments must be read before this
    // write. Arguments 4 and 7 with tag 5 give 4 * 100 + 5 = 405; a call without arguments gives
    // -1.
    CVarSetInt(&stack->vars[0], arguments.empty() ? -1 : arguments.front() * 100 + int(tag));
    return NUOk;
}

/// A calculator as a scheme prepares it: the seven functions, tagged 1 to 7, and a stack.
class NUCalcTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(NUCalcCreate(&calc, serve, nullptr), NUOk);
        NUCalcSetUserData(calc, &served);
        ASSERT_EQ(NUCalcStackCreate(calc, &stack, 512), NUOk);
        // Tags follow the order of the table, and tests rely on it: _SdePropGet is 2, _SdePropSet
        // 3, _SdeParam 4 and _ParamGet 5.
        qintptr tag = 0;
        for (const auto& function : userFunctions) {
            NUCalcNameDef* definition = nullptr;
            ASSERT_EQ(NUCalcFunAdd(calc, function.name, function.argumentCount, &definition), NUOk);
            definition->tag = ++tag;
        }
    }

    void TearDown() override
    {
        // The stack was created from the calculator, so it goes first.
        NUCalcStackFree(stack);
        NUCalcDestroy(calc);
    }

    // The name count covers functions with a body, the registered ones and names that are merely
    // called. Taking away the first two leaves the undefined names; the 7 must match the length of
    // userFunctions.
    int unresolved() const { return NUCalcNameCount(calc) - NUCalcBodyCount(calc) - 7; }

    NUCalc* calc = nullptr;
    NUCalcStack* stack = nullptr;
    TServed served;
};

} // namespace

TEST_F(NUCalcTest, TheCountersTellOfNamesThatNothingDefines)
{
    EXPECT_EQ(unresolved(), 0);
    ASSERT_EQ(NUCalcFunAddI(calc, "onload() { _FileTrace(\"x\"); result = helper(_SdeParam(1, -1)); }"),
              NUOk);
    EXPECT_EQ(unresolved(), 1);
    // Defining helper settles the one open name. Math.max and parseInt are built in and do not
    // count as undefined.
    ASSERT_EQ(NUCalcFunAddI(calc, "helper(x) { result = Math.max(x, parseInt(\"1\")); }"), NUOk);
    EXPECT_EQ(unresolved(), 0);
    // notThere is called twice but counted once, so together with alsoNot it makes 2.
    ASSERT_EQ(NUCalcFunAddI(calc, "ontimer(t) { notThere(t); alsoNot(); notThere(); }"), NUOk);
    EXPECT_EQ(unresolved(), 2);

    EXPECT_NE(NUCalcFunAddI(calc, "broken( { }"), NUOk);
    EXPECT_FALSE(NUCalcError(calc).isEmpty());
    // The name is already registered, and a second registration is refused.
    EXPECT_EQ(NUCalcFunAdd(calc, "_FileTrace", 1, nullptr), NUBadArgument);
}

TEST_F(NUCalcTest, NamesAreFoundWithTheirParameterCounts)
{
    // One source text may define several functions.
    ASSERT_EQ(NUCalcFunAddI(calc, "onclick(rtid) { }\nonload() { }"), NUOk);
    ASSERT_NE(NUCalcNameFind(calc, "onclick"), nullptr);
    EXPECT_EQ(NUCalcNameFind(calc, "onclick")->argumentCount, 1);
    EXPECT_EQ(NUCalcNameFind(calc, "onload")->argumentCount, 0);
    EXPECT_EQ(NUCalcNameFind(calc, "_SdePropSet")->argumentCount, 3);
    EXPECT_EQ(NUCalcNameFind(calc, "_SdePropSet")->tag, 3);
    EXPECT_EQ(NUCalcNameFind(calc, "ondata"), nullptr);
    EXPECT_EQ(NUCalcNameFind(calc, "onclick"), NUCalcNameFind(calc, "onclick"));
}

TEST_F(NUCalcTest, TheCallbackGetsTheTagAndTheArgumentsAndAnswersInTheFirstSlot)
{
    ASSERT_EQ(
        NUCalcFunAddI(calc, "ondata(index) { result = _ParamGet(index, 7) + _SdeParam(index + 1, 0); }"),
        NUOk);
    // The caller passes the argument for index in slot 0, where the result will later replace it.
    CVarSetInt(&stack->vars[0], 4);

    ASSERT_EQ(NUCalcFun1(stack, NUCalcNameFind(calc, "ondata")), NUOk);

    // The left call runs first: _ParamGet has tag 5 and gets 4 and 7, then _SdeParam has tag 4 and
    // gets 5 and 0. They answer 405 and 504, so slot 0 ends as 909.
    EXPECT_EQ(served.tags, (std::vector<qintptr>{5, 4}));
    EXPECT_EQ(served.arguments, (std::vector<std::vector<int>>{{4, 7}, {5, 0}}));
    EXPECT_EQ(stack->vars[0].toInt(), 405 + 504);
    NUCalcStackClear(stack);
    EXPECT_EQ(stack->vars[0].type(), CVarType::Empty);
}

TEST_F(NUCalcTest, AFailingFunctionStopsTheRunWithItsCode)
{
    ASSERT_EQ(NUCalcFunAddI(calc, "onload() { _FileTrace(1); _SdePropGet(2, \"a\"); _FileTrace(3); }"), NUOk);
    // Tag 2 is _SdePropGet, the second of the three calls. The run must end there with the
    // callback's own code, so the last _FileTrace is never logged.
    served.failingTag = 2;

    EXPECT_EQ(NUCalcFun1(stack, NUCalcNameFind(calc, "onload")), NUCallFailed);
    EXPECT_EQ(served.tags, (std::vector<qintptr>{1, 2}));
}

TEST_F(NUCalcTest, ARunThatFailsOnItsOwnGivesAStatus)
{
    // A call to an undefined name compiles, and fails only when the run reaches it.
    ASSERT_EQ(NUCalcFunAddI(calc, "onload() { notThere(); }"), NUOk);
    EXPECT_EQ(NUCalcFun1(stack, NUCalcNameFind(calc, "onload")), NUScriptError);
    EXPECT_NE(NUCalcFun1(stack, nullptr), NUOk);
}
