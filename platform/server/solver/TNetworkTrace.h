#pragma once

#include <functional>
#include <vector>

class TNetworkSolver;

/// The walks behind the network trace and the topology lists of one piece of equipment, over the
/// network as the solver last solved it, so that they agree with the colours the workstations show.
/// They follow the solver's rules: energy passes a switch of unknown position, a ground does not. Each
/// answer lists equipment numbers in the network's order, except the path, which runs from the
/// equipment to its power centre. It owns only the index of the equipment at each node.
class TNetworkTrace
{
public:
    explicit TNetworkTrace(const TNetworkSolver& network);

    /// The shortest live path from the equipment to a power centre, with the busbars of the nodes it
    /// passes: the equipment first, the centre last; empty when no centre feeds it.
    std::vector<int> pathToSource(int equipment) const;
    /// Everything that the power centres of the equipment feed and that passes their energy on: an
    /// open switch at the edge is not fed through. Empty when no centre feeds the equipment.
    std::vector<int> fedEquipment(int equipment) const;
    /// The live equipment of the equipment's network that lies on a closed loop, and the busbars of the
    /// nodes the loops pass; two power centres of one network close a loop through the ground behind
    /// them.
    std::vector<int> closedLoops(int equipment) const;
    /// The closed grounding switches whose ground reaches a terminal of the equipment.
    std::vector<int> grounds(int equipment) const;
    /// The power centres that feed it.
    std::vector<int> sources(int equipment) const;
    /// The switches that bound the part of the network that is live exactly when the equipment is: the
    /// ones to open, and those open already, to take it out of the network.
    std::vector<int> switchOffContour(int equipment) const;

private:
    using Passes = std::function<bool(int equipment)>;

    /// The nodes reached from the equipment's own nodes through equipment that passes.
    std::vector<char> reach(int equipment, const Passes& passes) const;
    /// The equipment with a terminal on a reached node that `wanted` takes.
    std::vector<int> touching(const std::vector<char>& reached, const Passes& wanted) const;
    bool conductsEnergy(int equipment) const;
    bool conductsGround(int equipment) const;
    bool feeds(int equipment) const;
    /// A conductor with one node, which stands for that node on the scheme: a busbar or a junction.
    bool isBusbar(int equipment) const;
    /// Appends the busbars of the node, but `except`, that the path does not hold yet.
    void addBusbars(int node, int except, std::vector<int>& path) const;

    const TNetworkSolver& m_network;
    std::vector<std::vector<int>> m_atNode; ///< The equipment with a terminal on each node, once each.
};
