#pragma once

#include <QPolygonF>
#include <QVector>

class QColor;
class QPainter;

/// A solid conductor drawn as filled bars where its segments run straight across or down, which the
/// raster engine fills far faster than it strokes a wide pen; empty when any segment is slanted.
QVector<QRectF> conductorBars(const QPolygonF& polyline, double width);

/// Draws a solid conductor: a hairline when it is thinner than a pixel on screen, else its bars, else
/// the polyline with a wide pen.
void drawConductor(QPainter* painter, const QPolygonF& polyline, const QVector<QRectF>& bars, double width,
                   const QColor& color);
