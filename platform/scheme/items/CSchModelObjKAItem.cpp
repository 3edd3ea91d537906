#include "scheme/items/CSchModelObjKAItem.h"

#include "scheme/CSchStyleOfScheme.h"
#include "scheme/items/TSchSymbolStamp.h"

#include <QPainter>

TSchSwitchPosition switchPositionOf(int value)
{
    return value == 0   ? TSchSwitchPosition::Open
           : value == 1 ? TSchSwitchPosition::Closed
                        : TSchSwitchPosition::Unknown;
}

CSchModelObjKAItem::CSchModelObjKAItem(const TSchElement& element)
    : CSchZironBaseItem(element), m_kind(TSchSymbolGeometry::kindOf(element.symbol))
{
    // An unbound device keeps the position it was drawn in; a drawing that gives none claims none.
    bool drawn = false;
    const int position = element.text.toInt(&drawn);
    setState(drawn ? switchPositionOf(position) : TSchSwitchPosition::Unknown, TSchTrolley::Normal);
}

void CSchModelObjKAItem::setBound(bool bound)
{
    CSchZironBaseItem::setBound(bound);
    if (bound && !m_told)
        setState(TSchSwitchPosition::Unknown, m_trolley);
}

bool CSchModelObjKAItem::setParam(int slot, int value)
{
    if (slot == 1) {
        m_told = true;
        setState(switchPositionOf(value), m_trolley);
        return true;
    }
    if (slot == 2) {
        setState(m_position, value == 1   ? TSchTrolley::Repair
                             : value == 2 ? TSchTrolley::Test
                                          : TSchTrolley::Normal);
        return true;
    }
    return false;
}

void CSchModelObjKAItem::setState(TSchSwitchPosition position, TSchTrolley trolley)
{
    const TSchSymbolPaths* paths = &TSchSymbolGeometry::paths(m_kind, position, trolley, getSize());
    m_position = position;
    m_trolley = trolley;
    if (paths != m_paths) {
        m_paths = paths;
        changed();
    }
}

void CSchModelObjKAItem::paintSymbol(QPainter* painter, bool detailed)
{
    const QColor color = conductorColor();
    if (!detailed) {
        // A plain box still tells closed (filled) from open (hollow) and unknown (crossed). A hairline
        // is all a small scale can show, and the raster engine draws it fastest.
        const QRectF box = symbolRect().adjusted(getSize().width() * 0.2, getSize().height() * 0.25,
                                                 -getSize().width() * 0.2, -getSize().height() * 0.25);
        if (m_position == TSchSwitchPosition::Closed) {
            // The box with its outline, filled in one call: an overview paints tens of thousands of them.
            const double pen = style().lineWidth;
            painter->fillRect(box.adjusted(-pen / 2, -pen / 2, pen / 2, pen / 2), color);
            return;
        }
        painter->setPen(QPen(color, 0));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(box);
        if (m_position == TSchSwitchPosition::Unknown)
            painter->drawLine(box.topLeft(), box.bottomRight());
        return;
    }
    TSchSymbolStamp::paint(painter, *m_paths, color, style().lineWidth);
}
