/*
 * Reduces a bus to a polyline around the item's position, whether it came as points or as a box,
 * so that painting has one form to deal with.
 */
#include "scheme/items/CSchModelBusExtItem.h"

#include "scheme/CSchStyleOfScheme.h"
#include "scheme/items/TSchConductorBars.h"

#include <QPainter>

CSchModelBusExtItem::CSchModelBusExtItem(const TSchElement& element) : CSchZironBaseItem(element)
{
    m_polyline.reserve(element.points.size());
    for (const QPointF& point : element.points)
        m_polyline.append(point - element.pos);
    // A bus drawn as a box lies along its longer side.
    if (m_polyline.size() < 2) {
        const QSizeF size = element.size;
        m_polyline = size.width() >= size.height()
                         ? QPolygonF(QVector<QPointF>{{-size.width() / 2, 0}, {size.width() / 2, 0}})
                         : QPolygonF(QVector<QPointF>{{0, -size.height() / 2}, {0, size.height() / 2}});
    }
    const QRectF bounds = m_polyline.boundingRect();
    // Keeps the box at least 10 units wide and high.
    const double dx = std::max(0.0, 10 - bounds.width()) / 2, dy = std::max(0.0, 10 - bounds.height()) / 2;
    m_box = bounds.adjusted(-dx, -dy, dx, dy);
    m_square = runsSquare(m_polyline);
}

void CSchModelBusExtItem::paintSymbol(QPainter* painter, bool)
{
    drawConductor(painter, m_polyline, m_square, style().busWidth, conductorColor());
}
