/*
 * Measures and paints what selection styles add around a symbol: halos, hatching, nested frames, a
 * ground sign and badges. The styles are bits, each standing for an index in the style's table.
 * extent() turns them into the room they need, and paintUnder and paintOver then place their
 * shapes by that same result, so the measuring and the painting must change together. paintUnder
 * belongs before the symbol and paintOver after it.
 */
#include "scheme/items/TSchSelectionDecorations.h"

#include "scheme/CSchStyleOfScheme.h"

#include <QPainter>
#include <QVarLengthArray>

namespace {

constexpr double frameGap = 2.5;
constexpr double badgeHeight = 9;
constexpr double badgeSlot = 16;
// Reach of the ground sign from the symbol's edge: its middle lies 7 out, the longest bar adds 6,
// and the square cap of the pen 2 wide adds 1.
constexpr double groundReach = 14;

const QFont& badgeFont()
{
    static const QFont font = [] {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(8);
        f.setBold(true);
        return f;
    }();
    return font;
}

QColor readableOn(const QColor& fill)
{
    // Goes by HSL lightness, so a pure red badge, at 0.5, gets white text and a light grey one
    // black.
    return fill.lightnessF() > 0.55 ? Qt::black : Qt::white;
}

bool wears(quint64 styles, int index)
{
    // The one must be 64 bits wide before the shift, or indexes from 31 up would not work; the
    // index must stay below 64.
    return styles & (quint64(1) << index);
}

void paintGround(QPainter* painter, const QRectF& box, const QColor& color)
{
    // A ground sign hangs beside the symbol's right side.
    const QPointF top(box.right() + groundReach / 2, box.center().y());
    painter->setPen(QPen(color, 2));
    painter->drawLine(QPointF(box.right(), top.y() - 4), QPointF(top.x(), top.y() - 4));
    painter->drawLine(QPointF(top.x(), top.y() - 4), top);
    // The bars shrink downwards: half widths 6, 4 and 2 at 0, 3 and 6 below the stem.
    for (int bar = 0; bar < 3; ++bar) {
        const double half = 6 - 2 * bar, y = top.y() + 3 * bar;
        painter->drawLine(QPointF(top.x() - half, y), QPointF(top.x() + half, y));
    }
}

} // namespace

TSchDecorationExtent TSchSelectionDecorations::extent(quint64 styles, const CSchStyleOfScheme& style,
                                                      double symbolWidth)
{
    int frames = 0, badges = 0;
    bool ground = false;
    double widest = 0;
    for (int i = 0; i < style.selectionCount(); ++i) {
        if (!wears(styles, i))
            continue;
        const TSchSelectionLook& look = style.selectionLook(i);
        if (look.frame.isValid())
            ++frames, widest = std::max(widest, look.width);
        if (look.halo.isValid())
            widest = std::max(widest, 4.0);
        badges += look.badgeColor.isValid() && !look.badge.isEmpty();
        ground |= look.ground.isValid();
    }
    TSchDecorationExtent extent;
    // Frames add up because they nest, while the ground sign stands beside the symbol and merely
    // sets a minimum. One frame of width 1 gives 2.5 + 1 = 3.5, or 14 if a ground is worn too.
    extent.frame = std::max(frames * frameGap + widest, ground ? groundReach : 0.0);
    // The added 1 is there because the last badge in a row needs no gap after it. A symbol 24 wide
    // with a frame of 3.5 gives 32 / 16 = 2 per row, so three badges take two rows, 20 high. At
    // least one per row keeps the division below valid.
    extent.badgesPerRow = std::max(1, int((symbolWidth + 2 * extent.frame + 1) / badgeSlot));
    const int badgeRows = (badges + extent.badgesPerRow - 1) / extent.badgesPerRow;
    extent.badges = badgeRows * (badgeHeight + 1);
    return extent;
}

TSchDecorationExtent TSchSelectionDecorations::keptRoom(const TSchDecorationExtent& worn)
{
    TSchDecorationExtent room = worn;
    room.frame = std::max(worn.frame, groundReach);
    room.badges = std::max(worn.badges, badgeHeight + 1);
    // Row length is no part of the room, so it must not make two equal rooms differ. The result
    // serves for bounds and not for paintOver, which divides by badgesPerRow.
    room.badgesPerRow = 0;
    return room;
}

void TSchSelectionDecorations::paintUnder(QPainter* painter, quint64 styles, const CSchStyleOfScheme& style,
                                          const QRectF& box, const TSchDecorationExtent& extent)
{
    // A halo is a soft ring under the frames; it leaves the symbol itself clear.
    const double e = extent.frame - 2;
    for (int i = 0; i < style.selectionCount(); ++i)
        if (wears(styles, i) && style.selectionLook(i).halo.isValid()) {
            painter->setPen(QPen(style.selectionLook(i).halo, 5));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(box.adjusted(-e, -e, e, e), 3, 3);
        }
}

void TSchSelectionDecorations::paintOver(QPainter* painter, quint64 styles, const CSchStyleOfScheme& style,
                                         const QRectF& box, const TSchDecorationExtent& extent, bool detailed,
                                         bool blinkOn, const QPainterPath& hatchArea)
{
    int ring = 0;
    QVarLengthArray<const TSchSelectionLook*, 8> badges;
    for (int i = 0; i < style.selectionCount(); ++i) {
        if (!wears(styles, i))
            continue;
        const TSchSelectionLook& look = style.selectionLook(i);
        if (look.hatch.isValid()) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(QBrush(look.hatch, detailed ? Qt::BDiagPattern : Qt::Dense5Pattern));
            if (hatchArea.isEmpty())
                painter->drawRect(box);
            else
                painter->drawPath(hatchArea);
        }
        if (look.frame.isValid()) {
            // The ring number counts frames worn, not table indexes, so frames stay 2.5 apart
            // without holes. In the off phase a blinking frame thins to 1 but keeps its ring, so
            // the geometry does not change with the blink.
            const double width = look.blink && !blinkOn ? 1.0 : look.width, e = ++ring * frameGap;
            painter->setPen(
                QPen(look.frame, width, detailed ? look.dash : Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(box.adjusted(-e, -e, e, e));
        }
        if (look.ground.isValid())
            paintGround(painter, box, look.ground);
        // Badges wait until the loop ends, so that no later hatch or frame covers them.
        if (look.badgeColor.isValid() && !look.badge.isEmpty())
            badges.append(&look);
    }
    // Badges line up right to left above the frames, wrapping to a new row when the item is narrow.
    const double right = box.right() + extent.frame, bottom = box.top() - extent.frame - 1;
    if (!badges.isEmpty() && detailed)
        painter->setFont(badgeFont());
    for (int k = 0; k < badges.size(); ++k) {
        const int row = k / extent.badgesPerRow, column = k % extent.badgesPerRow;
        // Each slot of 16 holds a badge 15 wide and a gap of 1. With right at 100, the first badge
        // spans 85 to 100 and the second 69 to 84. Rows climb by 10, which matches the height
        // extent() reserved.
        const QRectF badge(right - (column + 1) * badgeSlot + 1, bottom - (row + 1) * (badgeHeight + 1) + 1,
                           badgeSlot - 1, badgeHeight);
        painter->setPen(Qt::NoPen);
        painter->setBrush(badges[k]->badgeColor);
        painter->drawRoundedRect(badge, 2, 2);
        if (detailed) {
            painter->setPen(readableOn(badges[k]->badgeColor));
            painter->drawText(badge, Qt::AlignCenter, badges[k]->badge);
        }
    }
}
