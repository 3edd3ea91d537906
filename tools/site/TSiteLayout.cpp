#include "site/TSiteLayout.h"

#include "scheme/document/TSchSymbolCatalog.h"
#include "site/TSiteGraph.h"
#include "site/TSiteItems.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <queue>

namespace {

using Item = TSiteDrawing::Item;

constexpr double margin = 40;
constexpr double columnPadding = 16;
constexpr double nodeMargin = 10;
constexpr double rowSpacing = 12; ///< between two conductors of one row
constexpr double emptyNodeWidth = 40;
constexpr double lineWidth = 10;
constexpr double riserClearance = 8;
/// Wider than this a band wraps into lanes, well within what a page may be.
constexpr double maxWidth = 100000;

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

/// The layered layout: columns in depth-first order from the highest voltage, rows by voltage.
class TBandLayout
{
public:
    explicit TBandLayout(const TSitePlan& plan) : m_plan(plan), m_graph(plan)
    {
        m_nodes.resize(m_graph.kV.size());
        m_placed.resize(m_graph.equipment.size());
    }

    TSiteDrawing run()
    {
        orderColumns();
        placeNodesInRows();
        return picture();
    }

private:
    struct Node {
        double left = 0, right = 0;
        bool hasExtent = false;
        double captionLeft = 0; ///< of a busbar's name
        int band = 0;           ///< its voltage, counted from the highest
        int lane = 0;           ///< of its band, counted from the top
        int group = -1;         ///< the nodes that its voltage joins to it
        int row = 0;
        QVector<QPointF> stops;
    };
    struct Band {
        std::vector<std::pair<double, int>> seeds; ///< nodes to start from, each with its feed's x
        std::vector<double> risers;                ///< x of the risers that pass down through it
    };
    struct Placed {
        double x = 0;   ///< the centre of the symbol's column
        int anchor = 0; ///< the terminal that hangs from its node
        int rotation = 0;
        bool visited = false;
    };

    const TSchSymbolInfo& symbol(int e) const { return *m_graph.symbols[e]; }
    const QString& name(int e) const { return m_graph.equipment[e].source->name; }
    double kV(int n) const { return m_graph.kV[n]; }

    void extend(int n, double x)
    {
        auto& node = m_nodes[n];
        node.left = node.hasExtent ? std::min(node.left, x) : x;
        node.right = node.hasExtent ? std::max(node.right, x) : x;
        node.hasExtent = true;
    }

    /// Each voltage in turn, from the highest, depth first through its own nodes. A lower voltage
    /// starts under the transformer that feeds it and may use the x of a higher one, whose equipment
    /// hangs in other rows; only the risers that pass down through it are kept clear.
    void orderColumns()
    {
        std::vector<double> voltages(m_graph.kV.begin(), m_graph.kV.end());
        std::sort(voltages.begin(), voltages.end(), std::greater<>());
        voltages.erase(std::unique(voltages.begin(), voltages.end()), voltages.end());
        for (int n = 0; n < int(m_nodes.size()); ++n)
            m_nodes[n].band = int(std::find(voltages.begin(), voltages.end(), kV(n)) - voltages.begin());
        m_bands.resize(voltages.size());
        for (int n = 0; n < int(m_nodes.size()); ++n)
            m_bands[m_nodes[n].band].seeds.push_back({std::numeric_limits<double>::max(), n});
        measureGroups();
        std::vector<bool> visited(m_nodes.size());
        for (int b = 0; b < int(m_bands.size()); ++b) {
            auto& band = m_bands[b];
            std::stable_sort(band.seeds.begin(), band.seeds.end(),
                             [](const auto& a, const auto& c) { return a.first < c.first; });
            std::sort(band.risers.begin(), band.risers.end());
            // Each group of nodes that its voltage joins stands amid the transformer that feeds it, in
            // the first lane of the band with room there. Lanes keep the scheme within a page's width.
            std::vector<double> lanes;
            for (const auto& [from, start] : band.seeds) {
                if (visited[start])
                    continue;
                const double width = m_groupWidths[m_nodes[start].group];
                const double wanted =
                    from == std::numeric_limits<double>::max() ? margin : std::max(margin, from - width / 2);
                // Where it is wanted when there is room, else wherever its lane has room.
                auto placeIn = [&](int lane) {
                    const double x = std::max(wanted, lanes[lane]);
                    return x + width <= maxWidth ? x : lanes[lane];
                };
                m_lane = 0;
                while (m_lane < int(lanes.size()) && placeIn(m_lane) + width > maxWidth)
                    ++m_lane;
                if (m_lane == int(lanes.size()))
                    lanes.push_back(margin);
                const double x = placeIn(m_lane);
                lanes[m_lane] = visitBand(b, start, x, visited);
                m_width = std::max(m_width, lanes[m_lane] + margin);
            }
        }
    }

    /// The groups of nodes that the equipment of one voltage joins, and the width each will take.
    void measureGroups()
    {
        std::vector<int> stack;
        int groups = 0;
        for (int start = 0; start < int(m_nodes.size()); ++start) {
            if (m_nodes[start].group >= 0)
                continue;
            m_nodes[start].group = groups;
            stack.push_back(start);
            while (!stack.empty()) {
                const int n = stack.back();
                stack.pop_back();
                for (const auto& [e, terminal] : m_graph.attached[n])
                    for (const int other : m_graph.nodes[e])
                        if (m_nodes[other].group < 0 && m_nodes[other].band == m_nodes[n].band) {
                            m_nodes[other].group = groups;
                            stack.push_back(other);
                        }
            }
            ++groups;
        }
        m_groupWidths.assign(groups, 0);
        for (int n = 0; n < int(m_nodes.size()); ++n)
            if (m_graph.attached[n].empty())
                m_groupWidths[m_nodes[n].group] += emptyNodeWidth + columnPadding;
        for (int e = 0; e < int(m_placed.size()); ++e) {
            int top = m_graph.nodes[e].front();
            for (const int n : m_graph.nodes[e])
                if (m_nodes[n].band < m_nodes[top].band)
                    top = n;
            m_groupWidths[m_nodes[top].group] +=
                m_graph.isBus(e)
                    ? TSiteItems::labelsSize(m_graph.equipment[e]).width() + TSiteItems::captionGap
                    : columnWidth(e) + columnPadding;
        }
    }

    /// Depth first: each equipment is followed at once by what stands beyond it, so that a feeder
    /// keeps together and each node between two equipment stays short.
    double visitBand(int b, int start, double x, std::vector<bool>& visited)
    {
        struct Frame {
            int node;
            std::vector<int> equipment; ///< what stands on it alone first, then what leads on
            std::size_t next = 0;
        };
        std::vector<Frame> stack;
        auto enter = [&](int n) {
            visited[n] = true;
            auto& node = m_nodes[n];
            node.lane = m_lane;
            if (m_graph.bus[n] >= 0) {
                const double width = TSiteItems::labelsSize(m_graph.equipment[m_graph.bus[n]]).width()
                                     + TSiteItems::captionGap;
                node.captionLeft = clear(b, x, width);
                x = node.captionLeft + width;
            }
            // Equipment that leads nowhere new stands next to where the node begins, so that the node
            // ends where the way on begins.
            Frame frame{n, {}};
            for (const bool leadsOn : {false, true})
                for (const auto& [e, terminal] : m_graph.attached[n]) {
                    const auto& others = m_graph.nodes[e];
                    const bool on = std::any_of(others.begin(), others.end(), [&](int other) {
                        return !visited[other] && m_nodes[other].band == b;
                    });
                    if (on == leadsOn)
                        frame.equipment.push_back(e);
                }
            stack.push_back(std::move(frame));
        };
        enter(start);
        while (!stack.empty()) {
            const int n = stack.back().node;
            if (stack.back().next == stack.back().equipment.size()) {
                if (!m_nodes[n].hasExtent) {
                    const double left = clear(b, x, emptyNodeWidth);
                    extend(n, left);
                    extend(n, left + emptyNodeWidth);
                    x = left + emptyNodeWidth + columnPadding;
                }
                stack.pop_back();
                continue;
            }
            const int e = stack.back().equipment[stack.back().next++];
            if (m_placed[e].visited || m_graph.isBus(e))
                continue;
            m_placed[e].visited = true;
            x = placeColumn(e, b, x);
            for (const int other : m_graph.nodes[e])
                if (!visited[other] && m_nodes[other].band == b)
                    enter(other);
        }
        return x;
    }

    /// The first x from `left` where a column of `width` passes by every riser of the band.
    double clear(int b, double left, double width) const
    {
        const auto& risers = m_bands[b].risers;
        for (auto r = std::lower_bound(risers.begin(), risers.end(), left - riserClearance);
             r != risers.end() && *r < left + width + riserClearance; ++r)
            left = std::max(left, *r + riserClearance);
        return left;
    }

    double symbolWidth(int e) const { return m_graph.isLine(e) ? lineWidth : symbol(e).size.width(); }
    /// The symbol and its name beside it, without the padding.
    double columnWidth(int e) const
    {
        return symbolWidth(e) + TSiteItems::captionGap + TSiteItems::labelsSize(m_graph.equipment[e]).width();
    }

    double placeColumn(int e, int b, double left)
    {
        auto& placed = m_placed[e];
        const auto& nodes = m_graph.nodes[e];
        const double width = symbolWidth(e);
        left = clear(b, left, columnWidth(e));
        placed.x = left + width / 2;
        // The terminal of the highest voltage hangs from its node; within one voltage the rows decide.
        for (int t = 1; t < int(nodes.size()); ++t)
            if (kV(nodes[t]) > kV(nodes[placed.anchor]))
                placed.anchor = t;
        placed.rotation = placed.anchor == 0 ? 0 : 180;
        for (int t = 0; t < int(nodes.size()); ++t) {
            const int n = nodes[t];
            const double x = terminalX(e, t);
            extend(n, x);
            // A lower voltage starts under its feed, and its columns keep clear of the riser.
            if (m_nodes[n].band == b)
                continue;
            m_bands[m_nodes[n].band].seeds.push_back({x, n});
            for (int below = b + 1; below <= m_nodes[n].band; ++below)
                m_bands[below].risers.push_back(x);
        }
        return left + columnWidth(e) + columnPadding;
    }

    double terminalX(int e, int t) const
    {
        if (m_graph.isLine(e))
            return m_placed[e].x;
        return TSiteGraph::terminalOf(symbol(e), {m_placed[e].x, 0}, m_placed[e].rotation, t).x();
    }

    double left(int n) const
    {
        const double conductor = m_nodes[n].left - nodeMargin;
        return m_graph.bus[n] >= 0 ? std::min(m_nodes[n].captionLeft, conductor) : conductor;
    }

    /// Each voltage takes rows of its own; within it a conductor goes to the row that has been free
    /// the longest, which uses as few rows as the overlaps allow.
    void placeNodesInRows()
    {
        std::vector<int> order(m_nodes.size());
        for (int i = 0; i < int(order.size()); ++i)
            order[i] = i;
        auto lane = [this](int n) { return std::make_pair(m_nodes[n].band, m_nodes[n].lane); };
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
            m_nodes[n].row = row;
            free.push({m_nodes[n].right + nodeMargin + rowSpacing, row});
        }

        // Two nodes of one voltage that an equipment joins share its column, so never a row: it
        // hangs from the upper one.
        for (int e = 0; e < int(m_placed.size()); ++e) {
            const auto& nodes = m_graph.nodes[e];
            auto& placed = m_placed[e];
            if (nodes.size() == 2 && kV(nodes[0]) == kV(nodes[1]))
                placed.anchor = m_nodes[nodes[1]].row < m_nodes[nodes[0]].row ? 1 : 0;
            placed.rotation = placed.anchor == 0 ? 0 : 180;
        }

        double tallest = 0;
        for (int e = 0; e < int(m_placed.size()); ++e)
            tallest = std::max({tallest, m_graph.isLine(e) ? 0.0 : symbol(e).size.height(),
                                TSiteItems::labelsSize(m_graph.equipment[e]).height()});
        m_rowGap = tallest + 50;
    }

    double rowY(int row) const { return margin + row * m_rowGap; }
    double nodeY(int n) const { return rowY(m_nodes[n].row); }

    TSiteDrawing picture()
    {
        TSiteDrawing drawing;
        drawing.caption = m_plan.network().name;
        std::vector<Item> equipment;
        for (int e = 0; e < int(m_placed.size()); ++e)
            if (!m_graph.isBus(e))
                drawEquipment(e, equipment);
        for (int n = 0; n < int(m_nodes.size()); ++n)
            drawNode(n, drawing.items);
        drawing.items.insert(drawing.items.end(), equipment.begin(), equipment.end());
        drawing.size = QSizeF(m_width, rowY(m_rows) + margin);
        return drawing;
    }

    void drawNode(int n, std::vector<Item>& items)
    {
        auto& node = m_nodes[n];
        const double y = nodeY(n);
        const int bus = m_graph.bus[n];
        const Item item = m_items.node(n + 1, kV(n), conductorThrough(node.stops, y, node.left, node.right),
                                       bus >= 0 ? &m_graph.equipment[bus] : nullptr);
        items.push_back(item);
        if (bus >= 0) {
            // In a column of its own: the name just above the conductor, the values below it.
            const QString& text = name(bus);
            items.push_back(m_items.caption(text,
                                            QPointF(node.captionLeft + TSiteItems::textWidth(text) / 2,
                                                    y - 2 - TSiteItems::captionHeight / 2),
                                            item.id));
            m_items.values(item, m_graph.equipment[bus], {node.captionLeft, y + 4}, items);
        }
    }

    void drawEquipment(int e, std::vector<Item>& items)
    {
        const auto& placed = m_placed[e];
        const auto& nodes = m_graph.nodes[e];
        const double top = nodeY(nodes[placed.anchor]);
        Item item = m_items.equipment(m_graph.equipment[e], m_graph.numbers(e));
        double labelsLeft = 0;
        if (m_graph.isLine(e)) {
            for (const int n : nodes) {
                item.points << QPointF(placed.x, nodeY(n));
                m_nodes[n].stops << item.points.back();
            }
            const double bottom = std::max(item.points.front().y(), item.points.back().y());
            item.pos = QPointF(placed.x, (top + bottom) / 2);
            item.size = QSizeF(0, bottom - top);
            labelsLeft = placed.x + lineWidth / 2 + TSiteItems::captionGap;
        } else {
            item.pos = QPointF(placed.x, top + item.size.height() / 2);
            item.rotation = placed.rotation;
            for (int t = 0; t < int(nodes.size()); ++t)
                m_nodes[nodes[t]].stops << TSiteGraph::terminalOf(symbol(e), item.pos, item.rotation, t);
            labelsLeft = placed.x + item.size.width() / 2 + TSiteItems::captionGap;
        }
        items.push_back(item);
        m_items.labels(item, m_graph.equipment[e], {labelsLeft, top + 4}, items);
    }

    const TSitePlan& m_plan;
    const TSiteGraph m_graph;
    TSiteItems m_items;
    std::vector<Node> m_nodes;
    std::vector<Placed> m_placed;
    std::vector<Band> m_bands;
    std::vector<double> m_groupWidths;
    int m_lane = 0; ///< the lane of the band being laid out
    double m_width = 0;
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
