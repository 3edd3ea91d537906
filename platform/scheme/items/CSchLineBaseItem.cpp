/*
 * Keeps a line's points relative to the item's position and works out once its style, box and
 * whether it can be drawn as bars. Painting then chooses between drawConductor for solid lines and
 * a dashed pen for the rest.
 */
#include "scheme/items/CSchLineBaseItem.h"

#include "scheme/CSchStyleOfScheme.h"
#include "scheme/items/TSchConductorBars.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace {

// A symbol not listed here, such as a plain wire, keeps the constructor's solid style and width
// factor of 0.75.
const struct {
    const char* symbol;
    Qt::PenStyle dash;
    double widthFactor;
} lineKinds[] = {
    {"air_line", Qt::SolidLine, 1},
    {"cable_line", Qt::DashLine, 1},
    {"bus_line", Qt::SolidLine, 1.75},
};

} // namespace

CSchLineBaseItem::CSchLineBaseItem(const TSchElement& element)
    : CSchZironBaseItem(element), m_dash(Qt::SolidLine), m_widthFactor(0.75)
{
    for (const auto& kind : lineKinds)
        if (element.symbol == QLatin1String(kind.symbol))
            m_dash = kind.dash, m_widthFactor = kind.widthFactor;
    m_polyline.reserve(element.points.size());
    for (const QPointF& point : element.points)
        m_polyline.append(point - element.pos);
    m_square = m_dash == Qt::SolidLine && runsSquare(m_polyline);
    // A straight conductor has a flat box; its selection styles need room to show.
    const QRectF bounds = m_polyline.boundingRect();
    // Each side is widened to at least 8 units: a horizontal line of height 0 gets 4 above and 4
    // below.
    const double dx = std::max(0.0, 8 - bounds.width()) / 2, dy = std::max(0.0, 8 - bounds.height()) / 2;
    m_box = bounds.adjusted(-dx, -dy, dx, dy);
}

QPainterPath CSchLineBaseItem::shape() const
{
    // Built on the first call and then kept, which holds because the polyline is not changed after
    // construction.
    if (m_shape.isEmpty()) {
        QPainterPath line;
        line.addPolygon(m_polyline);
        QPainterPathStroker stroker;
        stroker.setWidth(8);
        m_shape = stroker.createStroke(line);
    }
    return m_shape;
}

void CSchLineBaseItem::paintSymbol(QPainter* painter, bool detailed)
{
    const double width = style().lineWidth * m_widthFactor;
    // Without detail a dashed line is drawn solid as well.
    if (m_dash == Qt::SolidLine || !detailed)
        return drawConductor(painter, m_polyline, m_square, width, conductorColor());
    painter->setPen(
        QPen(conductorColor(), width, detailed ? m_dash : Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPolyline(m_polyline);
}
