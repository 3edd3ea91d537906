#pragma once

#include "site/TSitePlan.h"

#include <QPointF>
#include <QVector>

#include <vector>

struct TSchSymbolInfo;

/// The network as the layouts see it: nodes by index in file order, the equipment that goes into the
/// site, which terminal of which equipment meets each node, and the symbol each equipment is drawn with.
struct TSiteGraph {
    struct Attachment {
        int equipment;
        int terminal;
    };

    explicit TSiteGraph(const TSitePlan& plan);

    bool isBus(int e) const;
    bool isLine(int e) const;
    /// The nodes of an equipment as a drawing counts them, from 1.
    QVector<int> numbers(int e) const;
    /// Where terminal `t` of a symbol at `pos` lies, turned by 0 or 180 degrees.
    static QPointF terminalOf(const TSchSymbolInfo& symbol, QPointF pos, int rotation, int t);

    const std::vector<TSitePlan::Equipment>& equipment;
    std::vector<double> kV;
    std::vector<std::vector<Attachment>> attached; ///< by node
    std::vector<int> bus;                          ///< the busbar section a node's conductor draws, or -1
    std::vector<std::vector<int>> nodes;           ///< by equipment, in terminal order
    std::vector<const TSchSymbolInfo*> symbols;
};
