#pragma once

#include "site/TSiteGraph.h"

#include <vector>

/// The columns of the layered layout: the x of every equipment and the terminal that hangs from its
/// node, the band and lane of every node and how far along it reaches. Each voltage is a band, from the
/// highest down, walked depth first; a lower voltage starts under the transformer that feeds it.
class TSiteColumns
{
public:
    static constexpr double margin = 40;
    static constexpr double nodeMargin = 10;
    static constexpr double lineWidth = 10;
    /// Wider than this a band wraps into lanes, well within what a page may be.
    static constexpr double maxWidth = 100000;

    struct Node {
        double left = 0, right = 0; ///< the outermost terminals that meet it
        bool hasExtent = false;
        double captionLeft = 0; ///< of a busbar's name
        int band = 0;           ///< its voltage, counted from the highest
        int lane = 0;           ///< of its band, counted from the top
        int group = -1;         ///< the nodes that its voltage joins to it
    };
    struct Column {
        double x = 0;   ///< the centre of the symbol
        int anchor = 0; ///< the terminal that hangs from its node
        int rotation = 0;
        bool visited = false;
    };

    explicit TSiteColumns(const TSiteGraph& graph);

    const std::vector<Node>& nodes() const { return m_nodes; }
    std::vector<Column>& columns() { return m_columns; }
    double width() const { return m_width; }
    double terminalX(int e, int t) const;

private:
    struct Band {
        std::vector<std::pair<double, int>> seeds; ///< nodes to start from, each with its feed's x
        std::vector<double> risers;                ///< x of the risers that pass down through it
    };

    const TSchSymbolInfo& symbol(int e) const { return *m_graph.symbols[e]; }
    double kV(int n) const { return m_graph.kV[n]; }
    void extend(int n, double x);
    void orderColumns();
    void measureGroups();
    double visitBand(int b, int start, double x, std::vector<bool>& visited);
    double clear(int b, double left, double width) const;
    double symbolWidth(int e) const;
    double columnWidth(int e) const;
    double placeColumn(int e, int b, double left);

    const TSiteGraph& m_graph;
    std::vector<Node> m_nodes;
    std::vector<Column> m_columns;
    std::vector<Band> m_bands;
    std::vector<double> m_groupWidths;
    int m_lane = 0; ///< the lane of the band being laid out
    double m_width = 0;
};
