/*
 * Checks the solver on a five-node feeder small enough to trace by hand. Each table row starts
 * from a fresh feeder, applies its changes, calls solve() and then reads nodes or flags, so
 * nothing carries over between rows. The tests cover how supply and ground spread, how the flag
 * word of a piece of equipment is put together, terminals that meet no node, and temporary
 * elements laid over the network.
 */
#include "server/solver/TNetworkSolver.h"

#include "server/solver/TStateFlags.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using P = TSwitchPosition;
using Nodes = std::set<int>;

/// A feeder from a source through a breaker onto a busbar, then a disconnector and a line with a
/// ground disconnector at its far end, and a transformer off the busbar with a ground disconnector of
/// its own:
///
///   source n0 -Q1- n1 (busbar) -QS1- n2 -line- n3 -QSG
///                   \-transformer- n4 -QSG2
class TFeeder
{
public:
    // Leaves the feeder fully supplied and ungrounded but not yet solved; a test makes its changes
    // and calls solve() itself.
    TFeeder()
    {
        solver.setNodeCount(5);
        solver.setSource(add("source", "ExternalNetworkInjection", {0}), true);
        add("Q1", "Breaker", {0, 1});
        add("busbar", "BusbarSection", {1});
        add("QS1", "Disconnector", {1, 2});
        add("line", "ACLineSegment", {2, 3});
        add("QSG", "GroundDisconnector", {3});
        add("T", "PowerTransformer", {1, 4});
        add("QSG2", "GroundDisconnector", {4});
        for (const auto* name : {"Q1", "QS1"})
            position(name, P::Closed);
        for (const auto* name : {"QSG", "QSG2"})
            position(name, P::Open);
    }

    // at() throws on a misspelt name, where operator[] would insert it with number 0 and move
    // another device.
    void position(const std::string& name, P position) { solver.setPosition(number.at(name), position); }
    quint32 flags(const std::string& name) const { return solver.stateFlags(number.at(name)); }

    Nodes nodesWhere(bool (TNetworkSolver::*test)(int) const) const
    {
        Nodes found;
        for (int node = 0; node < solver.nodeCount(); ++node)
            if ((solver.*test)(node))
                found.insert(node);
        return found;
    }

    TNetworkSolver solver;
    std::map<std::string, int> number;

private:
    // Terminal order follows the node list: for Q1 with {0, 1}, terminal 0 is on n0 and terminal 1
    // on n1. A repeated name would replace the number kept for the first.
    int add(const std::string& name, const char* className, std::vector<int> nodes)
    {
        return number[name] = solver.addEquipment({className, std::move(nodes)});
    }
};

// The two node sets are independent: a node may be dead without being grounded, and a grounded one
// need not be dead.
struct TCase {
    const char* name;
    std::map<std::string, P> positions; ///< Over the feeder's own: Q1, QS1 closed, grounds open.
    std::vector<std::string> outOfService;
    Nodes deenergised;
    Nodes grounded;
};

} // namespace

TEST(NetworkSolver, DeadAndGroundedNodesFollowPositionsAndService)
{
    // Supply and ground follow different rules. Supply crosses the transformer and a switch of
    // unknown position; ground crosses neither, so doubt never makes a node count as grounded.
    // With Q1 open and QSG closed, ground runs from n3 over the line to n2 and through QS1 to n1,
    // then stops at the transformer and at Q1, giving {1, 2, 3}.
    const TCase cases[] = {
        {"everything closed but the grounds", {}, {}, {}, {}},
        {"breaker open", {{"Q1", P::Open}}, {}, {1, 2, 3, 4}, {}},
        {"ground spreads over the closed disconnector, not through the transformer",
         {{"Q1", P::Open}, {"QSG", P::Closed}},
         {},
         {1, 2, 3, 4},
         {1, 2, 3}},
        {"ground stops at the open disconnector",
         {{"Q1", P::Open}, {"QS1", P::Open}, {"QSG", P::Closed}},
         {},
         {1, 2, 3, 4},
         {2, 3}},
        {"ground at the transformer stays on its side",
         {{"Q1", P::Open}, {"QSG2", P::Closed}},
         {},
         {1, 2, 3, 4},
         {4}},
        {"a disconnector of unknown position keeps the ground on its own side",
         {{"Q1", P::Open}, {"QS1", P::Unknown}, {"QSG", P::Closed}},
         {},
         {1, 2, 3, 4},
         {2, 3}},
        {"a breaker of unknown position leaves the busbar live",
         {{"Q1", P::Unknown}, {"QS1", P::Open}},
         {},
         {2, 3},
         {}},
        {"a ground disconnector of unknown position grounds nothing",
         {{"Q1", P::Open}, {"QS1", P::Open}, {"QSG", P::Unknown}},
         {},
         {1, 2, 3, 4},
         {}},
        {"a line out of service feeds nothing", {}, {"line"}, {3}, {}},
        {"a closed ground disconnector out of service grounds nothing",
         {{"Q1", P::Open}, {"QSG", P::Closed}},
         {"QSG"},
         {1, 2, 3, 4},
         {}},
        {"a source out of service feeds nothing", {}, {"source"}, {0, 1, 2, 3, 4}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, so the row's changes are always relative to the same starting
        // state.
        TFeeder feeder;
        for (const auto& [name, position] : c.positions)
            feeder.position(name, position);
        for (const auto& name : c.outOfService)
            feeder.solver.setInService(feeder.number.at(name), false);
        feeder.solver.solve();
        EXPECT_EQ(feeder.nodesWhere(&TNetworkSolver::isDeenergised), c.deenergised);
        EXPECT_EQ(feeder.nodesWhere(&TNetworkSolver::isGrounded), c.grounded);
    }
}

TEST(NetworkSolver, StateFlagsCarryTerminalsPositionAndQuality)
{
    using namespace StateFlag;
    TFeeder feeder;
    feeder.position("Q1", P::Open);
    feeder.position("QS1", P::Unknown);
    feeder.position("QSG", P::Closed);
    // Quality is handed in from outside and appears unchanged in the flag word beside the bits the
    // solver works out.
    feeder.solver.setQuality(feeder.number.at("line"), alarmHigh | invalid);
    feeder.solver.solve();

    // Every two-terminal device here has both ends on a node, so these bits are common to the
    // expectations below.
    constexpr quint32 twoTerminals = usable | terminal(presentBit, 0) | terminal(presentBit, 1);
    // The breaker is live on the source's side only.
    EXPECT_EQ(feeder.flags("Q1"), twoTerminals | terminal(deenergisedBit, 1));
    // With Q1 open, n1 to n4 are dead. QSG grounds n3 and, over the line, n2, but the unknown QS1
    // does not pass it on, so its terminal 1 on n2 is grounded and its terminal 0 on n1 is not.
    EXPECT_EQ(feeder.flags("QS1"), twoTerminals | undefined | terminal(deenergisedBit, 0)
                                       | terminal(deenergisedBit, 1) | terminal(groundedBit, 1));
    EXPECT_EQ(feeder.flags("line"), twoTerminals | alarmHigh | invalid | terminal(deenergisedBit, 0)
                                        | terminal(deenergisedBit, 1) | terminal(groundedBit, 0)
                                        | terminal(groundedBit, 1));
    EXPECT_EQ(feeder.flags("QSG"), usable | terminal(presentBit, 0) | switchClosed
                                       | terminal(deenergisedBit, 0) | terminal(groundedBit, 0));
    // The source's node n0 is live and ungrounded, so neither the dead nor the grounded bit is
    // set.
    EXPECT_EQ(feeder.flags("source"), usable | terminal(presentBit, 0));

    // Closed but out of service, the ground disconnector joins nothing and is not read as closed.
    feeder.solver.setInService(feeder.number.at("QSG"), false);
    // Solved again so that the change of service reaches the nodes: QSG was the one closed ground,
    // and n3 loses its grounded bit along with the closed bit.
    feeder.solver.solve();
    EXPECT_EQ(feeder.flags("QSG"), usable | terminal(presentBit, 0) | terminal(deenergisedBit, 0));
}

TEST(NetworkSolver, TerminalsWithoutANodeHaveNoBits)
{
    using namespace StateFlag;
    TNetworkSolver solver;
    solver.setNodeCount(6);
    // A terminal keeps its place in the list: the one on n1 reports as terminal 1 although
    // terminal 0 meets no node.
    const int loose = solver.addEquipment({"ACLineSegment", {-1, 1}});
    const int none = solver.addEquipment({"ACLineSegment", {-1, 9}}); // 9 is no node of the network
    const int many = solver.addEquipment({"Junction", {0, 1, 2, 3, 4, 5}});
    solver.solve();
    EXPECT_EQ(solver.stateFlags(loose), usable | terminal(presentBit, 1) | terminal(deenergisedBit, 1));
    // Without a connected terminal even usable is missing, so the whole word is 0.
    EXPECT_EQ(solver.stateFlags(none), 0u);
    // No source exists, so every node is dead. Each of the two masks has four bits, one set for
    // present and one for dead terminals: of the six terminals, four are reported.
    EXPECT_EQ(solver.stateFlags(many), usable | 0xF0u | 0x0F000000u);
}

TEST(TNetworkSolverTemporary, TemporaryElementsGroundJoinPartAndFeed)
{
    using T = TTemporaryElement;
    // Rows start from the closed feeder. With QS1 open and QSG closed, a jumper from n1 to n2
    // carries supply out to n3 and ground back through n2, n1 and Q1 to n0, while n4 stays
    // ungrounded behind the transformer. Cutting the line leaves n2 live and ungrounded although
    // n3 is dead and grounded. The insulating cap is represented by an empty list, so its row
    // expects the same as an open QS1 alone.
    const struct {
        const char* name;
        std::map<std::string, P> positions;
        std::vector<T> elements;
        Nodes deenergised;
        Nodes grounded;
    } cases[] = {
        {"a portable ground grounds what its node is joined to",
         {{"QS1", P::Open}},
         {{T::Ground, 3}},
         {2, 3},
         {2, 3}},
        {"a jumper across an open disconnector feeds and grounds through it",
         {{"QS1", P::Open}, {"QSG", P::Closed}},
         {{T::Join, 1, 2}},
         {},
         {0, 1, 2, 3}},
        {"a line cut parts its ends", {}, {{T::Cut, -1, -1, 4}, {T::Ground, 3}}, {3}, {3}},
        {"an unbolted line leaves its node", {}, {{T::Unbolt, 2, -1, 4}}, {3}, {}},
        {"a mobile generator feeds an isolated part", {{"QS1", P::Open}}, {{T::Feed, 3}}, {}, {}},
        {"an insulating cap changes nothing", {{"QS1", P::Open}}, {}, {2, 3}, {}},
    };
    for (const auto& c : cases) {
        TFeeder feeder;
        for (const auto& [name, position] : c.positions)
            feeder.position(name, position);
        std::vector<T> elements = c.elements;
        // The 4 in the table marks the line; the lookup replaces it with the number the feeder
        // really gave, so the rows survive a change in the order of adding.
        for (T& element : elements)
            if (element.equipment == 4)
                element.equipment = feeder.number.at("line");
        // Elements go in before solve(), like positions, since the node queries below read its
        // result.
        feeder.solver.setTemporaryElements(elements);
        feeder.solver.solve();
        EXPECT_EQ(feeder.nodesWhere(&TNetworkSolver::isDeenergised), c.deenergised) << c.name;
        EXPECT_EQ(feeder.nodesWhere(&TNetworkSolver::isGrounded), c.grounded) << c.name;
    }
}
