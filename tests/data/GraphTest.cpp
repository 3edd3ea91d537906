/*
 * Tests a graph of nodes found by id and joined by undirected links: appending, deleting, copying,
 * and picking out the connected parts that hold given seeds. graphOf builds a graph from plain
 * pairs, while nodeIds and linksOf read one back, so results compare with literals. Most tests
 * start from fixtureLinks, which has two separate parts, and some add node 20 as a part of its
 * own.
 */
#include "data/Graph.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

namespace {

// Lets GraphPtr release the graph through GraphDelete, also when a failed ASSERT leaves a test
// early.
struct GraphDeleter {
    void operator()(Graph* graph) const { GraphDelete(graph); }
};
using GraphPtr = std::unique_ptr<Graph, GraphDeleter>;

using Links = std::set<std::pair<quint32, quint32>>;

// Appending an id that is already there returns the existing node, so an end shared by several
// pairs is made once. The set is sorted, so fixtureLinks gives the node order 1, 2, 3, 4, 10, 11,
// and the lone nodes follow.
GraphPtr graphOf(const Links& links, std::initializer_list<quint32> loneNodes = {})
{
    GraphPtr graph(GraphNew(0));
    for (const auto& [a, b] : links) {
        // This pointer is held across the next append, which relies on nodes keeping their
        // addresses.
        GraphNode* first = GraphAppendNode(graph.get(), a);
        GraphAppendLink(graph.get(), first, GraphAppendNode(graph.get(), b));
    }
    for (const quint32 id : loneNodes)
        GraphAppendNode(graph.get(), id);
    return graph;
}

std::vector<quint32> nodeIds(const Graph* graph)
{
    std::vector<quint32> ids;
    for (const GraphNode* node = GraphNodeFirst(graph); node; node = GraphNodeNext(node))
        ids.push_back(node->id);
    return ids;
}

/// Every link once, the smaller id first; a link known to one end only shows as a missing pair.
Links linksOf(const Graph* graph)
{
    Links links;
    for (const GraphNode* node = GraphNodeFirst(graph); node; node = GraphNodeNext(node)) {
        for (const GraphNode* other : node->links) {
            // A link must be listed at both of its ends, so the neighbour has to name this node
            // too.
            EXPECT_NE(std::find(other->links.begin(), other->links.end(), node), other->links.end());
            // The same link is met once from each end. Ordering the ids turns 3-1 and 1-3 into one
            // pair, which the set keeps once.
            links.insert(std::minmax(node->id, other->id));
        }
    }
    return links;
}

// A triangle with a tail, a separate pair and a node on its own.
const Links fixtureLinks = {{1, 2}, {2, 3}, {1, 3}, {3, 4}, {10, 11}};
// What a walk from any of the nodes 1 to 4 must reach; 10 and 11 lie outside it.
const Links firstPart = {{1, 2}, {2, 3}, {1, 3}, {3, 4}};

} // namespace

TEST(Graph, NodesAreFoundByIdAndWalkedInTheOrderAppended)
{
    GraphPtr graph(GraphNew(0));
    GraphNode* node = GraphAppendNode(graph.get(), 7);
    node->word = 3;
    // The ids are far apart and out of order, so neither the count nor the walk may depend on
    // their size.
    GraphAppendNode(graph.get(), 0x20000005);
    GraphAppendNode(graph.get(), 1);

    // A repeated append gives back the node with its word intact, and the count below stays at 3.
    EXPECT_EQ(GraphAppendNode(graph.get(), 7), node);
    EXPECT_EQ(GraphAppendNode(graph.get(), 7)->word, 3u);
    EXPECT_EQ(GraphFindNode(graph.get(), 0x20000005)->id, 0x20000005u);
    EXPECT_EQ(GraphFindNode(graph.get(), 2), nullptr);
    EXPECT_EQ(GraphNodeCount(graph.get()), 3);
    EXPECT_EQ(nodeIds(graph.get()), (std::vector<quint32>{7, 0x20000005, 1}));

    GraphClear(graph.get());
    EXPECT_EQ(GraphNodeCount(graph.get()), 0);
    EXPECT_EQ(GraphNodeFirst(graph.get()), nullptr);
}

TEST(Graph, LinksAreUndirectedAndNeverDoubled)
{
    GraphPtr graph(GraphNew(0));
    GraphNode* a = GraphAppendNode(graph.get(), 1);
    GraphNode* b = GraphAppendNode(graph.get(), 2);
    GraphAppendLink(graph.get(), a, b);
    GraphAppendLink(graph.get(), b, a);
    // A link from a node to itself adds nothing: the list of a still holds b alone.
    GraphAppendLink(graph.get(), a, a);

    EXPECT_EQ(a->links, std::vector<GraphNode*>{b});
    EXPECT_EQ(b->links, std::vector<GraphNode*>{a});
}

TEST(Graph, DeletingANodeTakesItsLinksAndKeepsTheWalk)
{
    GraphPtr graph = graphOf(fixtureLinks, {20});

    // Node 3 takes the links 1-3, 2-3 and 3-4 with it, which leaves 4 in the graph without links.
    // Deleting it again, or deleting the unknown 99, reports false.
    EXPECT_TRUE(GraphDeleteNode(graph.get(), 3));
    EXPECT_FALSE(GraphDeleteNode(graph.get(), 3));
    EXPECT_FALSE(GraphDeleteNode(graph.get(), 99));
    EXPECT_EQ(nodeIds(graph.get()), (std::vector<quint32>{1, 2, 4, 10, 11, 20}));
    EXPECT_EQ(linksOf(graph.get()), (Links{{1, 2}, {10, 11}}));

    EXPECT_TRUE(GraphDeleteNode(graph.get(), 1));
    EXPECT_TRUE(GraphDeleteNode(graph.get(), 20));
    EXPECT_EQ(nodeIds(graph.get()), (std::vector<quint32>{2, 4, 10, 11}));
    GraphNode* kept = GraphFindNode(graph.get(), 2);
    GraphNode* fresh = GraphAppendNode(graph.get(), 30);
    EXPECT_EQ(nodeIds(graph.get()).back(), 30u);
    // The room of a deleted node comes back new, and the others stay where they were.
    EXPECT_EQ(fresh->word, 0u);
    EXPECT_TRUE(fresh->links.empty());
    GraphAppendLink(graph.get(), fresh, GraphAppendNode(graph.get(), 31));
    // The pointer to node 2 was taken before two appends and this reservation, and must still be
    // valid after them.
    GraphReserve(graph.get(), 1000);
    EXPECT_EQ(GraphFindNode(graph.get(), 2), kept);
    EXPECT_EQ(linksOf(graph.get()), (Links{{10, 11}, {30, 31}}));
    EXPECT_EQ(nodeIds(graph.get()), (std::vector<quint32>{2, 4, 10, 11, 30, 31}));
}

TEST(Graph, ACopyIsIndependentAndKeepsTheWords)
{
    GraphPtr graph = graphOf(fixtureLinks);
    GraphFindNode(graph.get(), 4)->word = 0x30;
    GraphPtr copy(GraphCopy(graph.get()));
    // Deleting from the source after the copy was made shows that nothing is shared: otherwise the
    // copy would lose the three links of node 3.
    GraphDeleteNode(graph.get(), 3);

    EXPECT_EQ(linksOf(copy.get()), fixtureLinks);
    EXPECT_EQ(GraphFindNode(copy.get(), 4)->word, 0x30u);
    EXPECT_NE(GraphFindNode(copy.get(), 4), GraphFindNode(graph.get(), 4));
}

TEST(Graph, XorTakesTheWholePartsThatHoldASeed)
{
    GraphPtr graph = graphOf(fixtureLinks, {20});
    // The seed graphs are built with fresh nodes whose word is 0, so finding 0x10 in the result
    // proves that words come from the walked graph, even when 2 itself is the seed.
    GraphFindNode(graph.get(), 2)->word = 0x10;

    struct Case {
        const char* name;
        std::initializer_list<quint32> seeds;
        Links links;
        int nodeCount;
    };
    const Case cases[] = {
        {"a seed inside the triangle", {2}, firstPart, 4},
        {"a seed on the tail", {4}, firstPart, 4},
        {"two seeds of one part", {4, 1}, firstPart, 4},
        {"seeds in two parts", {11, 3}, {{1, 2}, {2, 3}, {1, 3}, {3, 4}, {10, 11}}, 6},
        {"a lone node", {20}, {}, 1},
        {"a seed that the graph lacks", {99}, {}, 0},
        {"no seeds", {}, {}, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Seeds are passed as a graph of nodes without links; the links of the result come from
        // the second graph.
        GraphPtr seeds = graphOf({}, test.seeds);
        GraphPtr part(GraphXor(seeds.get(), graph.get()));
        EXPECT_EQ(linksOf(part.get()), test.links);
        EXPECT_EQ(GraphNodeCount(part.get()), test.nodeCount);
        // Parts without node 2, such as the lone node 20, give null here and skip the check.
        if (const GraphNode* node = GraphFindNode(part.get(), 2)) {
            EXPECT_EQ(node->word, 0x10u);
        }
    }
    EXPECT_EQ(linksOf(graph.get()), fixtureLinks);
}

TEST(Graph, XorSelCallsBackForEveryNodeReachedAndMayChangeTheWalkedGraph)
{
    GraphPtr graph = graphOf(fixtureLinks);
    GraphPtr seeds = graphOf({}, {4});
    // Removes each node from the walked graph as soon as it is reported. The graph itself travels
    // as the context, and the result is 1 when the node was still there.
    const auto deleteNode = [](unsigned int unused, unsigned int id, void* context) {
        EXPECT_EQ(unused, 0u);
        return int(GraphDeleteNode(static_cast<Graph*>(context), id));
    };

    GraphPtr part(GraphXorSel(seeds.get(), graph.get(), deleteNode, graph.get()));

    EXPECT_EQ(nodeIds(graph.get()), (std::vector<quint32>{10, 11}));
    // The result still has all four links although their nodes were deleted during the walk, so a
    // link must be recorded before the deletion of its ends can lose it.
    EXPECT_EQ(linksOf(part.get()), firstPart);
    EXPECT_EQ(nodeIds(part.get()).front(), 4u);
}

TEST(Graph, AWalkGivesThePartsThatHoldASeedAndMarksOnlyThemUntilTheNext)
{
    GraphPtr graph = graphOf(fixtureLinks, {20});
    const auto idsOf = [](const std::vector<GraphNode*>& nodes) {
        std::set<quint32> ids;
        for (const GraphNode* node : nodes)
            ids.insert(node->id);
        return ids;
    };
    const auto walkedIds = [&] {
        std::set<quint32> ids;
        for (const GraphNode* node = GraphNodeFirst(graph.get()); node; node = GraphNodeNext(node))
            if (GraphWalked(graph.get(), node))
                ids.insert(node->id);
        return ids;
    };
    EXPECT_TRUE(walkedIds().empty());

    // 4 and 3 lie in one part, 11 in another, and 99 is in none and is passed over. That makes 4 +
    // 2 = 6 nodes, none of them twice, starting with the first seed.
    const quint32 twoParts[] = {4, 99, 11, 3};
    const auto walked = GraphWalk(graph.get(), twoParts);
    // Asserted rather than expected, because front() on an empty vector is undefined.
    ASSERT_EQ(walked.size(), 6u);
    EXPECT_EQ(walked.front()->id, 4u);
    EXPECT_EQ(idsOf(walked), (std::set<quint32>{1, 2, 3, 4, 10, 11}));
    EXPECT_EQ(walkedIds(), idsOf(walked));

    const quint32 lone[] = {20};
    // A new walk replaces the marks of the last one: only 20 is marked now, not the six from
    // before.
    EXPECT_EQ(idsOf(GraphWalk(graph.get(), lone)), (std::set<quint32>{20}));
    EXPECT_EQ(walkedIds(), (std::set<quint32>{20}));
    // Even a walk without seeds counts as the next walk and clears the marks.
    EXPECT_TRUE(GraphWalk(graph.get(), {}).empty());
    EXPECT_TRUE(walkedIds().empty());
    EXPECT_EQ(linksOf(graph.get()), fixtureLinks);
}
