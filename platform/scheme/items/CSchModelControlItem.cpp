/*
 * Keeps the switch position last received and draws the key from it; a new position is stored
 * before changed() is called.
 */
#include "scheme/items/CSchModelControlItem.h"

#include "scheme/CSchStyleOfScheme.h"
#include "scheme/items/CSchModelObjKAItem.h"

#include <QPainter>

CSchModelControlItem::CSchModelControlItem(const TSchElement& element) : CSchZironBaseItem(element) {}

bool CSchModelControlItem::setParam(int slot, int value)
{
    // Only slot 1 carries the position; false tells the caller that the value was not used.
    if (slot != 1)
        return false;
    m_position = switchPositionOf(value);
    changed();
    return true;
}

void CSchModelControlItem::paintSymbol(QPainter* painter, bool detailed)
{
    // A round key: filled when on, a ring when off, a crossed ring when not known.
    const QSizeF size = getSize();
    const double r = std::min(size.width(), size.height()) * 0.4;
    const QColor color = conductorColor();
    painter->setPen(QPen(color, style().lineWidth));
    painter->setBrush(m_position == TSchSwitchPosition::Closed ? QBrush(color) : QBrush(Qt::NoBrush));
    painter->drawEllipse(QPointF(0, 0), r, r);
    if (m_position == TSchSwitchPosition::Open && detailed)
        painter->drawEllipse(QPointF(0, 0), r * 0.45, r * 0.45);
    if (m_position == TSchSwitchPosition::Unknown) {
        // The cross ends just inside the ring: a 40 by 20 box gives r 8 and d 5.6, so its tips lie
        // about 7.9 from the centre.
        const double d = r * 0.7;
        painter->drawLine(QPointF(-d, -d), QPointF(d, d));
        painter->drawLine(QPointF(-d, d), QPointF(d, -d));
    }
}
