/*
 * Checks a site drawing twice over: by its geometry alone, and by converting the written scheme
 * and comparing the nodes that come out. The geometric pass splits the drawing into boxes and
 * conductor segments, compares them in pairs, then tests what each terminal and conductor end
 * touches. The conversion pass pairs the network's nodes with the converter's and expects a
 * one-to-one match. Both return readable fault texts, and an empty list means that nothing was
 * found.
 */
#include "TDrawingChecks.h"

#include "scheme/document/CSchQuorlConverter.h"
#include "scheme/document/TSchDocumentFile.h"
#include "scheme/document/TSchSymbolCatalog.h"
#include "support/SameDocument.h"

#include <QLineF>
#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <set>

namespace {

using Item = TSiteDrawing::Item;
using Kind = TSiteDrawing::Kind;

struct TSegment {
    QPointF a, b;
    // Points into the drawing's items, so the drawing must outlive the segment.
    const Item* owner;
    int node; ///< of a node's conductor; 0 for a line, whose ends are its own
};

// The position is the centre of the item. A quarter turn swaps the sides: 40 by 20 at (100, 100)
// turned by 90 covers x from 90 to 110 and y from 80 to 120.
QRectF boxOf(const Item& item)
{
    const QSizeF size = item.rotation % 180 ? item.size.transposed() : item.size;
    return QRectF(item.pos - QPointF(size.width() / 2, size.height() / 2), size);
}

// Shrinks the box by 1 on each side, so a conductor that ends on the edge, as at a terminal,
// doesn't count. It compares the segment's bounding rectangle, which is exact for horizontal and
// vertical segments.
bool crossesInside(const TSegment& s, const QRectF& box)
{
    const QRectF inside = box.adjusted(1, 1, -1, -1);
    return std::min(s.a.x(), s.b.x()) < inside.right() && std::max(s.a.x(), s.b.x()) > inside.left()
           && std::min(s.a.y(), s.b.y()) < inside.bottom() && std::max(s.a.y(), s.b.y()) > inside.top();
}

// The cross product divided by the length is the distance from the line, so both sides are
// compared multiplied by the length, which also avoids dividing by zero. For (0, 0) to (30, 40),
// of length 50, the point (15, 22) gives 660 - 600 = 60, more than 50, and is off the segment.
bool onSegment(const QPointF& p, const TSegment& s)
{
    const double tolerance = 1.0;
    return p.x() >= std::min(s.a.x(), s.b.x()) - tolerance && p.x() <= std::max(s.a.x(), s.b.x()) + tolerance
           && p.y() >= std::min(s.a.y(), s.b.y()) - tolerance
           && p.y() <= std::max(s.a.y(), s.b.y()) + tolerance
           && std::abs((s.b.x() - s.a.x()) * (p.y() - s.a.y()) - (s.b.y() - s.a.y()) * (p.x() - s.a.x()))
                  <= tolerance * QLineF(s.a, s.b).length();
}

/// Where each terminal of a box symbol lies, with its turn applied.
QVector<QPointF> terminalsOf(const Item& item)
{
    QVector<QPointF> points;
    // A symbol that the catalog doesn't have gives no terminals, so its connections go unchecked.
    const auto* symbol = TSchSymbolCatalog::find(item.symbol);
    if (!symbol)
        return points;
    for (int t = 0; t < item.nodes.size(); ++t) {
        const QPointF offset = symbol->terminals.value(t);
        // A half turn mirrors the offset through the centre: (0, -10) becomes (0, 10).
        points << item.pos + (item.rotation == 180 ? -offset : offset);
    }
    return points;
}

} // namespace

QStringList faultsOf(const TSiteDrawing& drawing)
{
    QStringList faults;
    std::vector<const Item*> boxes;
    std::vector<TSegment> segments;
    for (const auto& item : drawing.items) {
        if (item.kind != Kind::Conductor) {
            boxes.push_back(&item);
            continue;
        }
        // A conductor with one node is part of that node; one with two nodes is a line between
        // them, and its segments carry 0.
        const bool node = item.nodes.size() == 1;
        for (int i = 1; i < item.points.size(); ++i)
            segments.push_back({item.points[i - 1], item.points[i], &item, node ? item.nodes[0] : 0});
    }
    auto label = [](const Item* item) {
        return QString("%1 «%2»").arg(item->symbol, item->name + item->text);
    };
    // Each pair is taken once. One box is shrunk by half a unit, so boxes that merely share an
    // edge pass.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (boxOf(*boxes[i]).adjusted(0.5, 0.5, -0.5, -0.5).intersects(boxOf(*boxes[j])))
                faults << label(boxes[i]) + " на " + label(boxes[j]);
    for (const auto& s : segments)
        for (const Item* box : boxes)
            if (crossesInside(s, boxOf(*box)))
                faults << "провод через " + label(box);
    for (std::size_t i = 0; i < segments.size(); ++i)
        for (std::size_t j = i + 1; j < segments.size(); ++j) {
            const auto &s = segments[i], &t = segments[j];
            // Two segments overlap when both ends of one lie on the other and that one is longer
            // than 1. The length keeps a mere touch at a point from counting.
            const bool collinear = onSegment(t.a, s) && onSegment(t.b, s)   ? QLineF(t.a, t.b).length() > 1
                                   : onSegment(s.a, t) && onSegment(s.b, t) ? QLineF(s.a, s.b).length() > 1
                                                                            : false;
            // Segments of the same conductor are exempt.
            if (s.owner != t.owner && collinear)
                faults << "провода друг на друге: " + label(s.owner) + ", " + label(t.owner);
        }
    // What touches a node's conductor joins that node.
    auto touches = [&](const QPointF& p, int node, const Item* self) {
        bool own = false;
        for (const auto& s : segments) {
            if (!s.node || !onSegment(p, s))
                continue;
            own = own || s.node == node;
            if (s.owner != self && s.node != node)
                faults << QString("%1 касается узла %2 вместо %3").arg(label(self)).arg(s.node).arg(node);
        }
        if (!own)
            faults << QString("%1 не касается узла %2").arg(label(self)).arg(node);
    };
    for (const auto& item : drawing.items) {
        if (item.kind == Kind::Symbol) {
            const auto terminals = terminalsOf(item);
            for (int t = 0; t < terminals.size(); ++t)
                touches(terminals[t], item.nodes[t], &item);
        } else if (item.kind == Kind::Conductor && item.nodes.size() == 2) {
            // A line's first point belongs to its first node and its last point to its second.
            touches(item.points.front(), item.nodes[0], &item);
            touches(item.points.back(), item.nodes[1], &item);
        } else if (item.kind == Kind::Conductor) {
            touches(item.points.front(), item.nodes[0], &item);
            touches(item.points.back(), item.nodes[0], &item);
        }
    }
    return faults;
}

QStringList conversionFaults(const TSiteDrawing& drawing, const QString& scheme, int looseEnds)
{
    QTemporaryDir dir;
    CSchQuorlConverter converter;
    const QString converted = dir.filePath("scheme.xml");
    if (!converter.convertFile(scheme, converted))
        return {"не преобразована: " + converter.lastError()};
    QStringList faults;
    const auto warnings = converter.warnings();
    // Both counts must match, so a warning of another sort is a fault too: with 2 loose ends
    // expected, 2 such warnings and 1 other make 3.
    if (warnings.size() != looseEnds || warnings.filter("конец провода").size() != looseEnds)
        faults << QString("свободных концов %1 вместо %2: %3")
                      .arg(warnings.size())
                      .arg(looseEnds)
                      .arg(warnings.join("; "));
    const auto document = TSchDocumentFile::readFile(converted);
    if (!document)
        return faults << document.error();
    // The document in memory and the one read back from its file must agree, so that a loss in
    // writing or reading shows up here.
    if (const QString difference = documentDifference(*converter.document(), *document);
        !difference.isEmpty())
        faults << "прочитана не такой, как преобразована: " + difference;
    // Maps a network node to the converter node first seen for it, while taken holds the converter
    // nodes already claimed.
    std::map<int, int> resolved;
    std::set<int> taken;
    for (const auto& item : drawing.items) {
        // Items without equipment or without nodes have nothing to compare.
        if (item.equipKey.isEmpty() || item.nodes.isEmpty())
            continue;
        const TSchElement* element = document->element(item.id);
        if (!element || element->equipmentId != item.equipmentId) {
            faults << "нет элемента " + item.name;
            continue;
        }
        for (int t = 0; t < item.nodes.size(); ++t) {
            const int node = element->nodes.value(t);
            // An existing entry is kept, so later terminals are held to the first answer. If
            // network node 3 came out as 7, a later 8 means that it was split. If node 4 then also
            // comes out as 7, the insert into taken fails, and two nodes were merged.
            const auto [at, added] = resolved.try_emplace(item.nodes[t], node);
            if (node == 0 || at->second != node)
                faults << QString("%1, вывод %2: узел %3").arg(item.name).arg(t + 1).arg(node);
            else if (added && !taken.insert(node).second)
                faults << QString("%1, вывод %2: два узла сети в одном").arg(item.name).arg(t + 1);
        }
    }
    return faults;
}
