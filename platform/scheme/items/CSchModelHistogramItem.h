#pragma once

#include "scheme/items/CSchModelDigitalItem.h"

/// A measured value shown as a bar from zero, with marks at its limits; the bar takes the colour the
/// binding gave the limit it has passed.
class CSchModelHistogramItem : public CSchModelDigitalItem
{
public:
    using CSchModelDigitalItem::CSchModelDigitalItem;

    /// Colours of the low and high limit of each pair.
    void setExternalColorUstavki(bool on1, bool on2, const QColor& color1a, const QColor& color1b,
                                 const QColor& color2a, const QColor& color2b);
    /// The colour the bar is filled with now.
    QColor getBarColor() const;

protected:
    void paintSymbol(QPainter* painter, bool detailed) override;

private:
    /// The value at the top of the bar's box: the highest limit, or the value when it goes higher.
    double fullScale() const;

    bool m_colorsOn[2] = {false, false};
    QColor m_colors[2][2];
};
