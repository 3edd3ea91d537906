#include "scheme/items/TSchConductorBars.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

QVector<QRectF> conductorBars(const QPolygonF& polyline, double width)
{
    QVector<QRectF> bars;
    for (int i = 1; i < polyline.size(); ++i) {
        const QPointF a = polyline[i - 1], b = polyline[i];
        if (!qFuzzyCompare(a.x(), b.x()) && !qFuzzyCompare(a.y(), b.y()))
            return {};
        const QPointF half(width / 2, width / 2);
        bars.append(QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())) - half,
                           QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())) + half));
    }
    return bars;
}

void drawConductor(QPainter* painter, const QPolygonF& polyline, const QVector<QRectF>& bars, double width,
                   const QColor& color)
{
    const double scale = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    if (width * scale < 1.5) {
        painter->setPen(QPen(color, 0));
        painter->setBrush(Qt::NoBrush);
        painter->drawPolyline(polyline);
    } else if (!bars.isEmpty()) {
        for (const QRectF& bar : bars)
            painter->fillRect(bar, color);
    } else {
        painter->setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPolyline(polyline);
    }
}
