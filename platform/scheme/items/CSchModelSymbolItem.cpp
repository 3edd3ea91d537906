#include "scheme/items/CSchModelSymbolItem.h"

#include "scheme/CSchStyleOfScheme.h"

#include <QPainter>

namespace {

TSchSymbolKind kindOf(const TSchElement& element)
{
    const TSchSymbolKind kind = TSchSymbolGeometry::kindOf(element.symbol);
    // A transformer lists each terminal twice: six node numbers make three windings.
    if (kind == TSchSymbolKind::PowerTransformer2 && element.nodes.size() >= 6)
        return TSchSymbolKind::PowerTransformer3;
    if (kind == TSchSymbolKind::Generic && element.type == TSchItemType::Transformer)
        return element.nodes.size() >= 6 ? TSchSymbolKind::PowerTransformer3
                                         : TSchSymbolKind::PowerTransformer2;
    return kind;
}

} // namespace

CSchModelSymbolItem::CSchModelSymbolItem(const TSchElement& element)
    : CSchZironBaseItem(element), m_kind(kindOf(element)),
      m_paths(&TSchSymbolGeometry::paths(m_kind, TSchSwitchPosition::Open, TSchTrolley::Normal, element.size))
{}

void CSchModelSymbolItem::paintSymbol(QPainter* painter, bool detailed)
{
    const QColor color = conductorColor();
    painter->setPen(QPen(color, style().lineWidth));
    painter->setBrush(Qt::NoBrush);
    if (!detailed) {
        painter->drawRect(symbolRect().adjusted(getSize().width() * 0.2, getSize().height() * 0.2,
                                                -getSize().width() * 0.2, -getSize().height() * 0.2));
        return;
    }
    painter->drawPath(m_paths->stroke);
    if (!m_paths->fill.isEmpty())
        painter->fillPath(m_paths->fill, color);
}
