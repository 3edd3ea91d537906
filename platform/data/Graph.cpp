#include "data/Graph.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <unordered_map>

/// Owns the nodes, found by id, and keeps them in a list in the order appended, so that walks and
/// deletions are cheap. The nodes lie in blocks rather than one allocation each: a scheme's topology
/// appends some hundred thousand of them at once.
struct Graph {
    std::unordered_map<quint32, GraphNode*> nodes;
    std::deque<GraphNode> pool;
    std::vector<GraphNode*> unused; ///< Deleted nodes of the pool, for the next ones appended.
    GraphNode* first = nullptr;
    GraphNode* last = nullptr;
    quint32 walks = 0; ///< The number of the latest walk.
};

namespace {

void unlink(GraphNode* node, GraphNode* other)
{
    auto& links = other->links;
    links.erase(std::find(links.begin(), links.end(), node));
}

/// The part of `graph` reached from the seeds, walked breadth first. A link is copied when the walk
/// stands at the first of its two ends, so that each one is copied once and without a search.
std::unique_ptr<Graph> reachedPart(const Graph* seeds, const Graph* graph, std::vector<quint32>* walked)
{
    struct Reached {
        GraphNode* copy;
        bool walked;
    };
    auto part = std::make_unique<Graph>();
    if (!seeds || !graph)
        return part;
    std::unordered_map<const GraphNode*, Reached> reached;
    std::vector<const GraphNode*> queue;
    const auto reach = [&](const GraphNode* node) -> Reached& {
        const auto [at, isNew] = reached.try_emplace(node, Reached{nullptr, false});
        if (isNew) {
            at->second.copy = GraphAppendNode(part.get(), node->id);
            at->second.copy->word = node->word;
            queue.push_back(node);
        }
        return at->second;
    };
    for (const GraphNode* seed = seeds->first; seed; seed = seed->next) {
        if (const GraphNode* node = GraphFindNode(graph, seed->id))
            reach(node);
    }
    // The queue grows while it is walked, so it is walked by index.
    for (size_t index = 0; index < queue.size(); ++index) {
        const GraphNode* node = queue[index];
        Reached& here = reached.at(node);
        here.walked = true;
        for (const GraphNode* other : node->links) {
            const Reached& there = reach(other);
            if (!there.walked) {
                here.copy->links.push_back(there.copy);
                there.copy->links.push_back(here.copy);
            }
        }
        if (walked)
            walked->push_back(node->id);
    }
    return part;
}

} // namespace

Graph* GraphNew(int /*option*/)
{
    return new Graph;
}

void GraphDelete(Graph* graph)
{
    delete graph;
}

void GraphClear(Graph* graph)
{
    if (!graph)
        return;
    graph->nodes.clear();
    graph->pool.clear();
    graph->unused.clear();
    graph->first = graph->last = nullptr;
}

Graph* GraphCopy(const Graph* graph)
{
    auto copy = std::make_unique<Graph>();
    if (!graph)
        return copy.release();
    for (const GraphNode* node = graph->first; node; node = node->next)
        GraphAppendNode(copy.get(), node->id)->word = node->word;
    for (const GraphNode* node = graph->first; node; node = node->next) {
        GraphNode* from = copy->nodes.at(node->id);
        for (const GraphNode* other : node->links)
            from->links.push_back(copy->nodes.at(other->id));
    }
    return copy.release();
}

GraphNode* GraphAppendNode(Graph* graph, quint32 id)
{
    if (!graph)
        return nullptr;
    auto& slot = graph->nodes[id];
    if (slot)
        return slot;
    if (graph->unused.empty()) {
        slot = &graph->pool.emplace_back();
    } else {
        slot = graph->unused.back();
        graph->unused.pop_back();
        *slot = GraphNode();
    }
    GraphNode* node = slot;
    node->id = id;
    node->previous = graph->last;
    (graph->last ? graph->last->next : graph->first) = node;
    graph->last = node;
    return node;
}

void GraphReserve(Graph* graph, int nodes)
{
    if (graph && nodes > 0)
        graph->nodes.reserve(std::size_t(nodes));
}

void GraphAppendLink(Graph* graph, GraphNode* first, GraphNode* second)
{
    if (!graph || !first || !second || first == second)
        return;
    if (std::find(first->links.begin(), first->links.end(), second) != first->links.end())
        return;
    first->links.push_back(second);
    second->links.push_back(first);
}

bool GraphDeleteNode(Graph* graph, quint32 id)
{
    if (!graph)
        return false;
    const auto at = graph->nodes.find(id);
    if (at == graph->nodes.end())
        return false;
    GraphNode* node = at->second;
    for (GraphNode* other : node->links)
        unlink(node, other);
    (node->previous ? node->previous->next : graph->first) = node->next;
    (node->next ? node->next->previous : graph->last) = node->previous;
    graph->nodes.erase(at);
    node->links = {};
    graph->unused.push_back(node);
    return true;
}

GraphNode* GraphFindNode(const Graph* graph, quint32 id)
{
    if (!graph)
        return nullptr;
    const auto at = graph->nodes.find(id);
    return at == graph->nodes.end() ? nullptr : at->second;
}

GraphNode* GraphNodeFirst(const Graph* graph)
{
    return graph ? graph->first : nullptr;
}

GraphNode* GraphNodeNext(const GraphNode* node)
{
    return node ? node->next : nullptr;
}

int GraphNodeCount(const Graph* graph)
{
    return graph ? int(graph->nodes.size()) : 0;
}

Graph* GraphXor(const Graph* seeds, const Graph* graph)
{
    return reachedPart(seeds, graph, nullptr).release();
}

Graph* GraphXorSel(const Graph* seeds, const Graph* graph, GraphNodeCallback callback, void* context)
{
    std::vector<quint32> walked;
    auto part = reachedPart(seeds, graph, &walked);
    if (callback) {
        for (const quint32 id : walked)
            callback(0, id, context);
    }
    return part.release();
}

std::vector<GraphNode*> GraphWalk(Graph* graph, std::span<const quint32> seeds)
{
    std::vector<GraphNode*> walked;
    if (!graph)
        return walked;
    if (++graph->walks == 0) {
        // The count has come round: no mark may pass for one of this walk.
        for (GraphNode* node = graph->first; node; node = node->next)
            node->walk = 0;
        graph->walks = 1;
    }
    const quint32 walk = graph->walks;
    const auto reach = [&](GraphNode* node) {
        if (node->walk != walk) {
            node->walk = walk;
            walked.push_back(node);
        }
    };
    for (const quint32 id : seeds)
        if (GraphNode* node = GraphFindNode(graph, id))
            reach(node);
    // The list grows while it is walked, so it is walked by index.
    for (std::size_t index = 0; index < walked.size(); ++index)
        for (GraphNode* other : walked[index]->links)
            reach(other);
    return walked;
}

bool GraphWalked(const Graph* graph, const GraphNode* node)
{
    return graph && node && graph->walks != 0 && node->walk == graph->walks;
}
