#pragma once

#include "scheme/items/TSchSymbolGeometry.h"

#include <QColor>

class QPainter;

/// Paints the shared paths of a symbol as a stamp: the paths stroked and filled once for each colour,
/// pen width and on-screen scale and turn, kept as an image and copied wherever the painter stands.
/// Stroking a path costs far more than copying its pixels, and a scheme repeats a few hundred stamps
/// over tens of thousands of items. Painters that are not raster (printing, pictures) get the paths.
namespace TSchSymbolStamp {

void paint(QPainter* painter, const TSchSymbolPaths& paths, const QColor& color, double lineWidth);

} // namespace TSchSymbolStamp
