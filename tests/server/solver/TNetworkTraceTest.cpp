/*
 * Runs the walks of `TNetworkTrace` over a six-node network and over one long chain of lines. The
 * fixture builds the network in a solver and keeps equipment names and numbers in two maps. A test
 * sets switch positions in the solver, then `walk` builds a trace on it, starts from a named piece
 * of equipment and turns the numbers found back into names. Results are compared in order, so the
 * sequence is tested too.
 */
#include "server/solver/TNetworkTrace.h"

#include "server/solver/TNetworkSolver.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using P = TSwitchPosition;
using Names = std::vector<std::string>;

/// Two power centres, two parallel lines and a spur with a ground disconnector at its end:
///
///   S1 n0 -Q1- n1 (W1) =L1,L2= n2 -Q2- n3 -L3- n4 -G1
///                                      n3 -Q3- n5 S2
class TRing : public testing::Test
{
protected:
    TRing()
    {
        solver.setNodeCount(6);
        add("S1", "ExternalNetworkInjection", {0});
        add("Q1", "Breaker", {0, 1});
        add("W1", "BusbarSection", {1});
        add("L1", "ACLineSegment", {1, 2});
        add("L2", "ACLineSegment", {2, 1});
        add("Q2", "Breaker", {2, 3});
        add("L3", "ACLineSegment", {3, 4});
        add("G1", "GroundDisconnector", {4});
        add("Q3", "Breaker", {3, 5});
        add("S2", "ExternalNetworkInjection", {5});
        solver.setSource(number.at("S1"), true);
        solver.setSource(number.at("S2"), true);
        // Only S1 feeds the network at the start: Q3 is open and cuts off S2, so n3 and n4 hang on
        // Q2 alone.
        for (const auto* name : {"Q1", "Q2"})
            position(name, P::Closed);
        for (const auto* name : {"Q3", "G1"})
            position(name, P::Open);
    }

    void position(const std::string& name, P position) { solver.setPosition(number.at(name), position); }

    Names walk(std::vector<int> (TNetworkTrace::*walk)(int) const, const std::string& from) const
    {
        Names names;
        // A name that was never added makes `at` throw, so a misspelled one cannot pass for an
        // empty result.
        for (const int e : (TNetworkTrace(solver).*walk)(number.at(from)))
            names.push_back(name.at(e));
        return names;
    }

    TNetworkSolver solver;
    std::map<std::string, int> number;
    std::map<int, std::string> name;

private:
    void add(const std::string& equipment, const char* className, std::vector<int> nodes)
    {
        const int e = solver.addEquipment({className, std::move(nodes)});
        number[equipment] = e;
        name[e] = equipment;
    }
};

using T = TNetworkTrace;

TEST_F(TRing, WalksOfTheRadialState)
{
    struct Case {
        const char* what;
        std::vector<int> (TNetworkTrace::*walk)(int) const;
        const char* from;
        Names expected;
    };
    // Q3 is open and still belongs to the contour of L3, while G1, open at the other end of L3,
    // does not.
    const Case cases[] = {
        {"the nearest path, the first of two parallel lines",
         &T::pathToSource,
         "L3",
         {"L3", "Q2", "L1", "W1", "Q1", "S1"}},
        {"a centre is its own path", &T::pathToSource, "S1", {"S1"}},
        {"fed: open switches at the edge are not fed through",
         &T::fedEquipment,
         "L3",
         {"S1", "Q1", "W1", "L1", "L2", "Q2", "L3"}},
        {"a busbar's path", &T::pathToSource, "W1", {"W1", "Q1", "S1"}},
        {"the one loop is the pair of lines and the busbar at its end",
         &T::closedLoops,
         "W1",
         {"W1", "L1", "L2"}},
        {"sources", &T::sources, "L3", {"S1"}},
        {"no ground closed", &T::grounds, "L3", {}},
        {"the contour of a spur", &T::switchOffContour, "L3", {"Q2", "Q3"}},
        {"the contour of a busbar and its lines", &T::switchOffContour, "L1", {"Q1", "Q2"}},
        {"a switch's contour leaves itself out", &T::switchOffContour, "Q2", {"Q1", "Q3"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(walk(c.walk, c.from), c.expected) << c.what;
}

TEST_F(TRing, ASecondCentreClosesALoopThroughTheGroundBehindThem)
{
    position("Q3", P::Closed);
    // The two centres count as joined behind their terminals, so the chain from S1 to S2 is a
    // loop. L3 is a spur off n3 and stays out.
    EXPECT_EQ(walk(&T::closedLoops, "L3"), (Names{"S1", "Q1", "W1", "L1", "L2", "Q2", "Q3", "S2"}));
    EXPECT_EQ(walk(&T::sources, "L3"), (Names{"S1", "S2"}));
    // Three entries by way of Q3 beat the six by way of Q2 to S1.
    EXPECT_EQ(walk(&T::pathToSource, "L3"), (Names{"L3", "Q3", "S2"}));
}

TEST_F(TRing, ADeadPartHasNoPathNoFeedAndNoSource)
{
    position("Q2", P::Open);
    EXPECT_EQ(walk(&T::pathToSource, "L3"), Names{});
    EXPECT_EQ(walk(&T::fedEquipment, "L3"), Names{});
    EXPECT_EQ(walk(&T::sources, "L3"), Names{});
    // L1 is still joined to S1 through the closed Q1, so the centre's service state alone takes
    // the path away.
    solver.setInService(number.at("S1"), false);
    EXPECT_EQ(walk(&T::pathToSource, "L1"), Names{});
}

TEST_F(TRing, AGroundReachesOnlyThroughSwitchesKnownClosed)
{
    position("Q2", P::Open);
    position("G1", P::Closed);
    EXPECT_EQ(walk(&T::grounds, "L3"), Names{"G1"});
    EXPECT_EQ(walk(&T::grounds, "Q2"), Names{"G1"}) << "one side of the switch is grounded";
    EXPECT_EQ(walk(&T::grounds, "L1"), Names{});
    position("Q2", P::Unknown);
    EXPECT_EQ(walk(&T::grounds, "L1"), Names{});
    position("Q2", P::Closed);
    EXPECT_EQ(walk(&T::grounds, "L1"), Names{"G1"});
}

TEST(NetworkTrace, ALongRadialFeederIsWalkedWithoutRecursion)
{
    constexpr int spans = 200000;
    TNetworkSolver solver;
    solver.setNodeCount(spans + 1);
    solver.setSource(solver.addEquipment({"ExternalNetworkInjection", {0}}), true);
    for (int span = 0; span < spans; ++span)
        solver.addEquipment({"ACLineSegment", {span, span + 1}});
    const TNetworkTrace trace(solver);
    // The source is added first, so with numbers given from 0 it is 0 and span k is k + 1; `spans`
    // is then the last line, at the far end.
    EXPECT_TRUE(trace.closedLoops(spans).empty());
    // 200,000 lines and the source make 200,001. A walk that called itself once per span would
    // risk the stack at this depth.
    EXPECT_EQ(trace.pathToSource(spans).size(), std::size_t(spans + 1));
}

} // namespace
