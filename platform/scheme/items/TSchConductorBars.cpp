#include "scheme/items/TSchConductorBars.h"

#include "scheme/items/LevelOfDetail.h"

#include <QPainter>

bool runsSquare(const QPolygonF& polyline)
{
    if (polyline.size() < 2)
        return false;
    for (int i = 1; i < polyline.size(); ++i) {
        const QPointF a = polyline[i - 1], b = polyline[i];
        if (!qFuzzyCompare(a.x(), b.x()) && !qFuzzyCompare(a.y(), b.y()))
            return false;
    }
    return true;
}

namespace {

/// The bar of the segment from `a` to `b`, `width` across.
QRectF bar(QPointF a, QPointF b, double width)
{
    const QPointF half(width / 2, width / 2);
    return {QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())) - half,
            QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())) + half};
}

/// The bar grown to at least `least` across each side, about its middle.
QRectF atLeast(const QRectF& bar, double least)
{
    const double dx = std::max(0.0, least - bar.width()) / 2, dy = std::max(0.0, least - bar.height()) / 2;
    return bar.adjusted(-dx, -dy, dx, dy);
}

} // namespace

void drawConductor(QPainter* painter, const QPolygonF& polyline, bool square, double width,
                   const QColor& color)
{
    const double scale = levelOfDetail(painter->worldTransform());
    if (width * scale < 1.5 && square && !painter->testRenderHint(QPainter::Antialiasing)
        && painter->worldTransform().type() <= QTransform::TxScale) {
        // A hairline's run across or down, filled one pixel thick: the same pixels as a stroke, for a
        // fraction of what the stroker costs to set up.
        for (int i = 1; i < polyline.size(); ++i)
            painter->fillRect(atLeast(bar(polyline[i - 1], polyline[i], width), 1 / scale), color);
    } else if (width * scale < 1.5) {
        painter->setPen(QPen(color, 0));
        painter->setBrush(Qt::NoBrush);
        painter->drawPolyline(polyline);
    } else if (square) {
        for (int i = 1; i < polyline.size(); ++i)
            painter->fillRect(bar(polyline[i - 1], polyline[i], width), color);
    } else {
        painter->setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPolyline(polyline);
    }
}
