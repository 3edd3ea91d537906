/*
 * Draws the measured value as a bar rising from the bottom of its box, with marks at the limits
 * that are on. Bar and marks share the scale from fullScale, so their heights can be compared. The
 * limits, the band and the value come from the digital item; only the colours are kept here.
 */
#include "scheme/items/CSchModelHistogramItem.h"

#include "scheme/CSchStyleOfScheme.h"

#include <QPainter>

void CSchModelHistogramItem::setExternalColorUstavki(bool on1, bool on2, const QColor& color1a,
                                                     const QColor& color1b, const QColor& color2a,
                                                     const QColor& color2b)
{
    m_colorsOn[0] = on1;
    m_colorsOn[1] = on2;
    m_colors[0][0] = color1a, m_colors[0][1] = color1b;
    m_colors[1][0] = color2a, m_colors[1][1] = color2b;
    changed();
}

QColor CSchModelHistogramItem::getBarColor() const
{
    const int band = getLimitBand();
    // The side serves as an index, 0 for the low colour and 1 for the high one. An unset colour
    // falls back to the text colour, which shows the band too.
    if (band && m_colorsOn[band - 1] && m_colors[band - 1][isAboveLimit()].isValid())
        return m_colors[band - 1][isAboveLimit()];
    return ownTextColor();
}

double CSchModelHistogramItem::fullScale() const
{
    double top = 0;
    for (int band = 0; band < 2; ++band)
        if (m_limitsOn[band])
            top = std::max({top, m_limits[band][1], m_limits[band][0]});
    // Without a positive limit the scale starts from 100, which also keeps it above zero for the
    // divisions in paintSymbol.
    if (top <= 0)
        top = 100;
    // A top limit of 25 gives a scale of 27.5, so 22 fills 80 percent of the box. A value of 40
    // stretches the scale to 40 and fills it.
    return std::max(top * 1.1, std::abs(getValue()));
}

void CSchModelHistogramItem::paintSymbol(QPainter* painter, bool detailed)
{
    const QSizeF size = getSize();
    const QRectF box(-size.width() / 2, -size.height() / 2, size.width(), size.height());
    painter->setPen(QPen(style().foreground, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(box);
    if (!hasValue()) {
        // No bar at all, rather than an empty bar that reads as zero.
        painter->drawLine(box.topLeft(), box.bottomRight());
        return;
    }
    const double scale = fullScale(), height = box.height() * std::min(1.0, std::abs(getValue()) / scale);
    painter->fillRect(QRectF(box.left() + 1, box.bottom() - height, box.width() - 2, height), getBarColor());
    if (!detailed)
        return;
    for (int band = 0; band < 2; ++band) {
        if (!m_limitsOn[band])
            continue;
        for (int side = 0; side < 2; ++side) {
            // A negative limit is clamped to the bottom edge, so its mark stays at the box.
            const double y = box.bottom() - box.height() * std::clamp(m_limits[band][side] / scale, 0.0, 1.0);
            painter->setPen(QPen(m_colorsOn[band] && m_colors[band][side].isValid() ? m_colors[band][side]
                                                                                    : style().foreground,
                                 1.5));
            painter->drawLine(QPointF(box.left() - 3, y), QPointF(box.right() + 3, y));
        }
    }
}
