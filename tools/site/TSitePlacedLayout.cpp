/*
 * Draws a network at the coordinates its file gives. It first makes an item for each device that
 * is not a bus and collects the terminal points at each node, then settles where each node stands,
 * and only then can it lay the lines between nodes. Conductors, symbols and their texts are added
 * after that, and a final shift brings the whole drawing to the margin. Each device that is not a
 * bus must have both x and y, since they are read without a test.
 */
#include "site/TSiteLayout.h"

#include "scheme/document/TSchSymbolCatalog.h"
#include "site/TSiteGraph.h"
#include "site/TSiteItems.h"

#include <QPolygonF>

namespace {

using Item = TSiteDrawing::Item;

constexpr double margin = 40;
constexpr double looseEnd = 20;

/// Moves everything so that the drawing starts at the margin, whatever the file's origin.
void shift(TSiteDrawing& drawing)
{
    // An item's `pos` is its centre, so half the size is taken off to get its box. With bounds of
    // 200 by 100 starting at (-10, 25), everything moves by (50, 15) and the drawing becomes 280
    // by 180.
    QRectF bounds;
    for (const auto& item : drawing.items) {
        const QRectF box(item.pos - QPointF(item.size.width() / 2, item.size.height() / 2), item.size);
        bounds = bounds.isNull() ? box : bounds.united(box);
    }
    const QPointF by = QPointF(margin, margin) - bounds.topLeft();
    for (auto& item : drawing.items) {
        item.pos += by;
        // The points are in the same coordinates as `pos`, so they must move by the same amount or
        // conductors would part from their symbols.
        for (auto& point : item.points)
            point += by;
    }
    drawing.size = bounds.size() + QSizeF(2 * margin, 2 * margin);
}

} // namespace

TSiteDrawing SiteLayout::drawInPlace(const TSitePlan& plan)
{
    const TSiteGraph graph(plan);
    TSiteItems items;
    TSiteDrawing drawing;
    drawing.caption = plan.network().name;
    std::vector<QVector<QPointF>> terminals(graph.kV.size());
    std::vector<Item> equipment;
    std::vector<int> ofEquipment; ///< the graph's index of each item of `equipment`
    // Positions in `equipment`, not graph indices; since buses are skipped the two differ, and
    // `ofEquipment` leads back to the graph.
    std::vector<int> lines;
    for (int e = 0; e < int(graph.equipment.size()); ++e) {
        // A bus gets no symbol: it is drawn below as the conductor of its node.
        if (graph.isBus(e))
            continue;
        const auto& source = *graph.equipment[e].source;
        Item item = items.equipment(graph.equipment[e], graph.numbers(e));
        item.pos = QPointF(*source.x, *source.y);
        if (graph.isLine(e)) {
            lines.push_back(int(equipment.size()));
        } else {
            for (int t = 0; t < int(graph.nodes[e].size()); ++t)
                terminals[graph.nodes[e][t]] << TSiteGraph::terminalOf(*graph.symbols[e], item.pos, 0, t);
        }
        equipment.push_back(item);
        ofEquipment.push_back(e);
    }

    // A node stands where the file puts it, else amid the terminals that meet it.
    std::vector<QPointF> at(graph.kV.size());
    for (int n = 0; n < int(at.size()); ++n) {
        const auto& node = plan.network().nodes[n];
        if (node.x && node.y) {
            at[n] = QPointF(*node.x, *node.y);
        } else if (!terminals[n].isEmpty()) {
            // The mean, summed from a point that starts at (0, 0): terminals at (10, 0) and (30,
            // 0) add 5 and 15 and put the node at (20, 0).
            for (const auto& point : terminals[n])
                at[n] += point / double(terminals[n].size());
        }
    }
    for (const int index : lines) {
        Item& line = equipment[index];
        // Node numbers in an item start at 1, hence the step back. The ends are node places, so
        // this loop has to follow the one that fills `at`.
        for (const int number : line.nodes)
            line.points << at[number - 1];
        const QRectF box = QPolygonF(line.points).boundingRect();
        line.pos = box.center();
        line.size = box.size();
    }

    for (int n = 0; n < int(at.size()); ++n) {
        // One conductor for the node: out to each terminal and back.
        QVector<QPointF> points{at[n]};
        // Returning to the node after each terminal keeps a single polyline: two terminals give
        // five points.
        for (const auto& point : terminals[n])
            points << point << at[n];
        // Without terminals there is only one point, which makes no line, so a short stub to the
        // right is added.
        if (points.size() == 1)
            points << at[n] + QPointF(looseEnd, 0);
        const int bus = graph.bus[n];
        const Item item = items.node(n + 1, graph.kV[n], points, bus >= 0 ? &graph.equipment[bus] : nullptr);
        drawing.items.push_back(item);
        if (bus >= 0) {
            drawing.items.push_back(items.caption(
                item.name, at[n] - QPointF(0, TSiteItems::captionHeight / 2 + TSiteItems::captionGap),
                item.id));
            items.values(graph.equipment[bus], at[n] + QPointF(-TSiteItems::valueWidth / 2, 4),
                         drawing.items);
        }
    }
    for (int index = 0; index < int(equipment.size()); ++index) {
        const Item& item = equipment[index];
        drawing.items.push_back(item);
        // At least 5 is taken for the half width, so the texts keep clear of a narrow item such as
        // an upright line, whose box has no width.
        const double right = item.pos.x() + std::max(item.size.width() / 2, 5.0) + TSiteItems::captionGap;
        const double top =
            item.pos.y() - (item.kind == TSiteDrawing::Kind::Symbol ? item.size.height() / 2 : 0);
        items.labels(item, graph.equipment[ofEquipment[index]], {right, top}, drawing.items);
    }
    // Has to come last, since captions, labels and values also widen the bounds.
    shift(drawing);
    return drawing;
}
