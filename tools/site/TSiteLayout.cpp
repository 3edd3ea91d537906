#include "site/TSiteLayout.h"

#include "scheme/document/TSchSymbolCatalog.h"

#include <QHash>
#include <QPolygonF>

#include <algorithm>
#include <queue>

namespace {

/// The symbol of an equipment: a trolley's own where there is one, the three-winding transformer for
/// a transformer of three terminals.
QString symbolOf(const TSitePlan::Equipment& e)
{
    if (e.source->withdrawable && e.cls->withdrawableSymbol)
        return QString::fromLatin1(e.cls->withdrawableSymbol);
    if (e.cls->kind == TSiteKind::Transformer && e.nodeKeys.size() == 3)
        return QStringLiteral("transformer_3w");
    return QString::fromLatin1(e.cls->symbol);
}

constexpr double margin = 40;
constexpr double fontSize = 10;
constexpr double charWidth = 6.5; ///< a generous average for Cyrillic and Latin at `fontSize`
constexpr double captionHeight = 14;
constexpr double captionGap = 6;
constexpr double columnPadding = 16;
constexpr double nodeMargin = 10;
constexpr double rowSpacing = 12; ///< between two conductors of one row
constexpr double valueWidth = 60;
constexpr double valueHeight = 20;
constexpr double emptyNodeWidth = 40;

double textWidth(const QString& text)
{
    return text.size() * charWidth + 4;
}

class TLayout
{
public:
    explicit TLayout(const TSitePlan& plan) : m_plan(plan), m_equipment(plan.equipment())
    {
        const auto& nodes = plan.network().nodes;
        for (int i = 0; i < int(nodes.size()); ++i)
            m_nodeIndex.insert(nodes[i].id, i);
        m_nodes.resize(nodes.size());
        m_placed.resize(m_equipment.size());
        for (int e = 0; e < int(m_equipment.size()); ++e) {
            m_placed[e].symbol = TSchSymbolCatalog::find(symbolOf(m_equipment[e]));
            Q_ASSERT(m_placed[e].symbol);
            const auto& ids = m_equipment[e].source->nodes;
            for (int t = 0; t < ids.size(); ++t) {
                const int n = m_nodeIndex.value(ids[t]);
                m_placed[e].nodes.push_back(n);
                m_nodes[n].attached.push_back({e, t});
                if (isBus(e) && m_nodes[n].bus < 0)
                    m_nodes[n].bus = e;
            }
        }
    }

    TSiteDrawing run()
    {
        orderColumns();
        placeNodesInRows();
        return picture();
    }

private:
    struct Attachment {
        int equipment;
        int terminal;
    };
    struct Node {
        std::vector<Attachment> attached;
        int bus = -1; ///< the busbar that the conductor draws, if any
        double left = 0, right = 0;
        bool hasExtent = false;
        double captionLeft = 0; ///< of a busbar's name, left of the conductor
        int row = 0;
        /// Where its equipment meets it: on the conductor's row, or above it at the end of a riser.
        QVector<QPointF> stops;
        int elementId = 0;
    };
    struct Placed {
        const TSchSymbolInfo* symbol = nullptr;
        std::vector<int> nodes;
        double x = 0;   ///< the centre of the symbol's column
        int anchor = 0; ///< the terminal that touches its node from below
        int rotation = 0;
        bool visited = false;
    };

    bool isBus(int e) const { return shape(e).conductor == TSchConductor::Node; }
    bool isLine(int e) const { return shape(e).conductor == TSchConductor::Ends; }
    const TSchSymbolInfo& shape(int e) const { return *m_placed[e].symbol; }
    double kV(int n) const { return m_plan.network().nodes[n].kV; }
    const QString& name(int e) const { return m_equipment[e].source->name; }

    void extend(int n, double x)
    {
        auto& node = m_nodes[n];
        node.left = node.hasExtent ? std::min(node.left, x) : x;
        node.right = node.hasExtent ? std::max(node.right, x) : x;
        node.hasExtent = true;
    }

    /// Depth first from the highest voltage, so that what a node feeds stands to its right and a node's
    /// equipment stands side by side.
    void orderColumns()
    {
        std::vector<int> starts(m_nodes.size());
        for (int i = 0; i < int(starts.size()); ++i)
            starts[i] = i;
        std::stable_sort(starts.begin(), starts.end(), [this](int a, int b) { return kV(a) > kV(b); });
        std::vector<bool> visited(m_nodes.size());
        double x = margin;
        for (const int start : starts) {
            std::vector<int> stack{start};
            while (!stack.empty()) {
                const int n = stack.back();
                stack.pop_back();
                if (visited[n])
                    continue;
                visited[n] = true;
                auto& node = m_nodes[n];
                if (node.bus >= 0) {
                    node.captionLeft = x;
                    x += textWidth(name(node.bus)) + captionGap;
                    extend(n, x);
                }
                std::vector<int> next;
                for (const auto& [e, terminal] : node.attached) {
                    auto& placed = m_placed[e];
                    if (placed.visited || isBus(e))
                        continue;
                    placed.visited = true;
                    x = placeColumn(e, x);
                    for (const int other : placed.nodes)
                        if (!visited[other])
                            next.push_back(other);
                }
                if (!node.hasExtent) {
                    extend(n, x);
                    extend(n, x + emptyNodeWidth);
                    x += emptyNodeWidth + columnPadding;
                }
                stack.insert(stack.end(), next.rbegin(), next.rend());
            }
        }
        m_width = x + margin;
    }

    double analogWidth(int e) const
    {
        double width = 0;
        for (const auto& analog : m_equipment[e].source->analogs)
            width = std::max(width, std::max(valueWidth, textWidth(analog.name)));
        return width;
    }

    double placeColumn(int e, double left)
    {
        auto& placed = m_placed[e];
        const double symbolWidth = isLine(e) ? 10 : shape(e).size.width();
        placed.x = left + symbolWidth / 2;
        placed.anchor = 0;
        // The terminal of the highest voltage hangs from its node; within one voltage the rows decide.
        for (int t = 1; t < int(placed.nodes.size()); ++t)
            if (kV(placed.nodes[t]) > kV(placed.nodes[placed.anchor]))
                placed.anchor = t;
        placed.rotation = placed.anchor == 0 ? 0 : 180;
        for (int t = 0; t < int(placed.nodes.size()); ++t)
            extend(placed.nodes[t], terminalX(e, t));
        const double text = std::max(textWidth(name(e)), analogWidth(e));
        return left + symbolWidth + captionGap + text + columnPadding;
    }

    double terminalX(int e, int t) const
    {
        if (isLine(e))
            return m_placed[e].x;
        const double dx = shape(e).terminals.value(t).x();
        return m_placed[e].x + (m_placed[e].rotation == 180 ? -dx : dx);
    }

    /// Each voltage takes rows of its own; within it a conductor goes to the first row that has room,
    /// which uses as few rows as the overlaps allow.
    void placeNodesInRows()
    {
        std::vector<int> order(m_nodes.size());
        for (int i = 0; i < int(order.size()); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
            if (kV(a) != kV(b))
                return kV(a) > kV(b);
            return left(a) < left(b);
        });
        int rows = 0;
        using Free = std::pair<double, int>; // where a row is free from, and the row
        std::priority_queue<Free, std::vector<Free>, std::greater<>> free;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const int n = order[i];
            if (i > 0 && kV(n) != kV(order[i - 1]))
                free = {};
            int row = rows;
            if (!free.empty() && free.top().first <= left(n)) {
                row = free.top().second;
                free.pop();
            } else {
                ++rows;
            }
            m_nodes[n].row = row;
            free.push({m_nodes[n].right + nodeMargin + rowSpacing, row});
        }
        m_rows = rows;

        // Within a voltage two nodes of one switch share a column, so they never share a row; the
        // upper one carries it.
        for (int e = 0; e < int(m_equipment.size()); ++e) {
            auto& placed = m_placed[e];
            if (isBus(e) || placed.nodes.size() != 2)
                continue;
            const int upper = m_nodes[placed.nodes[1]].row < m_nodes[placed.nodes[0]].row ? 1 : 0;
            if (kV(placed.nodes[0]) == kV(placed.nodes[1]))
                placed.anchor = upper;
            placed.rotation = placed.anchor == 0 ? 0 : 180;
        }

        double tallest = 0;
        for (int e = 0; e < int(m_equipment.size()); ++e) {
            const double symbol = isLine(e) ? 40 : shape(e).size.height();
            const double texts =
                captionHeight + double(m_equipment[e].source->analogs.size()) * (valueHeight + 4);
            tallest = std::max(tallest, std::max(symbol, texts));
        }
        m_rowGap = tallest + 50;
    }

    double left(int n) const
    {
        const double conductor = m_nodes[n].left - nodeMargin;
        return m_nodes[n].bus >= 0 ? std::min(m_nodes[n].captionLeft, conductor) : conductor;
    }
    double rowY(int row) const { return margin + row * m_rowGap; }
    double nodeY(int n) const { return rowY(m_nodes[n].row); }

    int newId() { return ++m_lastId; }
    int equipmentIdOf(int id) const { return equipmentIdBase + id; }

    TSiteDrawing picture()
    {
        TSiteDrawing drawing;
        drawing.caption = m_plan.network().name;
        for (int n = 0; n < int(m_nodes.size()); ++n)
            m_nodes[n].elementId = newId();
        std::vector<TSiteDrawing::Item> equipmentItems;
        for (int e = 0; e < int(m_equipment.size()); ++e)
            if (!isBus(e))
                drawEquipment(e, equipmentItems);
        for (int n = 0; n < int(m_nodes.size()); ++n)
            drawNode(n, drawing.items);
        drawing.items.insert(drawing.items.end(), equipmentItems.begin(), equipmentItems.end());
        drawing.size = QSizeF(m_width, rowY(m_rows) + margin);
        return drawing;
    }

    /// One conductor for the whole node, which ends where its outermost equipment meets it so that no
    /// end is left loose; a riser in between is drawn up and back along itself.
    static QVector<QPointF> conductorOf(Node& node, double y)
    {
        auto& stops = node.stops;
        std::sort(stops.begin(), stops.end(),
                  [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
        QVector<QPointF> points;
        if (stops.size() < 2) {
            // A node that joins one terminal or none has a loose end for each terminal missing.
            if (stops.isEmpty())
                return {{node.left - nodeMargin, y}, {node.right + nodeMargin, y}};
            if (stops[0].y() != y)
                return {stops[0], {stops[0].x(), y}};
            return {stops[0], stops[0] + QPointF(nodeMargin, 0)};
        }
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

    void drawNode(int n, std::vector<TSiteDrawing::Item>& items)
    {
        auto& node = m_nodes[n];
        const double y = nodeY(n);
        TSiteDrawing::Item item;
        item.kind = TSiteDrawing::Kind::Conductor;
        item.id = node.elementId;
        item.equipmentId = equipmentIdOf(item.id);
        item.symbol = node.bus >= 0 ? QStringLiteral("busExt") : QStringLiteral("wire");
        item.nodes = {n + 1};
        item.kV = kV(n);
        item.points = conductorOf(node, y);
        const QRectF box = QPolygonF(item.points).boundingRect();
        item.pos = box.center();
        item.size = box.size();
        if (node.bus >= 0) {
            const auto& bus = m_equipment[node.bus];
            item.equipKey = bus.key;
            item.name = bus.source->name;
            item.typeName = QString::fromUtf8(bus.cls->typeName);
        }
        items.push_back(item);
        if (node.bus >= 0) {
            const QString text = name(node.bus);
            // In a column of its own, just above the conductor, where nothing else is drawn.
            items.push_back(caption(
                text, QPointF(node.captionLeft + textWidth(text) / 2, y - 2 - captionHeight / 2), item.id));
        }
    }

    TSiteDrawing::Item caption(const QString& text, QPointF centre, int owner)
    {
        TSiteDrawing::Item item;
        item.kind = TSiteDrawing::Kind::Caption;
        item.id = newId();
        item.symbol = QStringLiteral("caption");
        item.text = text;
        item.pos = centre;
        item.size = QSizeF(textWidth(text), captionHeight);
        item.owner = owner;
        return item;
    }

    void drawEquipment(int e, std::vector<TSiteDrawing::Item>& items)
    {
        const auto& equipment = m_equipment[e];
        auto& placed = m_placed[e];
        const double top = nodeY(placed.nodes[placed.anchor]);
        TSiteDrawing::Item item;
        item.id = newId();
        item.equipmentId = equipmentIdOf(item.id);
        item.symbol = shape(e).name;
        item.typeName = QString::fromUtf8(equipment.cls->typeName);
        item.name = name(e);
        item.kV = equipment.kV;
        item.equipKey = equipment.key;
        for (const auto* m : {&equipment.position, &equipment.trolley})
            if (m->locId)
                item.measIds << m->locId;
        for (const int n : placed.nodes)
            item.nodes << n + 1;
        double textLeft = 0;
        if (isLine(e)) {
            item.kind = TSiteDrawing::Kind::Conductor;
            for (const int n : placed.nodes) {
                item.points << QPointF(placed.x, nodeY(n));
                m_nodes[n].stops << item.points.back();
            }
            const double bottom = std::max(item.points.front().y(), item.points.back().y());
            item.pos = QPointF(placed.x, (top + bottom) / 2);
            item.size = QSizeF(0, bottom - top);
            textLeft = placed.x + 5 + captionGap;
        } else {
            const auto& s = shape(e);
            item.kind = TSiteDrawing::Kind::Symbol;
            item.pos = QPointF(placed.x, top + s.size.height() / 2);
            item.size = s.size;
            item.rotation = placed.rotation;
            const double turn = placed.rotation == 180 ? -1 : 1;
            for (int t = 0; t < int(placed.nodes.size()); ++t)
                m_nodes[placed.nodes[t]].stops
                    << QPointF(terminalX(e, t), item.pos.y() + turn * s.terminals.value(t).y());
            textLeft = placed.x + s.size.width() / 2 + captionGap;
        }
        items.push_back(item);
        const double textTop = top + 4;
        items.push_back(caption(
            item.name, QPointF(textLeft + textWidth(item.name) / 2, textTop + captionHeight / 2), item.id));
        for (std::size_t i = 0; i < equipment.analogs.size(); ++i) {
            TSiteDrawing::Item value;
            value.kind = TSiteDrawing::Kind::Value;
            value.id = newId();
            value.equipmentId = item.equipmentId;
            value.symbol = QStringLiteral("value");
            value.name = equipment.source->analogs[i].name;
            value.equipKey = equipment.key;
            value.measIds << equipment.analogs[i].locId;
            value.size = QSizeF(valueWidth, valueHeight);
            value.pos =
                QPointF(textLeft + valueWidth / 2,
                        textTop + captionHeight + 4 + double(i) * (valueHeight + 4) + valueHeight / 2);
            items.push_back(value);
        }
    }

    static constexpr int equipmentIdBase = 0x1000000;

    const TSitePlan& m_plan;
    const std::vector<TSitePlan::Equipment>& m_equipment;
    QHash<QString, int> m_nodeIndex;
    std::vector<Node> m_nodes;
    std::vector<Placed> m_placed;
    double m_width = 0;
    int m_rows = 0;
    double m_rowGap = 100;
    int m_lastId = 0;
};

} // namespace

TSiteDrawing SiteLayout::draw(const TSitePlan& plan)
{
    return TLayout(plan).run();
}
