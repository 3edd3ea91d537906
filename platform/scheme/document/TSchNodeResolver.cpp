#include "scheme/document/TSchNodeResolver.h"

#include "scheme/document/TSchSymbolCatalog.h"
#include "scheme/document/TSchXmlAttributes.h"

#include <QHash>
#include <QLineF>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

/// A place where a node can begin: a terminal, a corner of a line, or a wire or bus as a whole.
struct TJoint {
    int element;
    int index; ///< terminal or corner
};

/// A point that looks for something to touch.
struct TProbe {
    QPointF point;
    int joint;
    int element;
};

/// A segment of a wire or a bus, which joins whatever probe lies on it.
struct TSegment {
    QLineF line;
    int joint;
    int element;
};

class TUnion
{
public:
    int add()
    {
        m_parent.append(m_parent.size());
        return m_parent.size() - 1;
    }
    int find(int i)
    {
        while (m_parent[i] != i)
            i = m_parent[i] = m_parent[m_parent[i]];
        return i;
    }
    void join(int a, int b)
    {
        a = find(a);
        b = find(b);
        // The older joint stays the root, so numbering by roots follows drawing order.
        if (a != b)
            m_parent[std::max(a, b)] = std::min(a, b);
    }

private:
    QVector<int> m_parent;
};

double distanceToSegment(const QPointF& p, const QLineF& s)
{
    const QPointF d = s.p2() - s.p1();
    const double length2 = QPointF::dotProduct(d, d);
    const double t = length2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - s.p1(), d) / length2, 0.0, 1.0);
    const QPointF nearest = s.p1() + t * d;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

/// Buckets of probes and segments on a square grid, so that each probe meets only its neighbours.
class TGrid
{
public:
    explicit TGrid(double cell) : m_cell(cell) {}

    void addProbe(int i, const QPointF& p) { m_probes[key(cellOf(p.x()), cellOf(p.y()))].append(i); }

    void addSegment(int i, const QLineF& s)
    {
        // Samples half a cell apart, each widened by a quarter cell, cover every cell the segment
        // crosses without walking the whole bounding box of a long diagonal.
        const double reach = m_cell / 4 + TSchNodeResolver::tolerance;
        const int steps = std::max(1, int(std::ceil(s.length() / (m_cell / 2))));
        for (int k = 0; k <= steps; ++k) {
            const QPointF p = s.pointAt(double(k) / steps);
            for (qint64 x = cellOf(p.x() - reach); x <= cellOf(p.x() + reach); ++x)
                for (qint64 y = cellOf(p.y() - reach); y <= cellOf(p.y() + reach); ++y) {
                    // Only this segment is being added, so a repeat is always the last entry.
                    QVector<int>& bucket = m_segments[key(x, y)];
                    if (bucket.isEmpty() || bucket.last() != i)
                        bucket.append(i);
                }
        }
    }

    template <class F>
    void nearProbes(const QPointF& p, F&& f) const
    {
        visit(m_probes, p, f);
    }
    template <class F>
    void nearSegments(const QPointF& p, F&& f) const
    {
        visit(m_segments, p, f);
    }

private:
    qint64 cellOf(double v) const { return qint64(std::floor(v / m_cell)); }
    static qint64 key(qint64 x, qint64 y) { return (x << 32) ^ (y & 0xffffffff); }

    template <class F>
    void visit(const QHash<qint64, QVector<int>>& buckets, const QPointF& p, F& f) const
    {
        const double r = TSchNodeResolver::tolerance;
        for (qint64 x = cellOf(p.x() - r); x <= cellOf(p.x() + r); ++x)
            for (qint64 y = cellOf(p.y() - r); y <= cellOf(p.y() + r); ++y)
                if (const auto bucket = buckets.constFind(key(x, y)); bucket != buckets.cend())
                    for (const int i : *bucket)
                        f(i);
    }

    double m_cell;
    QHash<qint64, QVector<int>> m_probes;
    QHash<qint64, QVector<int>> m_segments;
};

double gridCell(const TSchDocument& document)
{
    QRectF extent;
    for (const TSchElement& e : document.elements)
        extent |= QRectF(e.pos - QPointF(e.size.width(), e.size.height()), e.size * 2);
    // Small cells for ordinary schemes; a bounded number of columns for absurdly wide ones.
    return std::max(64.0, std::max(extent.width(), extent.height()) / 4096);
}

} // namespace

TSchNodeResolver::Result TSchNodeResolver::resolve(TSchDocument& document, const QVector<qint64>& lines,
                                                   int firstNode)
{
    QVector<TJoint> joints;
    QVector<TProbe> probes;
    QVector<TSegment> segments;
    QVector<QVector<int>> jointsOf(document.elements.size());
    QVector<const TSchSymbolInfo*> symbols(document.elements.size());
    QHash<int, QVector<int>> wireEnds;
    TUnion sets;
    const auto newJoint = [&](int element, int index) {
        joints.append({element, index});
        jointsOf[element].append(sets.add());
        return joints.size() - 1;
    };

    for (int i = 0; i < document.elements.size(); ++i) {
        TSchElement& e = document.elements[i];
        e.nodes.clear();
        const TSchSymbolInfo* symbol = symbols[i] = TSchSymbolCatalog::find(e.symbol);
        if (!symbol)
            continue;
        if (symbol->conductor == TSchConductor::Node && e.points.size() >= 2) {
            const int joint = newJoint(i, 0);
            wireEnds[i] = {int(probes.size()), int(probes.size()) + 1};
            probes.append({e.points.first(), joint, i});
            probes.append({e.points.last(), joint, i});
            for (int k = 1; k < e.points.size(); ++k)
                segments.append({QLineF(e.points[k - 1], e.points[k]), joint, i});
        } else if (symbol->conductor == TSchConductor::Ends) {
            for (int k = 0; k < e.points.size(); ++k)
                probes.append({e.points[k], newJoint(i, k), i});
        } else {
            for (int k = 0; k < symbol->terminals.size(); ++k)
                probes.append({TSchSymbolCatalog::terminalPoint(e, *symbol, k), newJoint(i, k), i});
        }
    }

    TGrid grid(gridCell(document));
    for (int i = 0; i < probes.size(); ++i)
        grid.addProbe(i, probes[i].point);
    for (int i = 0; i < segments.size(); ++i)
        grid.addSegment(i, segments[i].line);

    QVector<bool> touched(probes.size(), false);
    for (int i = 0; i < probes.size(); ++i) {
        const TProbe& probe = probes[i];
        grid.nearProbes(probe.point, [&](int j) {
            const TProbe& other = probes[j];
            if (other.element == probe.element)
                return;
            const QPointF d = other.point - probe.point;
            if (std::hypot(d.x(), d.y()) <= tolerance) {
                sets.join(probe.joint, other.joint);
                touched[i] = touched[j] = true;
            }
        });
        grid.nearSegments(probe.point, [&](int j) {
            const TSegment& segment = segments[j];
            if (segment.element != probe.element
                && distanceToSegment(probe.point, segment.line) <= tolerance) {
                sets.join(probe.joint, segment.joint);
                touched[i] = true;
            }
        });
    }

    // A set is a node when it joins two places or holds a wire or a bus, which is a node by itself.
    QVector<int> members(joints.size(), 0);
    for (int j = 0; j < joints.size(); ++j)
        ++members[sets.find(j)];
    for (const TSegment& segment : segments)
        members[sets.find(segment.joint)] = std::max(members[sets.find(segment.joint)], 2);
    Result result;
    result.nextNode = firstNode;
    QHash<int, int> numbers;
    const auto nodeOf = [&](int joint) {
        const int root = sets.find(joint);
        if (members[root] < 2)
            return 0;
        const auto found = numbers.constFind(root);
        if (found != numbers.cend())
            return *found;
        numbers.insert(root, result.nextNode);
        return result.nextNode++;
    };

    QVector<bool> probeTouched(joints.size(), false);
    for (int i = 0; i < probes.size(); ++i)
        probeTouched[probes[i].joint] = probeTouched[probes[i].joint] || touched[i];
    const auto warn = [&](int element, const QString& what) {
        const TSchElement& e = document.elements[element];
        result.warnings.append(TSchXmlAttributes::onLine(
            lines.value(element), QStringLiteral("%1 (id %2) %3").arg(e.symbol).arg(e.id).arg(what)));
    };

    for (int i = 0; i < document.elements.size(); ++i) {
        TSchElement& e = document.elements[i];
        const TSchSymbolInfo* symbol = symbols[i];
        const QVector<int>& own = jointsOf[i];
        if (!symbol || own.isEmpty())
            continue;
        if (symbol->conductor == TSchConductor::Node) {
            const int node = nodeOf(own.first());
            e.nodes = e.symbol == QLatin1String("busExt") ? QVector<int>{node} : QVector<int>{node, node};
            // A bus may end in the air; a wire that does is drawn wrong.
            if (e.symbol != QLatin1String("busExt"))
                for (const int k : wireEnds[i])
                    if (!touched[k])
                        warn(i, QStringLiteral("конец провода ни с чем не соединён"));
        } else if (symbol->conductor == TSchConductor::Ends) {
            e.nodes.append(nodeOf(own.first()));
            for (int k = 1; k + 1 < own.size(); ++k)
                if (probeTouched[own[k]])
                    e.nodes.append(nodeOf(own[k]));
            e.nodes.append(nodeOf(own.last()));
            if (!probeTouched[own.first()])
                warn(i, QStringLiteral("начало линии ни с чем не соединено"));
            if (!probeTouched[own.last()])
                warn(i, QStringLiteral("конец линии ни с чем не соединён"));
        } else {
            for (int k = 0; k < own.size(); ++k) {
                e.nodes.append(nodeOf(own[k]));
                if (!probeTouched[own[k]])
                    warn(i, QStringLiteral("вывод %1 ни с чем не соединён").arg(k + 1));
            }
            if (symbol->doubledNodes)
                e.nodes.resize(own.size() * 2);
        }
    }
    return result;
}
