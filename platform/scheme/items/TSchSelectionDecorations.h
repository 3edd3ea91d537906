#pragma once

#include <QPainterPath>

#include <QRectF>

class CSchStyleOfScheme;
class QPainter;

/// How far the selection styles an item wears reach out of its symbol's box: frames and ground signs
/// on every side, rows of badges above.
struct TSchDecorationExtent {
    double frame = 0;
    double badges = 0;
    int badgesPerRow = 1;
    bool operator==(const TSchDecorationExtent&) const = default;
};

/// The drawing of selection styles around a symbol, from the looks of the style table. Styles are
/// drawn in the table's order whatever the order they were added in, each kind of part in a place of
/// its own: halos under the symbol, hatching over it, frames on rings outwards, a ground sign beside
/// it and badges above it.
namespace TSchSelectionDecorations {

/// `styles` holds a bit for each index of the style table.
TSchDecorationExtent extent(quint64 styles, const CSchStyleOfScheme& style, double symbolWidth);
/// The room an item keeps for its decorations once it has worn some: at least as far as a ground sign,
/// which also holds a few frames, on every side, and one row of badges above.
TSchDecorationExtent keptRoom(const TSchDecorationExtent& worn);
void paintUnder(QPainter* painter, quint64 styles, const CSchStyleOfScheme& style, const QRectF& box,
                const TSchDecorationExtent& extent);
/// At small scales dashes turn solid and badges lose their letters, but every part keeps its colour.
/// A hatch covers `hatchArea`, or the box when that is empty.
void paintOver(QPainter* painter, quint64 styles, const CSchStyleOfScheme& style, const QRectF& box,
               const TSchDecorationExtent& extent, bool detailed, bool blinkOn,
               const QPainterPath& hatchArea = QPainterPath());

} // namespace TSchSelectionDecorations
