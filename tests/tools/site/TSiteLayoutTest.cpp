#include "site/TSiteLayout.h"

#include "TNetworkData.h"
#include "scheme/document/TSchSymbolCatalog.h"
#include "site/TSiteNetwork.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using Item = TSiteDrawing::Item;
using Kind = TSiteDrawing::Kind;

struct TSegment {
    QPointF a, b;
    const Item* owner;
    int node; ///< of a node's conductor; 0 for a line, whose ends are its own
};

QRectF boxOf(const Item& item)
{
    const QSizeF size = item.rotation % 180 ? item.size.transposed() : item.size;
    return QRectF(item.pos - QPointF(size.width() / 2, size.height() / 2), size);
}

bool crossesInside(const TSegment& s, const QRectF& box)
{
    const QRectF inside = box.adjusted(1, 1, -1, -1);
    return std::min(s.a.x(), s.b.x()) < inside.right() && std::max(s.a.x(), s.b.x()) > inside.left()
           && std::min(s.a.y(), s.b.y()) < inside.bottom() && std::max(s.a.y(), s.b.y()) > inside.top();
}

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
    const auto* symbol = TSchSymbolCatalog::find(item.symbol);
    if (!symbol)
        return points;
    for (int t = 0; t < item.nodes.size(); ++t) {
        const QPointF offset = symbol->terminals.value(t);
        points << item.pos + (item.rotation == 180 ? -offset : offset);
    }
    return points;
}

/// Every fault of a drawing that a reader would see: boxes on boxes, a conductor through a box or along
/// another conductor, and a terminal or a conductor's end that touches a node other than its own.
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
        const bool node = item.nodes.size() == 1;
        for (int i = 1; i < item.points.size(); ++i)
            segments.push_back({item.points[i - 1], item.points[i], &item, node ? item.nodes[0] : 0});
    }
    auto label = [](const Item* item) {
        return QString("%1 «%2»").arg(item->symbol, item->name + item->text);
    };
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
            const bool collinear = onSegment(t.a, s) && onSegment(t.b, s)   ? QLineF(t.a, t.b).length() > 1
                                   : onSegment(s.a, t) && onSegment(s.b, t) ? QLineF(s.a, s.b).length() > 1
                                                                            : false;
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
            touches(item.points.front(), item.nodes[0], &item);
            touches(item.points.back(), item.nodes[1], &item);
        } else if (item.kind == Kind::Conductor) {
            touches(item.points.front(), item.nodes[0], &item);
            touches(item.points.back(), item.nodes[0], &item);
        }
    }
    return faults;
}

} // namespace

TEST(TSiteLayout, TheMultivoltageNetworkIsDrawnWithNothingOverlapping)
{
    const QString path = multivoltageNetwork();
    if (!QFile::exists(path))
        GTEST_SKIP() << "no network file " << path.toStdString();
    const auto network = SiteNetwork::read(path);
    ASSERT_TRUE(network) << network.error().toStdString();
    const TSitePlan plan(*network);
    const auto drawing = SiteLayout::draw(plan);
    const auto faults = faultsOf(drawing);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, first: " << faults.value(0).toStdString();

    int captions = 0;
    for (const auto& item : drawing.items)
        captions += item.kind == Kind::Caption;
    EXPECT_EQ(captions, 161) << "every equipment is named, each busbar on its conductor";
}

TEST(TSiteLayout, TheCheckOfADrawingSeesItsFaults)
{
    TSiteDrawing drawing;
    auto add = [&](Kind kind, const char* symbol, QPointF pos, QVector<int> nodes,
                   QVector<QPointF> points = {}) {
        Item item;
        item.kind = kind;
        item.symbol = symbol;
        item.pos = pos;
        item.size = kind == Kind::Symbol ? QSizeF(20, 40) : QSizeF();
        item.nodes = nodes;
        item.points = points;
        drawing.items.push_back(item);
    };
    add(Kind::Conductor, "wire", {}, {1}, {{0, 0}, {100, 0}});
    add(Kind::Conductor, "wire", {}, {2}, {{0, 40}, {100, 40}});
    add(Kind::Symbol, "breaker", {50, 20}, {1, 2});
    EXPECT_EQ(faultsOf(drawing), QStringList{});

    drawing.items.back().rotation = 180;
    EXPECT_EQ(faultsOf(drawing),
              (QStringList{"breaker «» касается узла 2 вместо 1", "breaker «» не касается узла 1",
                           "breaker «» касается узла 1 вместо 2", "breaker «» не касается узла 2"}));
    drawing.items.back().nodes = {2, 1};
    EXPECT_EQ(faultsOf(drawing), QStringList{});

    add(Kind::Symbol, "breaker", {55, 70}, {2});
    EXPECT_EQ(faultsOf(drawing), QStringList{"breaker «» не касается узла 2"});
    drawing.items.back().pos = {60, 20};
    EXPECT_FALSE(faultsOf(drawing).filter("breaker «» на breaker «»").isEmpty());
    drawing.items.pop_back();

    add(Kind::Conductor, "wire", {}, {3}, {{50, 10}, {50, 150}});
    EXPECT_FALSE(faultsOf(drawing).filter("провод через breaker").isEmpty());
}
