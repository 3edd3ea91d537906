/*
 * Finds dead and grounded nodes by grouping connected nodes into sets, once for energy and once
 * for grounding, because the two follow different paths and treat unknown positions differently. A
 * solve first joins nodes through equipment and jumpers, then marks the sets that hold a source or
 * a ground, and finally spreads the marks to every node. The setters only store inputs, so node
 * results stay as they were until the next solve. State flags are put together on request from
 * those results and the stored quality and position.
 */
#include "server/solver/TNetworkSolver.h"

#include "server/solver/TStateFlags.h"

#include <algorithm>
#include <numeric>

namespace {

/// Disjoint sets of nodes, with union by size and path halving, so that joining the whole network
/// costs next to nothing per terminal.
class TNodeSets
{
public:
    explicit TNodeSets(int count) : m_parent(count), m_size(count, 1)
    {
        std::iota(m_parent.begin(), m_parent.end(), 0);
    }

    // A root is its own parent. Each step also shortens the path: in the chain 3, 2, 1, 0, looking
    // up 3 hangs it directly under 1 and then goes on to 0.
    int find(int node)
    {
        while (m_parent[node] != node) {
            m_parent[node] = m_parent[m_parent[node]];
            node = m_parent[node];
        }
        return node;
    }

    void join(int first, int second)
    {
        first = find(first);
        second = find(second);
        if (first == second)
            return;
        // The smaller set goes under the larger one, which keeps the trees shallow. Sizes are kept
        // up to date only at roots.
        if (m_size[first] < m_size[second])
            std::swap(first, second);
        m_parent[second] = first;
        m_size[first] += m_size[second];
    }

private:
    std::vector<int> m_parent;
    std::vector<int> m_size;
};

// Joining each node to the first connected one is enough to make a single set. The nodes 4, -1, 7
// join 4 with 7, and fewer than two connected nodes join nothing.
void joinAll(TNodeSets& sets, const std::vector<int>& nodes)
{
    int first = -1;
    for (const int node : nodes) {
        if (node < 0)
            continue;
        if (first < 0)
            first = node;
        else
            sets.join(first, node);
    }
}

/// Marks every node whose set holds one of the marked roots.
std::vector<char> spread(TNodeSets& sets, const std::vector<char>& rootMarked, int nodeCount)
{
    // The marks sit on roots, so they hold only if no sets are joined after marking.
    std::vector<char> marked(nodeCount);
    for (int node = 0; node < nodeCount; ++node)
        marked[node] = rootMarked[sets.find(node)];
    return marked;
}

} // namespace

void TNetworkSolver::setNodeCount(int count)
{
    m_nodeCount = count;
    // Until the first solve every node counts as de-energised and not grounded.
    m_deenergised.assign(count, 1);
    m_grounded.assign(count, 0);
}

int TNetworkSolver::addEquipment(TNetworkEquipment equipment)
{
    Equipment added{TEquipmentClass::of(equipment.className), std::move(equipment.nodes), equipment.inService,
                    equipment.isSource};
    // Later code indexes its arrays with any node that is not negative, so numbers beyond the
    // count have to go here.
    for (int& node : added.nodes)
        if (node >= m_nodeCount)
            node = -1;
    m_equipment.push_back(std::move(added));
    return int(m_equipment.size()) - 1;
}

void TNetworkSolver::clear()
{
    m_equipment.clear();
    setNodeCount(0);
}

void TNetworkSolver::setPosition(int equipment, TSwitchPosition position)
{
    m_equipment[equipment].position = position;
}

void TNetworkSolver::setInService(int equipment, bool inService)
{
    m_equipment[equipment].inService = inService;
}

void TNetworkSolver::setSource(int equipment, bool isSource)
{
    m_equipment[equipment].isSource = isSource;
}

void TNetworkSolver::setQuality(int equipment, quint32 bits)
{
    m_equipment[equipment].quality = bits;
}

void TNetworkSolver::solve()
{
    // Energy takes a switch of unknown position for closed, a ground for open.
    TNodeSets energy(m_nodeCount);
    TNodeSets ground(m_nodeCount);
    // A cut or unbolted line joins only what is left of it.
    std::vector<std::vector<int>> parted(m_equipment.size());
    std::vector<char> isParted(m_equipment.size());
    for (const auto& t : m_temporary) {
        if ((t.kind != TTemporaryElement::Cut && t.kind != TTemporaryElement::Unbolt) || t.equipment < 0
            || t.equipment >= int(m_equipment.size()))
            continue;
        auto& nodes = parted[t.equipment];
        // The nodes are copied only for the first element on a line, and later ones work on the
        // same copy, so two unboltings add up. The stored nodes stay whole, and the line is joined
        // again by a solve after the element is removed.
        if (!isParted[t.equipment])
            nodes = m_equipment[t.equipment].nodes;
        isParted[t.equipment] = 1;
        // For a line with nodes 4 and 7, unbolting at 4 leaves -1 and 7, which joins nothing, and
        // a cut leaves -1 and -1.
        if (t.kind == TTemporaryElement::Cut)
            nodes.assign(nodes.size(), -1);
        else
            std::replace(nodes.begin(), nodes.end(), t.node1, -1);
    }
    for (std::size_t i = 0; i < m_equipment.size(); ++i) {
        const auto& e = m_equipment[i];
        if (!e.inService)
            continue;
        const auto& nodes = isParted[i] ? parted[i] : e.nodes;
        const bool switching = e.kind.switching;
        // A switch of unknown position passes this test but fails the one for ground below, so it
        // carries energy and no ground.
        if (!switching || e.position != TSwitchPosition::Open)
            joinAll(energy, nodes);
        if (e.kind.galvanic && (!switching || e.position == TSwitchPosition::Closed))
            joinAll(ground, nodes);
    }
    // A jumper conducts whatever it bridges.
    for (const auto& t : m_temporary)
        if (t.kind == TTemporaryElement::Join && t.node1 >= 0 && t.node2 >= 0) {
            energy.join(t.node1, t.node2);
            ground.join(t.node1, t.node2);
        }

    // Marking starts only after the last join, because a join can replace the root that a mark was
    // set on.
    std::vector<char> fed(m_nodeCount);
    std::vector<char> grounding(m_nodeCount);
    for (const auto& e : m_equipment) {
        if (!e.inService)
            continue;
        // A grounding device grounds its nodes only when known to be closed; an unknown position
        // gives no ground.
        const bool grounds = e.kind.grounding && e.position == TSwitchPosition::Closed;
        for (const int node : e.nodes) {
            if (node < 0)
                continue;
            if (e.isSource)
                fed[energy.find(node)] = 1;
            if (grounds)
                grounding[ground.find(node)] = 1;
        }
    }
    for (const auto& t : m_temporary) {
        if (t.node1 < 0)
            continue;
        if (t.kind == TTemporaryElement::Ground)
            grounding[ground.find(t.node1)] = 1;
        else if (t.kind == TTemporaryElement::Feed)
            fed[energy.find(t.node1)] = 1;
    }
    m_grounded = spread(ground, grounding, m_nodeCount);
    // This first yields the fed nodes, and the loop below inverts them, so a node whose set has no
    // source ends up de-energised.
    m_deenergised = spread(energy, fed, m_nodeCount);
    for (auto& dead : m_deenergised)
        dead = !dead;
}

quint32 TNetworkSolver::stateFlags(int equipment) const
{
    using namespace StateFlag;
    const auto& e = m_equipment[equipment];
    // Starts from the quality rolled up by the caller and only adds bits to it.
    quint32 flags = e.quality;
    // The flags have room for a fixed number of terminals; further ones still take part in the
    // solve but are not shown here.
    const int terminals = std::min(int(e.nodes.size()), terminalBits);
    for (int t = 0; t < terminals; ++t) {
        const int node = e.nodes[t];
        if (node < 0)
            continue;
        // One connected terminal is enough to make the state usable; unconnected ones leave all
        // their bits at 0.
        flags |= usable | terminal(presentBit, t);
        if (m_deenergised[node])
            flags |= terminal(deenergisedBit, t);
        if (m_grounded[node])
            flags |= terminal(groundedBit, t);
    }
    // An open switch sets neither bit, which sets it apart from one of unknown position.
    if (e.kind.switching) {
        // Out of service a closed switch joins nothing, and the viewer must not read one side for both.
        if (e.position == TSwitchPosition::Closed && e.inService)
            flags |= switchClosed;
        else if (e.position == TSwitchPosition::Unknown)
            flags |= undefined;
    }
    return flags;
}
