#pragma once

#include <QPolygonF>

class QColor;
class QPainter;

/// Whether every segment of a conductor runs straight across or down, so that it can be drawn as filled
/// bars, which the raster engine fills far faster than it strokes a wide pen.
bool runsSquare(const QPolygonF& polyline);

/// Draws a solid conductor: a hairline when it is thinner than a pixel on screen, else its bars where it
/// `runsSquare`, else the polyline with a wide pen. The bars are made as they are drawn: a scheme's tens
/// of thousands of conductors keep no copy of their shape.
void drawConductor(QPainter* painter, const QPolygonF& polyline, bool square, double width,
                   const QColor& color);
