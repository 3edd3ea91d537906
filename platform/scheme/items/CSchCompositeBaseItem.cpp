/*
 * Draws a composite symbol as a frame in the conductor's colour and, when detail is asked for,
 * adds an inner frame with the display name in it. The substation variant repeats the same steps
 * with rounded frames.
 */
#include "scheme/items/CSchCompositeBaseItem.h"

#include "scheme/CSchStyleOfScheme.h"

#include <QPainter>

CSchCompositeBaseItem::CSchCompositeBaseItem(const TSchElement& element)
    : CSchZironBaseItem(element), m_subScheme(element.subScheme), m_inner(element.innerEquipment)
{}

void CSchCompositeBaseItem::paintSymbol(QPainter* painter, bool detailed)
{
    // A double frame says that there is more inside.
    const QRectF box = symbolRect();
    painter->setPen(QPen(conductorColor(), style().lineWidth));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(box);
    if (!detailed)
        return;
    // The inner frame uses the pen and empty brush set for the outer one, so it has to come before
    // the pen takes the text colour. The name wraps inside it, but one too long runs over the
    // frame instead of being clipped.
    painter->drawRect(box.adjusted(3, 3, -3, -3));
    QFont font = style().captionFont;
    painter->setFont(font);
    painter->setPen(style().textColor);
    painter->drawText(box.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap | Qt::TextDontClip,
                      getDispName());
}

void CSchModelCompositeTP_Item::paintSymbol(QPainter* painter, bool detailed)
{
    // A substation's frame has rounded corners, a bay's has square ones.
    const QRectF box = symbolRect();
    painter->setPen(QPen(conductorColor(), style().lineWidth));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(box, 6, 6);
    if (!detailed)
        return;
    painter->drawRoundedRect(box.adjusted(3, 3, -3, -3), 4, 4);
    painter->setFont(style().captionFont);
    painter->setPen(style().textColor);
    painter->drawText(box.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap | Qt::TextDontClip,
                      getDispName());
}
