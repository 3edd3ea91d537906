/*
 * Checks how topologyStates turns a flag word and the binding of an element into three results:
 * de-energised, grounded and the style rows. Each row of one table fills a fresh TSchBindTech,
 * passes it with the flags and compares the returned fields one by one. The bit helpers let a row
 * name terminals instead of raw numbers.
 */
#include "viewer/live/TSchTopologyStates.h"
#include "binding/TSchBindTech.h"

#include <gtest/gtest.h>

namespace {

// De-energised terminals are flag bits 24 to 27, grounded ones 18 to 21, connected ones 4 to 7.
constexpr quint32 deEnergised(int terminal)
{
    return 1u << (24 + terminal);
}
constexpr quint32 grounded(int terminal)
{
    return 1u << (18 + terminal);
}
constexpr quint32 connected(int terminal)
{
    return 1u << (4 + terminal);
}
// These two are bits of the resulting styleRows, not of the flags passed in. The 0x1000 in the
// last row of the table equals deEnergisedStyle in value, but there it is an input bit: the closed
// ground of a switch.
constexpr quint32 deEnergisedStyle = 1u << 12;
constexpr quint32 groundedStyle = 1u << 10;

} // namespace

TEST(TopologyStates, followTheTerminalsOfTheEquipment)
{
    // The first two expected values are 1, 0 or -1, and -1 means that the state cannot be told.
    // With mask 0x3, deEnergised(1) sets bit 25 alone, one terminal of two, and gives -1.
    const struct {
        const char* what;
        quint8 mask;
        bool ownState;
        bool isSwitch;
        qint8 cimTerminals;
        quint32 flags;
        TSchTopologyStates expected;
    } cases[] = {
        {"no terminal flagged, class known", 0x3, false, false, 2, 0, {0, 0, 0}},
        {"no terminal flagged, class unknown", 0x3, false, false, 0, 0, {-1, -1, 0}},
        {"every terminal de-energised", 0x3, false, false, 2, deEnergised(0) | deEnergised(1), {1, 0, 0}},
        {"one of two de-energised", 0x3, false, false, 2, deEnergised(1), {-1, 0, 0}},
        {"own state, all grounded", 0x1, true, false, 1, grounded(0), {0, 1, groundedStyle}},
        {"without terminals nor own state", 0, false, false, 2, deEnergised(0), {0, 0, 0}},
        {"own state, connected and de-energised",
         0,
         true,
         false,
         0,
         connected(1) | deEnergised(1),
         {1, 0, deEnergisedStyle}},
        {"own state, de-energised but not connected", 0, true, false, 0, deEnergised(1), {0, 0, 0}},
        {"a switch wears no de-energised style", 0, true, true, 0, connected(0) | deEnergised(0), {1, 0, 0}},
        {"a switch is grounded only with its ground closed",
         0,
         true,
         true,
         0,
         connected(0) | grounded(0),
         {0, 1, 0}},
        {"a switch with its ground closed",
         0,
         true,
         true,
         0,
         connected(0) | grounded(0) | 0x1000,
         {0, 1, groundedStyle}},
    };
    for (const auto& c : cases) {
        TSchBindTech tech;
        tech.terminalMask = c.mask;
        tech.ownTermState = c.ownState;
        tech.isSwitch = c.isSwitch;
        tech.cimTerminals = c.cimTerminals;
        const TSchTopologyStates states = topologyStates(tech, c.flags);
        EXPECT_EQ(states.deEnergised, c.expected.deEnergised) << c.what;
        EXPECT_EQ(states.grounded, c.expected.grounded) << c.what;
        EXPECT_EQ(states.styleRows, c.expected.styleRows) << c.what;
    }
}
