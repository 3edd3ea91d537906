#include "scheme/document/TSchNodeResolver.h"

#include "scheme/document/TSchSymbolCatalog.h"
#include "scheme/document/TSchXmlAttributes.h"

#include <QHash>
#include <QLineF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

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

/// Disjoint sets of joints: the places that touch, directly or through others.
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
        if (a != b)
            m_parent[std::max(a, b)] = std::min(a, b);
    }

private:
    QVector<int> m_parent;
};

double distanceToSegment(const QPointF& p, const QLineF& s)
{
    // A point beyond the segment's box widened by the tolerance is farther than that: no need to look closer.
    const double r = TSchNodeResolver::tolerance;
    if (p.x() < std::min(s.x1(), s.x2()) - r || p.x() > std::max(s.x1(), s.x2()) + r
        || p.y() < std::min(s.y1(), s.y2()) - r || p.y() > std::max(s.y1(), s.y2()) + r)
        return std::numeric_limits<double>::infinity();
    const QPointF d = s.p2() - s.p1();
    const double length2 = QPointF::dotProduct(d, d);
    const double t = length2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - s.p1(), d) / length2, 0.0, 1.0);
    const QPointF nearest = s.p1() + t * d;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

/// Buckets of probes and segments on a square grid, so that each probe meets only its neighbours.
///
/// A long segment goes to a coarser grid, cells `spread` times larger each step, so that it fills
/// a few buckets instead of one for every small cell it crosses; a probe looks in every grid.
class TGrid
{
public:
    explicit TGrid(double cell) : m_cell(cell) {}

    void addProbe(int i, const QPointF& p)
    {
        m_probes[key(cellOf(p.x(), m_cell), cellOf(p.y(), m_cell))].append(i);
    }

    void addSegment(int i, const QLineF& s)
    {
        const double length = s.length();
        std::size_t level = 0;
        while (level < m_segments.size() && length > spread * m_segments[level].cell)
            ++level;
        while (level == m_segments.size()) {
            m_segments.push_back({m_segments.empty() ? m_cell : m_segments.back().cell * spread, {}});
            if (length <= spread * m_segments.back().cell)
                break;
            ++level;
        }
        const double cell = m_segments[level].cell;
        Buckets& buckets = m_segments[level].buckets;
        // Samples half a cell apart, each widened by a quarter cell, cover every cell the segment
        // crosses without walking the whole bounding box of a long diagonal.
        const double reach = cell / 4 + TSchNodeResolver::tolerance;
        const int steps = std::max(1, int(std::ceil(length / (cell / 2))));
        for (int k = 0; k <= steps; ++k) {
            const QPointF p = s.pointAt(double(k) / steps);
            for (qint64 x = cellOf(p.x() - reach, cell); x <= cellOf(p.x() + reach, cell); ++x)
                for (qint64 y = cellOf(p.y() - reach, cell); y <= cellOf(p.y() + reach, cell); ++y) {
                    // Only this segment is being added, so a repeat is always the last entry.
                    QVector<int>& bucket = buckets[key(x, y)];
                    if (bucket.isEmpty() || bucket.last() != i)
                        bucket.append(i);
                }
        }
    }

    template <class F>
    void nearProbes(const QPointF& p, F&& f) const
    {
        visit(m_probes, m_cell, p, f);
    }
    template <class F>
    void nearSegments(const QPointF& p, F&& f) const
    {
        for (const TLevel& level : m_segments)
            visit(level.buckets, level.cell, p, f);
    }

private:
    using Buckets = QHash<quint64, QVector<int>>;
    struct TLevel {
        double cell;
        Buckets buckets;
    };

    /// How much longer than its cell a segment may be, and how much larger each coarser cell is.
    static constexpr double spread = 16;

    static qint64 cellOf(double v, double cell) { return qint64(std::floor(v / cell)); }

    /// A cell's key, its bits spread: the hash of a 64-bit key keeps little more than 2x ^ y, so
    /// plain packed cells of one neighbourhood would share a handful of hash values.
    static quint64 key(qint64 x, qint64 y)
    {
        // The mix is one-to-one, so distinct cells keep distinct keys.
        quint64 k = (quint64(x) << 32) ^ (quint64(y) & 0xffffffff);
        k = (k ^ (k >> 30)) * 0xbf58476d1ce4e5b9ULL;
        k = (k ^ (k >> 27)) * 0x94d049bb133111ebULL;
        return k ^ (k >> 31);
    }

    template <class F>
    static void visit(const Buckets& buckets, double cell, const QPointF& p, F& f)
    {
        const double r = TSchNodeResolver::tolerance;
        for (qint64 x = cellOf(p.x() - r, cell); x <= cellOf(p.x() + r, cell); ++x)
            for (qint64 y = cellOf(p.y() - r, cell); y <= cellOf(p.y() + r, cell); ++y)
                if (const auto bucket = buckets.constFind(key(x, y)); bucket != buckets.cend())
                    for (const int i : *bucket)
                        f(i);
    }

    double m_cell;
    Buckets m_probes;
    std::vector<TLevel> m_segments; ///< finest first
};

double gridCell(const TSchDocument& document)
{
    QRectF extent;
    for (const TSchElement& e : document.elements)
        extent |= QRectF(e.pos - QPointF(e.size.width(), e.size.height()), e.size * 2);
    // Small cells for ordinary schemes; a bounded number of columns for absurdly wide ones.
    return std::max(64.0, std::max(extent.width(), extent.height()) / 4096);
}

/// One resolution: the places of a drawing where nodes begin, which of them touch, and their numbers.
///
/// A joint is a place that may become a node: a terminal, a corner of a line, or a wire or a bus
/// as a whole. Probes are the points that look for something to touch; segments are the parts of
/// wires and buses that whatever lies on them joins.
class TResolver
{
public:
    TResolver(TSchDocument& document, const QVector<qint64>& lines) : m_document(document), m_lines(lines) {}

    TSchNodeResolver::Result run(int firstNode)
    {
        gather();
        touch();
        m_result.nextNode = firstNode;
        for (int i = 0; i < m_document.elements.size(); ++i)
            number(i);
        return m_result;
    }

private:
    int newJoint(int element)
    {
        m_jointsOf[element].append(m_sets.add());
        m_touched.append(false);
        return m_touched.size() - 1;
    }

    void gather()
    {
        const int count = m_document.elements.size();
        m_jointsOf.resize(count);
        m_symbols.resize(count);
        for (int i = 0; i < count; ++i) {
            TSchElement& e = m_document.elements[i];
            e.nodes.clear();
            const TSchSymbolInfo* symbol = m_symbols[i] = TSchSymbolCatalog::find(e.symbol);
            if (!symbol)
                continue;
            if (symbol->conductor == TSchConductor::Node && e.points.size() >= 2) {
                const int joint = newJoint(i);
                m_wireEnds.insert(i, {int(m_probes.size()), int(m_probes.size()) + 1});
                m_probes.append({e.points.first(), joint, i});
                m_probes.append({e.points.last(), joint, i});
                for (int k = 1; k < e.points.size(); ++k)
                    m_segments.append({QLineF(e.points[k - 1], e.points[k]), joint, i});
            } else if (symbol->conductor == TSchConductor::Ends) {
                for (const QPointF& point : std::as_const(e.points))
                    m_probes.append({point, newJoint(i), i});
            } else if (symbol->conductor == TSchConductor::None) {
                for (int k = 0; k < symbol->terminals.size(); ++k)
                    m_probes.append({TSchSymbolCatalog::terminalPoint(e, *symbol, k), newJoint(i), i});
            }
        }
    }

    void touch()
    {
        TGrid grid(gridCell(m_document));
        for (int i = 0; i < m_probes.size(); ++i)
            grid.addProbe(i, m_probes[i].point);
        for (int i = 0; i < m_segments.size(); ++i)
            grid.addSegment(i, m_segments[i].line);
        m_probeTouched.fill(false, m_probes.size());
        for (int i = 0; i < m_probes.size(); ++i) {
            const TProbe& probe = m_probes[i];
            grid.nearProbes(probe.point, [&](int j) {
                const TProbe& other = m_probes[j];
                const QPointF d = other.point - probe.point;
                if (other.element != probe.element && std::abs(d.x()) <= TSchNodeResolver::tolerance
                    && std::abs(d.y()) <= TSchNodeResolver::tolerance
                    && std::hypot(d.x(), d.y()) <= TSchNodeResolver::tolerance)
                    join(i, other.joint);
            });
            grid.nearSegments(probe.point, [&](int j) {
                const TSegment& segment = m_segments[j];
                if (segment.element != probe.element
                    && distanceToSegment(probe.point, segment.line) <= TSchNodeResolver::tolerance)
                    join(i, segment.joint);
            });
        }
        // A set is a node when it joins two places or holds a wire or a bus, a node by itself.
        m_members.fill(0, m_touched.size());
        for (int j = 0; j < m_touched.size(); ++j)
            ++m_members[m_sets.find(j)];
        for (const TSegment& segment : std::as_const(m_segments))
            m_members[m_sets.find(segment.joint)] = std::max(m_members[m_sets.find(segment.joint)], 2);
    }

    void join(int probe, int joint)
    {
        m_sets.join(m_probes[probe].joint, joint);
        m_probeTouched[probe] = true;
        m_touched[m_probes[probe].joint] = true;
    }

    int nodeOf(int joint)
    {
        const int root = m_sets.find(joint);
        if (m_members[root] < 2)
            return 0;
        const auto found = m_numbers.constFind(root);
        if (found != m_numbers.cend())
            return *found;
        m_numbers.insert(root, m_result.nextNode);
        return m_result.nextNode++;
    }

    void warn(int element, const QString& what)
    {
        const TSchElement& e = m_document.elements[element];
        m_result.warnings.append(TSchXmlAttributes::onLine(
            m_lines.value(element),
            QStringLiteral("%1 (id %2) %3").arg(e.symbol, QString::number(e.id), what)));
    }

    /// Numbers count up in drawing order, so the same drawing always gets the same numbers.
    void number(int i)
    {
        TSchElement& e = m_document.elements[i];
        const TSchSymbolInfo* symbol = m_symbols[i];
        const QVector<int>& own = m_jointsOf[i];
        if (!symbol || own.isEmpty())
            return;
        const bool bus = e.symbol == QLatin1String("busExt");
        switch (symbol->conductor) {
        case TSchConductor::Node:
            e.nodes = QVector<int>(bus ? 1 : 2, nodeOf(own.first()));
            // A bus may end in the air; a wire that does is drawn wrong.
            for (const int probe : m_wireEnds.value(i))
                if (!bus && !m_probeTouched[probe])
                    warn(i, QStringLiteral("конец провода ни с чем не соединён"));
            break;
        case TSchConductor::Ends:
            e.nodes.append(nodeOf(own.first()));
            for (int k = 1; k + 1 < own.size(); ++k)
                if (m_touched[own[k]])
                    e.nodes.append(nodeOf(own[k]));
            e.nodes.append(nodeOf(own.last()));
            if (!m_touched[own.first()])
                warn(i, QStringLiteral("начало линии ни с чем не соединено"));
            if (!m_touched[own.last()])
                warn(i, QStringLiteral("конец линии ни с чем не соединён"));
            break;
        case TSchConductor::None:
            for (int k = 0; k < own.size(); ++k) {
                e.nodes.append(nodeOf(own[k]));
                if (!m_touched[own[k]])
                    warn(i, QStringLiteral("вывод %1 ни с чем не соединён").arg(k + 1));
            }
            if (symbol->doubledNodes)
                e.nodes.resize(own.size() * 2);
            break;
        }
    }

    TSchDocument& m_document;
    const QVector<qint64>& m_lines;
    QVector<const TSchSymbolInfo*> m_symbols;
    QVector<QVector<int>> m_jointsOf;
    QVector<TProbe> m_probes;
    QVector<TSegment> m_segments;
    QHash<int, QVector<int>> m_wireEnds;
    TUnion m_sets;
    QVector<bool> m_touched;      ///< by joint: something touches it
    QVector<bool> m_probeTouched; ///< by probe
    QVector<int> m_members;       ///< by root joint: how many places the set joins
    QHash<int, int> m_numbers;
    TSchNodeResolver::Result m_result;
};

} // namespace

TSchNodeResolver::Result TSchNodeResolver::resolve(TSchDocument& document, const QVector<qint64>& lines,
                                                   int firstNode)
{
    return TResolver(document, lines).run(firstNode);
}
