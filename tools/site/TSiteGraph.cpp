/*
 * Turns a plan into index-based tables that link nodes and equipment in both directions, so that
 * the layouts can walk the network without looking up ids.
 */
#include "site/TSiteGraph.h"

#include "scheme/document/TSchSymbolCatalog.h"
#include "site/TSiteItems.h"

#include <QHash>

// Keeps a reference to the plan's equipment, so the plan must outlive the graph.
TSiteGraph::TSiteGraph(const TSitePlan& plan) : equipment(plan.equipment())
{
    const auto& networkNodes = plan.network().nodes;
    QHash<QString, int> index;
    for (int i = 0; i < int(networkNodes.size()); ++i) {
        index.insert(networkNodes[i].id, i);
        kV.push_back(networkNodes[i].kV);
    }
    attached.resize(networkNodes.size());
    bus.assign(networkNodes.size(), -1);
    nodes.resize(equipment.size());
    symbols.resize(equipment.size());
    for (int e = 0; e < int(equipment.size()); ++e) {
        // Set before the terminals are walked, because isBus reads it.
        symbols[e] = &TSiteItems::symbolOf(equipment[e]);
        for (int t = 0; t < equipment[e].source->nodes.size(); ++t) {
            const int n = index.value(equipment[e].source->nodes[t]);
            nodes[e].push_back(n);
            attached[n].push_back({e, t});
            // The first busbar section met keeps the node; later ones are still attached to it.
            if (isBus(e) && bus[n] < 0)
                bus[n] = e;
        }
    }
}

bool TSiteGraph::isBus(int e) const
{
    return symbols[e]->conductor == TSchConductor::Node;
}

bool TSiteGraph::isLine(int e) const
{
    return symbols[e]->conductor == TSchConductor::Ends;
}

QVector<int> TSiteGraph::numbers(int e) const
{
    QVector<int> numbers;
    for (const int n : nodes[e])
        numbers << n + 1;
    return numbers;
}

QPointF TSiteGraph::terminalOf(const TSchSymbolInfo& symbol, QPointF pos, int rotation, int t)
{
    const QPointF offset = symbol.terminals.value(t);
    // A half turn negates the offset: (0, -20) becomes (0, 20).
    return pos + (rotation == 180 ? -offset : offset);
}
