/*
 * Answers connectivity questions by walking a graph in which nodes and equipment alternate. The
 * constructor turns the solver's nodes of each equipment into the equipment at each node. Most
 * answers then flood nodes with `reach` through whatever one predicate lets pass, and pick
 * equipment on them with `touching` and a second predicate; the path search has its own
 * breadth-first walk, and the loop search hands the flooded part to `TBridges`. Positions and
 * service states are read from the solver at each call but the index is not, so a trace must be
 * rebuilt when connections change and may not outlive its solver.
 */
#include "server/solver/TNetworkTrace.h"

#include "server/solver/TNetworkSolver.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace {

/// The distinct connected nodes of one equipment.
std::vector<int> ownNodes(const TNetworkSolver& network, int equipment)
{
    // A negative number is a terminal without a node. Terminals on 4, -1 and 4 give just 4, which
    // lets `isBusbar` count nodes rather than terminals.
    std::vector<int> nodes;
    for (const int node : network.nodes(equipment))
        if (node >= 0 && std::find(nodes.begin(), nodes.end(), node) == nodes.end())
            nodes.push_back(node);
    return nodes;
}

/// The edges of a graph that lie on no cycle, found by one depth-first walk that keeps its own stack,
/// so that a long radial feeder cannot exhaust the thread's.
class TBridges
{
public:
    explicit TBridges(int vertices) : m_links(vertices) {}

    // Both ends must be below the vertex count given at construction. The two directions share one
    // edge number, so `find` can skip the edge it came by and still see a second link between the
    // same vertices as a cycle.
    void link(int first, int second)
    {
        const int edge = int(m_isBridge.size());
        m_isBridge.push_back(false);
        m_links[first].push_back({second, edge});
        m_links[second].push_back({first, edge});
    }

    // Call it after the last `link` and before `onCycle`. `order` numbers the vertices as they are
    // first visited, and `low` is the earliest number that a vertex's subtree gets back to; an
    // edge is a bridge when the subtree below it gets back no further than itself. With links 0-1,
    // 1-2, 2-0 and 2-3, vertex 2 gets low 0 from the link to 0, while vertex 3 keeps low 3, above
    // the order 2 of its parent, so only 2-3 is a bridge.
    void find()
    {
        const int count = int(m_links.size());
        std::vector<int> order(count, -1);
        std::vector<int> low(count, 0);
        int visited = 0;
        struct Frame {
            int vertex;
            int viaEdge;
            std::size_t next;
        };
        for (int root = 0; root < count; ++root) {
            if (order[root] >= 0)
                continue;
            std::vector<Frame> stack{{root, -1, 0}};
            order[root] = low[root] = visited++;
            while (!stack.empty()) {
                Frame& top = stack.back();
                if (top.next < m_links[top.vertex].size()) {
                    // The position moves on before any descent, so the walk resumes at the
                    // following link once the child is done.
                    const auto [to, edge] = m_links[top.vertex][top.next++];
                    if (edge == top.viaEdge)
                        continue;
                    if (order[to] >= 0) {
                        low[top.vertex] = std::min(low[top.vertex], order[to]);
                    } else {
                        order[to] = low[to] = visited++;
                        // This can move the stack's storage, so `top` may not be used after it.
                        stack.push_back({to, edge, 0});
                    }
                    continue;
                }
                // A copy, because the pop destroys the frame that `top` refers to.
                const Frame done = top;
                stack.pop_back();
                // The root was entered by no edge: its `viaEdge` of -1 must not reach
                // `m_isBridge`.
                if (stack.empty())
                    break;
                const int parent = stack.back().vertex;
                low[parent] = std::min(low[parent], low[done.vertex]);
                if (low[done.vertex] > order[parent])
                    m_isBridge[std::size_t(done.viaEdge)] = true;
            }
        }
    }

    /// Whether any edge at the vertex lies on a cycle.
    bool onCycle(int vertex) const
    {
        return std::any_of(
            m_links[vertex].begin(), m_links[vertex].end(),
            [this](const std::pair<int, int>& link) { return !m_isBridge[std::size_t(link.second)]; });
    }

private:
    std::vector<std::vector<std::pair<int, int>>> m_links; ///< Other end and edge of each link.
    std::vector<bool> m_isBridge;
};

} // namespace

TNetworkTrace::TNetworkTrace(const TNetworkSolver& network)
    : m_network(network), m_atNode(network.nodeCount())
{
    // Going by ascending number keeps each node's list ascending, so of several centres on one
    // node `pathToSource` takes the lowest.
    for (int e = 0; e < network.equipmentCount(); ++e)
        for (const int node : ownNodes(network, e))
            m_atNode[std::size_t(node)].push_back(e);
}

bool TNetworkTrace::conductsEnergy(int equipment) const
{
    return m_network.isInService(equipment)
           && (!m_network.isSwitching(equipment) || m_network.position(equipment) != TSwitchPosition::Open);
}

// `conductsEnergy` refuses only Open and this accepts only Closed, so any other position passes
// energy but no ground. Equipment that is not galvanic stops a ground as well.
bool TNetworkTrace::conductsGround(int equipment) const
{
    return m_network.isInService(equipment) && m_network.kind(equipment).galvanic
           && (!m_network.isSwitching(equipment) || m_network.position(equipment) == TSwitchPosition::Closed);
}

bool TNetworkTrace::isBusbar(int equipment) const
{
    return m_network.isInService(equipment) && !m_network.isSwitching(equipment)
           && m_network.kind(equipment).galvanic && ownNodes(m_network, equipment).size() == 1;
}

void TNetworkTrace::addBusbars(int node, int except, std::vector<int>& path) const
{
    // The search through the path matters when the centre is itself a conductor with one node: it
    // is in the path before the busbars of its node are added.
    for (const int e : m_atNode[std::size_t(node)])
        if (e != except && isBusbar(e) && std::find(path.begin(), path.end(), e) == path.end())
            path.push_back(e);
}

bool TNetworkTrace::feeds(int equipment) const
{
    return m_network.isInService(equipment) && m_network.isSource(equipment);
}

std::vector<char> TNetworkTrace::reach(int equipment, const Passes& passes) const
{
    std::vector<char> reached(m_atNode.size());
    // The walk starts from all nodes of the equipment without asking whether it passes, so an open
    // switch starts on both its sides.
    std::vector<int> pending = ownNodes(m_network, equipment);
    for (const int node : pending)
        reached[std::size_t(node)] = 1;
    while (!pending.empty()) {
        const int node = pending.back();
        pending.pop_back();
        for (const int e : m_atNode[std::size_t(node)]) {
            if (!passes(e))
                continue;
            for (const int next : ownNodes(m_network, e))
                if (!reached[std::size_t(next)]) {
                    // Marking a node before it is queued lets it in only once, which ends the walk
                    // in a looped network.
                    reached[std::size_t(next)] = 1;
                    pending.push_back(next);
                }
        }
    }
    return reached;
}

std::vector<int> TNetworkTrace::touching(const std::vector<char>& reached, const Passes& wanted) const
{
    std::vector<int> found;
    for (int e = 0; e < m_network.equipmentCount(); ++e) {
        const auto& nodes = ownNodes(m_network, e);
        // One reached terminal is enough, so equipment at the edge is found even if the walk did
        // not pass through it. Equipment without a connected node is never found.
        if (wanted(e)
            && std::any_of(nodes.begin(), nodes.end(), [&](int node) { return reached[std::size_t(node)]; }))
            found.push_back(e);
    }
    return found;
}

std::vector<int> TNetworkTrace::pathToSource(int equipment) const
{
    if (feeds(equipment))
        return {equipment};
    // Breadth first, so that the nearest centre is found; each node remembers how it was reached.
    std::vector<std::pair<int, int>> cameFrom(m_atNode.size(), {-1, -1}); ///< Node and equipment.
    std::vector<char> reached(m_atNode.size());
    std::deque<int> pending;
    // These nodes keep -1 in `cameFrom`, which ends the walk back from the centre.
    for (const int node : ownNodes(m_network, equipment)) {
        reached[std::size_t(node)] = 1;
        pending.push_back(node);
    }
    while (!pending.empty()) {
        const int node = pending.front();
        pending.pop_front();
        const auto& here = m_atNode[std::size_t(node)];
        // Nodes leave the queue by the number of pieces of equipment crossed, so the first one
        // with a centre is the nearest.
        const auto centre = std::find_if(here.begin(), here.end(), [this](int e) { return feeds(e); });
        if (centre != here.end()) {
            // From the centre back to the equipment, with the busbars of each node passed.
            std::vector<int> path{*centre};
            addBusbars(node, equipment, path);
            for (int at = node; cameFrom[std::size_t(at)].first >= 0; at = cameFrom[std::size_t(at)].first) {
                path.push_back(cameFrom[std::size_t(at)].second);
                addBusbars(cameFrom[std::size_t(at)].first, equipment, path);
            }
            path.push_back(equipment);
            std::reverse(path.begin(), path.end());
            return path;
        }
        for (const int e : here) {
            if (e == equipment || !conductsEnergy(e))
                continue;
            for (const int next : ownNodes(m_network, e))
                if (!reached[std::size_t(next)]) {
                    reached[std::size_t(next)] = 1;
                    cameFrom[std::size_t(next)] = {node, e};
                    pending.push_back(next);
                }
        }
    }
    return {};
}

std::vector<int> TNetworkTrace::fedEquipment(int equipment) const
{
    const auto live = reach(equipment, [this](int e) { return conductsEnergy(e); });
    // The flood follows conduction, not supply: without this test a dead part would be listed as
    // fed.
    if (touching(live, [this](int e) { return feeds(e); }).empty())
        return {};
    return touching(live, [this](int e) { return conductsEnergy(e); });
}

std::vector<int> TNetworkTrace::closedLoops(int equipment) const
{
    const auto part = reach(equipment, [this](int e) { return conductsEnergy(e); });
    const auto members = touching(part, [this](int e) { return conductsEnergy(e); });
    // Nodes, then equipment, then the ground behind every power centre.
    const int nodes = int(m_atNode.size());
    // With 10 nodes and 3 members, the members are vertices 10 to 12 and the ground is 13.
    const int ground = nodes + int(members.size());
    TBridges graph(ground + 1);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const int vertex = nodes + int(i);
        // The nodes must be distinct: two links to one node would make a cycle of equipment that
        // has both terminals there.
        for (const int node : ownNodes(m_network, members[i]))
            graph.link(vertex, node);
        // A single centre's link to the ground is a bridge and changes nothing; with a second
        // centre the way between them closes through the ground.
        if (feeds(members[i]))
            graph.link(vertex, ground);
    }
    graph.find();
    std::vector<char> looped(std::size_t(m_network.equipmentCount()));
    for (std::size_t i = 0; i < members.size(); ++i)
        if (graph.onCycle(nodes + int(i)))
            looped[std::size_t(members[i])] = 1;
    // A busbar hangs off its node and closes no loop itself, but a loop through its node runs along it.
    for (int node = 0; node < nodes; ++node)
        if (graph.onCycle(node))
            for (const int e : m_atNode[std::size_t(node)])
                looped[std::size_t(e)] |= char(isBusbar(e));
    std::vector<int> found;
    // Collecting from the marks lists each equipment once and in order, even a busbar marked in
    // both steps.
    for (int e = 0; e < int(looped.size()); ++e)
        if (looped[std::size_t(e)])
            found.push_back(e);
    return found;
}

std::vector<int> TNetworkTrace::grounds(int equipment) const
{
    // The equipment's own position plays no part at the start, so an open switch answers with the
    // grounds on either side, and a closed grounding switch includes itself.
    const auto grounded = reach(equipment, [this](int e) { return conductsGround(e); });
    return touching(grounded, [this](int e) {
        return m_network.isInService(e) && m_network.kind(e).grounding
               && m_network.position(e) == TSwitchPosition::Closed;
    });
}

std::vector<int> TNetworkTrace::sources(int equipment) const
{
    // A connected power centre in service is among its own sources.
    const auto live = reach(equipment, [this](int e) { return conductsEnergy(e); });
    return touching(live, [this](int e) { return feeds(e); });
}

std::vector<int> TNetworkTrace::switchOffContour(int equipment) const
{
    // Whatever no switch separates from the equipment goes off with it.
    const auto zone =
        reach(equipment, [this](int e) { return m_network.isInService(e) && !m_network.isSwitching(e); });
    // For a line between two switches both are listed, whatever their positions. Asked about a
    // switch, the zone covers both its sides and the switch itself is left out. Grounding switches
    // stop the walk too but are not part of the answer.
    return touching(zone, [this, equipment](int e) {
        return e != equipment && m_network.isInService(e) && m_network.isSwitching(e)
               && !m_network.kind(e).grounding;
    });
}
