/*
 * Checks how the menu of temporary equipment is decided: which entries an item or a pair of items
 * gets, whether each is enabled, and which mode a chosen entry opens. The flag bits of an
 * equipment are read as 1, 0 or -1 for yes, no and unknown. Such readings and the symbol name then
 * choose the entries, and the action of an entry with the symbol chooses the mode. The tests share
 * no state, so each can run alone.
 */
#include "viewer/temporary/TSchTempEquipRules.h"

#include "binding/TSchBindMeas.h"
#include "binding/TSchBindTech.h"

#include <gtest/gtest.h>

namespace {

using A = TSchTempAction::Action;
namespace M = TSchTempMode;
using Entries = QVector<TSchTempEntry>;

} // namespace

TEST(TempEquipRules, theBitsOfAnEquipmentReadAsTheTopologyColouringReadsThem)
{
    TSchBindMeas state;
    TSchBindTech tech;
    tech.stateMeas = &state;
    tech.terminalMask = 0x3;
    tech.cimTerminals = 2;
    // Each terminal has its own bit, counted up from the one asked for: 24 and 25 are both set, so
    // asking for 24 gives 1. Of 18 and 19 only the first is set, so the terminals disagree and the
    // answer is -1.
    state.valueFlags = (1u << 24) | (1u << 25) | (1u << 18);
    EXPECT_EQ(tech_bits_test(&tech, 24), 1) << "both terminals de-energised";
    EXPECT_EQ(tech_bits_test(&tech, 18), -1) << "one of two grounded";
    state.valueFlags = 0;
    EXPECT_EQ(techDeEnergised(&tech), 0);
    // With the flags still zero, which has just read as 0, the -1 below comes from the terminal
    // count alone.
    tech.cimTerminals = 0;
    EXPECT_EQ(techDeEnergised(&tech), -1) << "a class the topology does not know is unknown";
    EXPECT_EQ(tech_bits_test(nullptr, 24), -1);
}

TEST(TempEquipRules, aSwitchingDeviceIsNamedByItsSymbolAndAGroundDisconnectorIsNone)
{
    for (const char* symbol :
         {"breaker", "disconnector", "sliding_disconnector", "_knife_switch_3", "fuse_trolley"})
        EXPECT_TRUE(isSwitchingDeviceSymbol(symbol)) << symbol;
    // Case counts: "Breaker" is refused although "breaker" passes.
    for (const char* symbol : {"groundDisconnector", "Breaker", "busExt", "cable_line", ""})
        EXPECT_FALSE(isSwitchingDeviceSymbol(symbol)) << symbol;
}

TEST(TempEquipRules, oneItemGetsTheEntriesOfItsSymbolInMenuOrder)
{
    const struct {
        const char* symbol;
        int dead;
        int grounded;
        Entries expected;
    } cases[] = {
        {"disconnector", 1, 0, {{A::PortableGround, true}, {A::Shunt, true}, {A::InsulatingCap, true}}},
        {"breaker", -1, 0, {{A::PortableGround, true}, {A::Shunt, false}}},
        {"breaker", 0, 0, {{A::PortableGround, false}, {A::Shunt, false}}},
        {"cable_line",
         1,
         0,
         {{A::LineCut, std::nullopt},
          {A::PortableGround, true},
          {A::LineBulch, true},
          {A::InsulatingCap, true}}},
        {"cable_line",
         -1,
         0,
         {{A::LineCut, std::nullopt},
          {A::PortableGround, false},
          {A::LineBulch, false},
          {A::InsulatingCap, true}}},
        {"air_line", 0, 0, {{A::LineCut, std::nullopt}, {A::PortableGround, false}}},
        {"busExt", 1, 0, {{A::PortableGround, true}, {A::PortableGenerator, true}}},
        {"busExt", 1, 1, {{A::PortableGround, true}, {A::PortableGenerator, false}}},
        {"busExt", 0, 0, {{A::PortableGround, false}, {A::PortableGenerator, false}}},
        {"sliding_disconnector",
         1,
         0,
         {{A::PortableGround, true}, {A::Shunt, true}, {A::InsulatingCap, true}}},
        {"groundDisconnector", 1, 0, {}},
        {"transformer_power", 1, 0, {}},
    };
    // The lists are compared element by element, so a changed order fails as much as a changed
    // flag. An unknown state is judged by symbol: at dead -1 a portable ground is enabled on a
    // breaker but not on a cable_line. LineCut carries nullopt, neither enabled nor disabled.
    for (const auto& c : cases)
        EXPECT_EQ(oneItemTempEntries(c.symbol, c.dead, c.grounded), c.expected)
            << c.symbol << " dead " << c.dead << " grounded " << c.grounded;
}

TEST(TempEquipRules, twoItemsGetAJumperOfTheirKindEnabledWhenNeitherIsLive)
{
    const struct {
        const char* first;
        const char* second;
        int dead1, dead2;
        std::optional<TSchTempEntry> expected;
    } cases[] = {
        {"breaker", "disconnector", 1, -1, TSchTempEntry{A::JumperSwitches, true}},
        {"breaker", "disconnector", 1, 0, TSchTempEntry{A::JumperSwitches, false}},
        {"cable_line", "bus_line", 1, 1, TSchTempEntry{A::JumperLines, true}},
        {"bus_line", "cable_line", 1, 1, TSchTempEntry{A::JumperLines, true}},
        {"cable_line", "cable_line", 1, 1, TSchTempEntry{A::JumperLines, true}},
        {"busExt", "busExt", 1, 1, TSchTempEntry{A::JumperBuses, true}},
        {"groundDisconnector", "groundDisconnector", 1, 1, std::nullopt},
        {"air_line", "air_line", 1, 1, std::nullopt},
        {"busExt", "breaker", 1, 1, std::nullopt},
    };
    // Unknown does not count as live: 1 with -1 leaves the jumper enabled, 1 with 0 disables it. A
    // cable_line and a bus_line are of one kind in either order, while a busExt with a breaker
    // gets no entry at all.
    for (const auto& c : cases)
        EXPECT_EQ(twoItemTempEntry(c.first, c.dead1, c.second, c.dead2), c.expected)
            << c.first << ", " << c.second;
}

TEST(TempEquipRules, eachEntryOpensItsModeOnlyOnTheSymbolsItIsOfferedFor)
{
    const struct {
        int action;
        const char* symbol;
        std::optional<int> mode;
    } cases[] = {
        {A::PortableGround, "busExt", M::BusGround},
        {A::PortableGround, "breaker", M::PortableGround},
        {A::PortableGround, "cable_line", M::PortableGround},
        {A::Shunt, "breaker", M::Shunt},
        {A::JumperSwitches, "anything", M::JumperSwitches},
        {A::JumperBuses, "anything", M::JumperBuses},
        {A::JumperLines, "anything", M::JumperLines},
        {A::LineCut, "air_line", M::LineCut},
        {A::LineCut, "busExt", std::nullopt},
        {A::LineBulch, "cable_line", M::LineBulch},
        {A::LineBulch, "air_line", std::nullopt},
        {A::InsulatingCap, "sliding_disconnector", M::InsulatingCap},
        {A::InsulatingCap, "disconnector", M::InsulatingCap},
        {A::InsulatingCap, "breaker", std::nullopt},
        {A::PortableGenerator, "busExt", M::PortableGenerator},
        {A::PortableGenerator, "cable_line", std::nullopt},
    };
    // One action can lead to two modes: PortableGround opens BusGround on a busExt, but
    // PortableGround on a breaker or a cable_line. The jumper rows use a meaningless symbol to
    // show that it plays no part in their mode.
    for (const auto& c : cases)
        EXPECT_EQ(tempModeOf(c.action, c.symbol), c.mode) << c.action << " on " << c.symbol;
}
