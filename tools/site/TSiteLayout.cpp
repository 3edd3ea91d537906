#include "site/TSiteLayout.h"

#include "scheme/document/TSchSymbolCatalog.h"
#include "site/TSiteColumns.h"
#include "site/TSiteItems.h"

#include <algorithm>
#include <queue>

namespace {

using Item = TSiteDrawing::Item;

constexpr double margin = TSiteColumns::margin;
constexpr double nodeMargin = TSiteColumns::nodeMargin;
constexpr double lineWidth = TSiteColumns::lineWidth;
constexpr double rowSpacing = 12; ///< between two conductors of one row

/// One conductor for a whole node, from `stops`: where its equipment meets it, on the row `y` or above
/// it at the end of a riser. It ends at its outermost stops so that no end is left loose; a riser in
/// between is drawn up and back along itself.
QVector<QPointF> conductorThrough(QVector<QPointF> stops, double y, double left, double right)
{
    std::sort(stops.begin(), stops.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    // A node that joins one terminal or none has a loose end for each terminal missing.
    if (stops.isEmpty())
        return {{left - nodeMargin, y}, {right + nodeMargin, y}};
    if (stops.size() == 1)
        return stops[0].y() != y ? QVector<QPointF>{stops[0], {stops[0].x(), y}}
                                 : QVector<QPointF>{stops[0], stops[0] + QPointF(nodeMargin, 0)};
    QVector<QPointF> points;
    for (int i = 0; i < stops.size(); ++i) {
        const QPointF& stop = stops[i];
        const bool riser = stop.y() != y;
        if (i == 0) {
            if (riser)
                points << stop;
            points << QPointF(stop.x(), y);
        } else if (i == stops.size() - 1) {
            points << QPointF(stop.x(), y);
            if (riser)
                points << stop;
        } else if (riser) {
            points << QPointF(stop.x(), y) << stop << QPointF(stop.x(), y);
        }
    }
    return points;
}

/// The layered layout: the columns of `TSiteColumns`, then the rows of each band's nodes, then the items.
class TBandLayout
{
public:
    explicit TBandLayout(const TSitePlan& plan)
        : m_plan(plan), m_graph(plan), m_columns(m_graph), m_row(m_graph.kV.size()),
          m_stops(m_graph.kV.size())
    {}

    TSiteDrawing run()
    {
        placeNodesInRows();
        return picture();
    }

private:
    const TSchSymbolInfo& symbol(int e) const { return *m_graph.symbols[e]; }
    const QString& name(int e) const { return m_graph.equipment[e].source->name; }
    double kV(int n) const { return m_graph.kV[n]; }
    const TSiteColumns::Node& node(int n) const { return m_columns.nodes()[n]; }

    double left(int n) const
    {
        const double conductor = node(n).left - nodeMargin;
        return m_graph.bus[n] >= 0 ? std::min(node(n).captionLeft, conductor) : conductor;
    }

    /// Each voltage takes rows of its own; within it a conductor goes to the row that has been free
    /// the longest, which uses as few rows as the overlaps allow.
    void placeNodesInRows()
    {
        std::vector<int> order(m_graph.kV.size());
        for (int i = 0; i < int(order.size()); ++i)
            order[i] = i;
        auto lane = [this](int n) { return std::make_pair(node(n).band, node(n).lane); };
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return lane(a) != lane(b) ? lane(a) < lane(b) : left(a) < left(b);
        });
        using Free = std::pair<double, int>; // where a row is free from, and the row
        std::priority_queue<Free, std::vector<Free>, std::greater<>> free;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const int n = order[i];
            if (i > 0 && lane(n) != lane(order[i - 1]))
                free = {};
            int row = m_rows;
            if (!free.empty() && free.top().first <= left(n)) {
                row = free.top().second;
                free.pop();
            } else {
                ++m_rows;
            }
            m_row[n] = row;
            free.push({node(n).right + nodeMargin + rowSpacing, row});
        }

        // Two nodes of one voltage that an equipment joins share its column, so never a row: it
        // hangs from the upper one.
        for (int e = 0; e < int(m_graph.equipment.size()); ++e) {
            const auto& nodes = m_graph.nodes[e];
            auto& placed = m_columns.columns()[e];
            if (nodes.size() == 2 && kV(nodes[0]) == kV(nodes[1]))
                placed.anchor = m_row[nodes[1]] < m_row[nodes[0]] ? 1 : 0;
            placed.rotation = placed.anchor == 0 ? 0 : 180;
        }

        double tallest = 0;
        for (int e = 0; e < int(m_graph.equipment.size()); ++e)
            tallest = std::max({tallest, m_graph.isLine(e) ? 0.0 : symbol(e).size.height(),
                                TSiteItems::labelsSize(m_graph.equipment[e]).height()});
        m_rowGap = tallest + 50;
    }

    double rowY(int row) const { return margin + row * m_rowGap; }
    double nodeY(int n) const { return rowY(m_row[n]); }

    TSiteDrawing picture()
    {
        TSiteDrawing drawing;
        drawing.caption = m_plan.network().name;
        std::vector<Item> equipment;
        for (int e = 0; e < int(m_graph.equipment.size()); ++e)
            if (!m_graph.isBus(e))
                drawEquipment(e, equipment);
        for (int n = 0; n < int(m_graph.kV.size()); ++n)
            drawNode(n, drawing.items);
        drawing.items.insert(drawing.items.end(), equipment.begin(), equipment.end());
        drawing.size = QSizeF(m_columns.width(), rowY(m_rows) + margin);
        return drawing;
    }

    void drawNode(int n, std::vector<Item>& items)
    {
        const auto& node = this->node(n);
        const double y = nodeY(n);
        const int bus = m_graph.bus[n];
        const Item item = m_items.node(n + 1, kV(n), conductorThrough(m_stops[n], y, node.left, node.right),
                                       bus >= 0 ? &m_graph.equipment[bus] : nullptr);
        items.push_back(item);
        if (bus >= 0) {
            // In a column of its own: the name just above the conductor, the values below it.
            const QString& text = name(bus);
            items.push_back(m_items.caption(text,
                                            QPointF(node.captionLeft + TSiteItems::textWidth(text) / 2,
                                                    y - 2 - TSiteItems::captionHeight / 2),
                                            item.id));
            m_items.values(m_graph.equipment[bus], {node.captionLeft, y + 4}, items);
        }
    }

    void drawEquipment(int e, std::vector<Item>& items)
    {
        const auto& placed = m_columns.columns()[e];
        const auto& nodes = m_graph.nodes[e];
        const double top = nodeY(nodes[placed.anchor]);
        Item item = m_items.equipment(m_graph.equipment[e], m_graph.numbers(e));
        double labelsLeft = 0;
        if (m_graph.isLine(e)) {
            for (const int n : nodes) {
                item.points << QPointF(placed.x, nodeY(n));
                m_stops[n] << item.points.back();
            }
            const double bottom = std::max(item.points.front().y(), item.points.back().y());
            item.pos = QPointF(placed.x, (top + bottom) / 2);
            item.size = QSizeF(0, bottom - top);
            labelsLeft = placed.x + lineWidth / 2 + TSiteItems::captionGap;
        } else {
            item.pos = QPointF(placed.x, top + item.size.height() / 2);
            item.rotation = placed.rotation;
            for (int t = 0; t < int(nodes.size()); ++t)
                m_stops[nodes[t]] << TSiteGraph::terminalOf(symbol(e), item.pos, item.rotation, t);
            labelsLeft = placed.x + item.size.width() / 2 + TSiteItems::captionGap;
        }
        items.push_back(item);
        m_items.labels(item, m_graph.equipment[e], {labelsLeft, top + 4}, items);
    }

    const TSitePlan& m_plan;
    const TSiteGraph m_graph;
    TSiteColumns m_columns;
    TSiteItems m_items;
    std::vector<int> m_row;                ///< of each node
    std::vector<QVector<QPointF>> m_stops; ///< of each node: where its equipment meets it
    int m_rows = 0;
    double m_rowGap = 100;
};

} // namespace

TSiteDrawing SiteLayout::draw(const TSitePlan& plan)
{
    const auto& equipment = plan.equipment();
    const bool placed = !equipment.empty()
                        && std::all_of(equipment.begin(), equipment.end(),
                                       [](const auto& e) { return e.source->x && e.source->y; });
    return placed ? SiteLayout::drawInPlace(plan) : TBandLayout(plan).run();
}
