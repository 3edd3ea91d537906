#pragma once

#include "scheme/items/CSchModelTextItem.h"

/// A measured value shown as a number, coloured when it leaves its limits: the warning pair first,
/// the alarm pair over it. A bound value shows a dash until its first value arrives, so that a
/// placeholder drawn in the scheme is never read as a measurement.
class CSchModelDigitalItem : public CSchModelTextItem
{
public:
    using CSchModelTextItem::CSchModelTextItem;

    /// Limits from the binding: pair 1 (low, high) warns, pair 2 (low, high) alarms; each only when on.
    void setExternalUstavki(bool on1, bool on2, double limit1a, double limit1b, double limit2a,
                            double limit2b);

    /// Which limit the value has passed: 0 none, 1 the warning pair, 2 the alarm pair.
    int getLimitBand() const;
    /// Which side of its band the value lies on: false below the low limit, true above the high one.
    bool isAboveLimit() const;
    bool hasValue() const { return m_hasValue; }
    double getValue() const { return m_value; }

    void setBound(bool bound) override;
    bool setParam(int slot, int value) override;
    bool setParam(int slot, float value, int decimals) override;
    bool setParam(int slot, const QString& text) override;

protected:
    QColor ownTextColor() const override;
    void setValue(double value);

    bool m_limitsOn[2] = {false, false};
    double m_limits[2][2] = {{0, 0}, {0, 0}};

private:
    double m_value = 0;
    bool m_hasValue = false;
};
