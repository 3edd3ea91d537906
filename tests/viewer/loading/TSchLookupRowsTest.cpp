/*
 * Feeds hand-built server rows to the functions that copy them into a measurement or a piece of
 * equipment, and checks which fields are overwritten and which keep what they had. Rows are read
 * by position, so each table is declared with its fields in the server's order. The targets get
 * recognisable values first, so that a field left alone can be told from one that was written. The
 * last test covers the reading of one setting from text.
 */
#include "viewer/loading/TSchLookupRows.h"
#include "binding/TSchBindMeas.h"
#include "binding/TSchBindTech.h"
#include "data/CNUArray.h"

#include <gtest/gtest.h>

namespace {

using F = NURFieldType;
using namespace SchLookupRows;

/// A "FormMeas" table of the first `count` fields, numbered as the server numbers them.
CNUArray formMeas(int count)
{
    static const std::vector<NURField> all = {
        {"inService", F::Bool},    {"telemechanics", F::Bool}, {"measType", F::Int32},
        {"signalKind", F::Int32},  {"measClass", F::Int32},    {"controllable", F::Bool},
        {"normalValue", F::Int32}, {"limitsOn1", F::Bool},     {"limit1a", F::Double},
        {"limit1b", F::Double},    {"limitsOn2", F::Bool},     {"limit2a", F::Double},
        {"limit2b", F::Double},    {"normalSet", F::Bool},     {"KeyLink", F::Char, 32},
        {"duplicable", F::Bool},   {"textGroup", F::Memo},
    };
    // The count may be at most 17, the number of fields listed, since the span does no check of
    // its own.
    return CNUArray(std::span(all.data(), std::size_t(count)));
}

// A later 2, 7.0 or "own" means that the row did not touch the field.
void setDefaults(TSchBindMeas& meas)
{
    meas.measClass = 2;
    meas.limit1a = 7.0;
    meas.textGroup = "own";
}

TEST(LookupRows, AShortFormMeasRowFillsOnlyItsFields)
{
    // Four fields end the row at signalKind, so measClass, the limits and the key must stay as
    // they were.
    CNUArray table = formMeas(4);
    const NURData* row = table.append({true, true, 1, 2});
    TSchBindMeas meas;
    setDefaults(meas);
    applyFormMeas(*row, meas);
    EXPECT_TRUE(meas.inService);
    EXPECT_TRUE(meas.telemechanics);
    EXPECT_EQ(meas.measType, 1);
    EXPECT_EQ(meas.signalKind, 2);
    EXPECT_EQ(meas.measClass, 2);
    EXPECT_EQ(meas.limit1a, 7.0);
    EXPECT_TRUE(meas.keyLink.isEmpty());
}

TEST(LookupRows, AFullFormMeasRowKeepsWhatIsEmptyOrOutOfRange)
{
    // A 3 replaces the default class of 2, while 0, 7 and an empty field all leave it standing.
    const struct {
        const char* name;
        NURVar measClass;
        int expected;
    } cases[] = {
        {"counter", 2, 2},
        {"analog", 3, 3},
        {"none", 0, 2},
        {"unknown", 7, 2},
        {"empty", NURVar::null(F::Int32), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CNUArray table = formMeas(17);
        // Limits left empty keep theirs; the key is taken only by a measurement that has none.
        const NURData* row =
            table.append({true, false, 1, 1, c.measClass, true, 1, true, NURVar::null(F::Double), 20.0, false,
                          5.0, 95.0, true, NURVar::fixedText("server-key"), true, NURVar::null(F::Memo)});
        TSchBindMeas meas;
        setDefaults(meas);
        applyFormMeas(*row, meas);
        EXPECT_EQ(meas.measClass, c.expected);
        EXPECT_EQ(meas.limit1a, 7.0);
        EXPECT_EQ(meas.limit1b, 20.0);
        EXPECT_EQ(meas.limit2b, 95.0);
        EXPECT_TRUE(meas.controllable && meas.limitsOn1 && meas.normalSet && meas.duplicable);
        EXPECT_EQ(meas.normalValue, 1);
        EXPECT_EQ(meas.keyLink, "server-key");
        EXPECT_EQ(meas.textGroup, "own");

        // The same row meets a measurement that has a key already, and "server-key" must not
        // replace it.
        TSchBindMeas named;
        setDefaults(named);
        named.keyLink = "scheme-key";
        applyFormMeas(*row, named);
        EXPECT_EQ(named.keyLink, "scheme-key");
    }
}

TEST(LookupRows, EquiStateFillsTheStateAndKeepsAMissingClass)
{
    CNUArray table(
        {{"stateId", F::Int32}, {"ClassName", F::Memo}, {"inService", F::Bool}, {"editable", F::Bool}});
    TSchBindMeas state;
    TSchBindTech tech;
    tech.stateMeas = &state;
    tech.className = "Breaker";
    // Starts as false, so that the true expected after the first row can only have been written by
    // the call.
    tech.normalPosEditable = false;

    // Emptiness is treated field by field: the state's id becomes 0, the class name stays, and
    // editable turns to true.
    applyEquiState(
        *table.append({NURVar::null(F::Int32), NURVar::null(F::Memo), true, NURVar::null(F::Bool)}), tech);
    EXPECT_EQ(state.id, 0);
    EXPECT_EQ(tech.className, "Breaker");
    EXPECT_TRUE(tech.normalPosEditable) << "an empty field may be set";

    applyEquiState(*table.append({7, "Disconnector", true, false}), tech);
    EXPECT_EQ(state.id, 7);
    EXPECT_EQ(tech.className, "Disconnector");
    EXPECT_FALSE(tech.normalPosEditable);
}

TEST(LookupRows, TheTrolleySettingIsANumberOrTrue)
{
    // A number counts as true when it is not zero, so "-3" passes; the word true counts in either
    // case, and other words or no text give false.
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"1", true},  {"TRUE", true},   {"true", true}, {"-3", true},
        {"0", false}, {"false", false}, {"", false},    {"yes", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trolleySetting(QString::fromUtf8(c.text)), c.expected) << c.text;
}

} // namespace
