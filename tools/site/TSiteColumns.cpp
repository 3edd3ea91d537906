#include "site/TSiteColumns.h"

#include "scheme/document/TSchSymbolCatalog.h"
#include "site/TSiteItems.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double columnPadding = 16;
constexpr double emptyNodeWidth = 40;
constexpr double riserClearance = 8;

} // namespace

TSiteColumns::TSiteColumns(const TSiteGraph& graph)
    : m_graph(graph), m_nodes(graph.kV.size()), m_columns(graph.equipment.size())
{
    orderColumns();
}

void TSiteColumns::extend(int n, double x)
{
    auto& node = m_nodes[n];
    node.left = node.hasExtent ? std::min(node.left, x) : x;
    node.right = node.hasExtent ? std::max(node.right, x) : x;
    node.hasExtent = true;
}

/// Each voltage in turn, from the highest, depth first through its own nodes. A lower voltage
/// starts under the transformer that feeds it and may use the x of a higher one, whose equipment
/// hangs in other rows; only the risers that pass down through it are kept clear.
void TSiteColumns::orderColumns()
{
    std::vector<double> voltages(m_graph.kV.begin(), m_graph.kV.end());
    std::sort(voltages.begin(), voltages.end(), std::greater<>());
    voltages.erase(std::unique(voltages.begin(), voltages.end()), voltages.end());
    for (int n = 0; n < int(m_nodes.size()); ++n)
        m_nodes[n].band = int(std::find(voltages.begin(), voltages.end(), kV(n)) - voltages.begin());
    m_bands.resize(voltages.size());
    for (int n = 0; n < int(m_nodes.size()); ++n)
        m_bands[m_nodes[n].band].seeds.emplace_back(std::numeric_limits<double>::max(), n);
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
void TSiteColumns::measureGroups()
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
    for (int e = 0; e < int(m_columns.size()); ++e) {
        int top = m_graph.nodes[e].front();
        for (const int n : m_graph.nodes[e])
            if (m_nodes[n].band < m_nodes[top].band)
                top = n;
        m_groupWidths[m_nodes[top].group] +=
            m_graph.isBus(e) ? TSiteItems::labelsSize(m_graph.equipment[e]).width() + TSiteItems::captionGap
                             : columnWidth(e) + columnPadding;
    }
}

/// Depth first: each equipment is followed at once by what stands beyond it, so that a feeder
/// keeps together and each node between two equipment stays short.
double TSiteColumns::visitBand(int b, int start, double x, std::vector<bool>& visited)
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
            const double width =
                TSiteItems::labelsSize(m_graph.equipment[m_graph.bus[n]]).width() + TSiteItems::captionGap;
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
        if (m_columns[e].visited || m_graph.isBus(e))
            continue;
        m_columns[e].visited = true;
        x = placeColumn(e, b, x);
        for (const int other : m_graph.nodes[e])
            if (!visited[other] && m_nodes[other].band == b)
                enter(other);
    }
    return x;
}

/// The first x from `left` where a column of `width` passes by every riser of the band.
double TSiteColumns::clear(int b, double left, double width) const
{
    const auto& risers = m_bands[b].risers;
    for (auto r = std::lower_bound(risers.begin(), risers.end(), left - riserClearance);
         r != risers.end() && *r < left + width + riserClearance; ++r)
        left = std::max(left, *r + riserClearance);
    return left;
}

double TSiteColumns::symbolWidth(int e) const
{
    return m_graph.isLine(e) ? lineWidth : symbol(e).size.width();
}

/// The symbol and its name beside it, without the padding.
double TSiteColumns::columnWidth(int e) const
{
    return symbolWidth(e) + TSiteItems::captionGap + TSiteItems::labelsSize(m_graph.equipment[e]).width();
}

double TSiteColumns::placeColumn(int e, int b, double left)
{
    auto& placed = m_columns[e];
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
        m_bands[m_nodes[n].band].seeds.emplace_back(x, n);
        for (int below = b + 1; below <= m_nodes[n].band; ++below)
            m_bands[below].risers.push_back(x);
    }
    return left + columnWidth(e) + columnPadding;
}

double TSiteColumns::terminalX(int e, int t) const
{
    if (m_graph.isLine(e))
        return m_columns[e].x;
    return TSiteGraph::terminalOf(symbol(e), {m_columns[e].x, 0}, m_columns[e].rotation, t).x();
}
