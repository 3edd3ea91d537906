#pragma once

#include <QtGlobal>

#include <span>
#include <vector>

/// A node of a `Graph`: an id, a word free for the caller, and the nodes it is linked with. It keeps its
/// address until it is deleted; everything but the word is the graph's to change.
struct GraphNode {
    quint32 id = 0;
    quint32 word = 0;
    std::vector<GraphNode*> links; ///< The node at the other end of each link, in the order linked.
    GraphNode* next = nullptr;     ///< The walk order, which is the order of appending.
    GraphNode* previous = nullptr;
    quint32 walk = 0; ///< The last walk that reached it.
};

/// An undirected graph of nodes named by 32-bit ids, with at most one link between two nodes. Callers hold
/// one from `GraphNew` to `GraphDelete`.
struct Graph;

/// `option` is reserved and must be 0.
Graph* GraphNew(int option = 0);
void GraphDelete(Graph* graph);
void GraphClear(Graph* graph);
/// A new graph with the same nodes, words and links.
Graph* GraphCopy(const Graph* graph);

/// The node with this id, appended when the graph has none.
GraphNode* GraphAppendNode(Graph* graph, quint32 id);
/// Makes room for so many nodes in all, so that appending them finds each at once.
void GraphReserve(Graph* graph, int nodes);
/// Links two nodes of the graph; a link that exists, or a node linked to itself, is left as it is.
void GraphAppendLink(Graph* graph, GraphNode* first, GraphNode* second);
/// Deletes the node and its links; false when the graph has no such node.
bool GraphDeleteNode(Graph* graph, quint32 id);

GraphNode* GraphFindNode(const Graph* graph, quint32 id); ///< Null when absent.
GraphNode* GraphNodeFirst(const Graph* graph);            ///< Null for an empty graph.
GraphNode* GraphNodeNext(const GraphNode* node);          ///< Null after the last.
int GraphNodeCount(const Graph* graph);

/// A new graph of the parts of `graph` that hold a node whose id is in `seeds`: their nodes, words and
/// links. The work is linear in the size of those parts.
Graph* GraphXor(const Graph* seeds, const Graph* graph);

/// Called with 0, the id of a node and the context; the answer is not used.
using GraphNodeCallback = int (*)(unsigned int unused, unsigned int nodeId, void* context);

/// As `GraphXor`, and then calls `callback` for every node of the result in the order walked, so that the
/// callback may change any graph, the walked one too.
Graph* GraphXorSel(const Graph* seeds, const Graph* graph, GraphNodeCallback callback, void* context);

/// The nodes of the parts of `graph` that hold a node with one of these ids, in the order walked,
/// breadth first. Nothing is copied: the walk only marks the nodes it reaches, so that `GraphWalked` tells
/// whether the graph's latest walk reached a node. Linear in the size of those parts.
std::vector<GraphNode*> GraphWalk(Graph* graph, std::span<const quint32> seeds);
bool GraphWalked(const Graph* graph, const GraphNode* node);
