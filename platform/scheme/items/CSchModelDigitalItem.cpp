/*
 * Keeps the number behind the displayed text and derives the limit band and text colour from it on
 * request. The setParam overloads store a number from slot 0 first and then pass the call on to
 * the text item, which decides the result.
 */
#include "scheme/items/CSchModelDigitalItem.h"

#include "scheme/CSchStyleOfScheme.h"

namespace {

const QString noValue = QStringLiteral("—");
const QColor warningColor(255, 224, 0);
const QColor alarmColor(255, 48, 48);

} // namespace

void CSchModelDigitalItem::setExternalUstavki(bool on1, bool on2, double limit1a, double limit1b,
                                              double limit2a, double limit2b)
{
    m_limitsOn[0] = on1;
    m_limitsOn[1] = on2;
    m_limits[0][0] = limit1a, m_limits[0][1] = limit1b;
    m_limits[1][0] = limit2a, m_limits[1][1] = limit2b;
    changed();
}

int CSchModelDigitalItem::getLimitBand() const
{
    if (!m_hasValue)
        return 0;
    // The alarm pair is tried first, so it wins when both are passed. With 10 to 20 warning and 5
    // to 25 alarming, 27 gives 2, 22 gives 1, and 20 gives 0, as a limit itself is still inside.
    for (int band = 1; band >= 0; --band)
        if (m_limitsOn[band] && (m_value < m_limits[band][0] || m_value > m_limits[band][1]))
            return band + 1;
    return 0;
}

bool CSchModelDigitalItem::isAboveLimit() const
{
    const int band = getLimitBand();
    return band && m_value > m_limits[band - 1][1];
}

QColor CSchModelDigitalItem::ownTextColor() const
{
    switch (getLimitBand()) {
    case 2:
        return alarmColor;
    case 1:
        return warningColor;
    default:
        return CSchModelTextItem::ownTextColor();
    }
}

void CSchModelDigitalItem::setBound(bool bound)
{
    CSchModelTextItem::setBound(bound);
    // The dash is set only before the first value, so binding again does not wipe a number already
    // shown.
    if (bound && !m_hasValue)
        setText(noValue);
}

void CSchModelDigitalItem::setValue(double value)
{
    m_value = value;
    m_hasValue = true;
    changed();
}

bool CSchModelDigitalItem::setParam(int slot, int value)
{
    if (slot == 0)
        setValue(value);
    return CSchModelTextItem::setParam(slot, value);
}

bool CSchModelDigitalItem::setParam(int slot, float value, int decimals)
{
    if (slot == 0)
        setValue(double(value));
    return CSchModelTextItem::setParam(slot, value, decimals);
}

bool CSchModelDigitalItem::setParam(int slot, const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Text that is no number leaves the stored value as it was.
    if (slot == 0 && ok)
        setValue(value);
    return CSchModelTextItem::setParam(slot, text);
}
