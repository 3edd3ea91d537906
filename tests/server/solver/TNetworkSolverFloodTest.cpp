/*
 * Compares the solver with a plain flood fill on a random network of 300 nodes and 600 pieces of
 * equipment. The network is built once and given to both sides; each of 40 rounds then draws new
 * positions, service and sources, solves, and compares first the nodes and then the flag word of
 * every piece of equipment. Expected flags are built from the flood fill's node results, so the
 * node comparison has to hold before a flag mismatch says anything about the flags themselves.
 */
#include "server/solver/TNetworkSolver.h"

#include "server/solver/TStateFlags.h"
#include "support/TFloodFill.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

using Position = FloodFill::Position;

// Bounds are inclusive; equal bounds fix the number of terminals.
struct TClass {
    const char* name;
    int minTerminals;
    int maxTerminals;
};

// Switches, conductors, energy-only equipment, and a class that the solver does not know.
const TClass classes[] = {
    {"Breaker", 2, 2},
    {"Disconnector", 2, 2},
    {"LoadBreakSwitch", 2, 2},
    {"GroundDisconnector", 1, 1},
    {"GroundDisconnector", 1, 1},
    {"ACLineSegment", 2, 2},
    {"BusbarSection", 1, 1},
    {"CurrentTransformer", 2, 2},
    {"PowerTransformer", 2, 3},
    {"EnergyConsumer", 1, 1},
    {"Junction", 2, 5},
    {"SomethingUnknown", 1, 3},
};

/// A random meshed network, the same for a seed: equipment of every kind between random nodes, a few
/// terminals that meet no node, and some sources.
struct TRandomNetwork {
    static constexpr int nodeCount = 300;

    explicit TRandomNetwork(quint32 seed) : random(seed)
    {
        for (int i = 0; i < 600; ++i) {
            const TClass& c = classes[random.bounded(int(std::size(classes)))];
            FloodFill::Equipment e;
            e.cimClass = QLatin1String(c.name);
            // bounded() excludes its upper end, hence the + 1: a Junction gets 2 + (0 to 3), so 2
            // to 5 terminals.
            const int terminals = c.minTerminals + random.bounded(c.maxTerminals - c.minTerminals + 1);
            // About one terminal in 50 gets -1, the mark for no node. Two terminals of one piece
            // may also land on the same node.
            for (int t = 0; t < terminals; ++t)
                e.nodes.push_back(random.bounded(50) == 0 ? -1 : random.bounded(nodeCount));
            equipment.push_back(e);
        }
    }

    /// New positions, service and sources for everything.
    void shuffle()
    {
        for (auto& e : equipment) {
            const int draw = random.bounded(20);
            // Of the 20 draws, 0 to 10 give closed, 11 to 18 open and 19 unknown. Equipment that
            // is no switch gets a position too, which the test does not pass to the solver.
            e.position = draw < 11 ? Position::Closed : draw < 19 ? Position::Open : Position::Unknown;
            e.inService = random.bounded(10) != 0;
            // About 10 sources among 600, few enough to leave some nodes dead.
            e.source = random.bounded(60) == 0;
        }
    }

    // Construction and every shuffle draw from this one generator, so the state of a round depends
    // on all the draws before it. Adding, removing or reordering a draw changes every later state.
    QRandomGenerator random;
    std::vector<FloodFill::Equipment> equipment;
};

TSwitchPosition positionOf(Position position)
{
    switch (position) {
    case Position::Closed:
        return TSwitchPosition::Closed;
    case Position::Open:
        return TSwitchPosition::Open;
    case Position::Unknown:
        break;
    }
    return TSwitchPosition::Unknown;
}

} // namespace

// Every terminal's flags, of every equipment, against the plain rule, over many random states of one
// meshed network.
TEST(NetworkSolverFloodFill, EveryTerminalIsFlaggedAsThePlainRuleSays)
{
    using namespace StateFlag;
    TRandomNetwork network(20261229);
    TNetworkSolver solver;
    solver.setNodeCount(TRandomNetwork::nodeCount);
    for (const auto& e : network.equipment) {
        // Works on a copy, because the flood fill and the expected flags still need the -1 in the
        // original.
        std::vector<int> nodes = e.nodes;
        for (int& node : nodes)
            if (node < 0)
                node = TRandomNetwork::nodeCount; // out of range: not connected
        // The loops below use one index for both sides, which relies on the solver numbering
        // equipment from 0 in the order it is added.
        solver.addEquipment({e.cimClass.toLatin1(), std::move(nodes)});
    }

    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        network.shuffle();
        for (int i = 0; i < int(network.equipment.size()); ++i) {
            const auto& e = network.equipment[i];
            if (solver.isSwitching(i))
                solver.setPosition(i, positionOf(e.position));
            solver.setInService(i, e.inService);
            solver.setSource(i, e.source);
        }
        solver.solve();
        const auto dead = FloodFill::deenergised(TRandomNetwork::nodeCount, network.equipment);
        const auto grounded = FloodFill::grounded(TRandomNetwork::nodeCount, network.equipment);
        int deadCount = 0, groundedCount = 0;
        for (int node = 0; node < TRandomNetwork::nodeCount; ++node) {
            // ASSERT ends the test at the first difference; the trace and message then name the
            // round and node.
            ASSERT_EQ(solver.isDeenergised(node), dead[node]) << "node " << node;
            ASSERT_EQ(solver.isGrounded(node), grounded[node]) << "node " << node;
            deadCount += dead[node];
            groundedCount += grounded[node];
        }
        // The states drawn are of both kinds, or the round proves little.
        ASSERT_GT(deadCount, 0);
        // All nodes dead would be as poor a comparison as none, so the count is bounded on both
        // sides.
        ASSERT_LT(deadCount, TRandomNetwork::nodeCount);
        ASSERT_GT(groundedCount, 0);

        for (int i = 0; i < int(network.equipment.size()); ++i) {
            const auto& e = network.equipment[i];
            // Asks the flood fill's side rather than the solver, so the expectation does not
            // borrow the solver's own view of what a switch is.
            const bool switching = FloodFill::isSwitch(e.cimClass);
            quint32 expected = 0;
            // Terminals past terminalBits have no bits in the flag word, though they still connect
            // the equipment to their nodes.
            for (int t = 0; t < std::min(int(e.nodes.size()), terminalBits); ++t) {
                const int node = e.nodes[t];
                if (node < 0)
                    continue;
                // One connected terminal is enough for usable, and being out of service does not
                // take it away.
                expected |= usable | terminal(presentBit, t);
                if (dead[node])
                    expected |= terminal(deenergisedBit, t);
                if (grounded[node])
                    expected |= terminal(groundedBit, t);
            }
            // The closed bit needs the equipment in service, whereas the undefined bit below does
            // not: an unknown switch out of service still carries it.
            if (switching && e.position == Position::Closed && e.inService)
                expected |= switchClosed;
            if (switching && e.position == Position::Unknown)
                expected |= undefined;
            ASSERT_EQ(solver.stateFlags(i), expected) << i << ' ' << e.cimClass.toStdString();
        }
    }
}
