/*
 * Draws stateless equipment from an outline chosen once, at construction, by kind and size.
 * Voltages set later become one colour per winding, and painting chooses between a hairline box, a
 * single-colour stamp and separately stroked windings.
 */
#include "scheme/items/CSchModelSymbolItem.h"

#include "scheme/CSchStyleOfScheme.h"
#include "scheme/items/TSchSymbolStamp.h"

#include <QPainter>

namespace {

TSchSymbolKind kindOf(const TSchElement& element)
{
    const TSchSymbolKind kind = TSchSymbolGeometry::kindOf(element.symbol);
    // A transformer lists each terminal twice: six node numbers make three windings.
    if (kind == TSchSymbolKind::PowerTransformer2 && element.nodes.size() >= 6)
        return TSchSymbolKind::PowerTransformer3;
    // A transformer whose symbol maps to Generic still gets windings: four nodes give two, six
    // give three.
    if (kind == TSchSymbolKind::Generic && element.type == TSchItemType::Transformer)
        return element.nodes.size() >= 6 ? TSchSymbolKind::PowerTransformer3
                                         : TSchSymbolKind::PowerTransformer2;
    return kind;
}

} // namespace

// The outline lookup reads m_kind, so m_kind must stay declared before m_paths.
CSchModelSymbolItem::CSchModelSymbolItem(const TSchElement& element)
    : CSchZironBaseItem(element), m_kind(kindOf(element)),
      m_paths(&TSchSymbolGeometry::paths(m_kind, TSchSwitchPosition::Open, TSchTrolley::Normal, element.size))
{}

void CSchModelSymbolItem::setWindingVoltages(const QVector<double>& voltages)
{
    m_windingColors.clear();
    // A short list reads as 0 past its end, so {110, 0} on three windings gives one colour and two
    // invalid entries.
    for (int i = 0; i < m_paths->windings.size(); ++i)
        m_windingColors.append(voltages.value(i) > 0 ? style().voltageColor(voltages[i]) : QColor());
    changed();
}

void CSchModelSymbolItem::paintSymbol(QPainter* painter, bool detailed)
{
    const QColor color = conductorColor();
    if (!detailed) {
        painter->setPen(QPen(color, 0));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(symbolRect().adjusted(getSize().width() * 0.2, getSize().height() * 0.2,
                                                -getSize().width() * 0.2, -getSize().height() * 0.2));
        return;
    }
    // The list is empty until voltages are set, and stays empty for a symbol without windings.
    if (m_windingColors.isEmpty())
        return TSchSymbolStamp::paint(painter, *m_paths, color, style().lineWidth);
    // Transformers are few; each winding is stroked in its own colour.
    painter->setBrush(Qt::NoBrush);
    for (int i = 0; i < m_paths->windings.size(); ++i) {
        const QColor winding = m_windingColors.value(i).isValid() ? m_windingColors[i] : color;
        painter->setPen(QPen(winding, style().lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter->drawPath(m_paths->windings[i]);
    }
}
