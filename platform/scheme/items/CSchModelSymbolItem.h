#pragma once

#include "scheme/items/CSchZironBaseItem.h"
#include "scheme/items/TSchSymbolGeometry.h"

/// Equipment without a switching state: power, current and voltage transformers, loads, generators
/// and any symbol the library draws as a plain outline.
class CSchModelSymbolItem : public CSchZironBaseItem
{
public:
    explicit CSchModelSymbolItem(const TSchElement& element);

    TSchSymbolKind getSymbolKind() const { return m_kind; }
    /// A power transformer's windings take the colours of the voltages at their terminals; 0 leaves a
    /// winding in the element's own colour.
    void setWindingVoltages(const QVector<double>& voltages);
    bool isPowerTransformer() const { return !m_paths->windings.isEmpty(); }
    /// Invalid where a winding keeps the element's colour.
    const QVector<QColor>& getWindingColors() const { return m_windingColors; }

protected:
    void paintSymbol(QPainter* painter, bool detailed) override;

private:
    TSchSymbolKind m_kind;
    const TSchSymbolPaths* m_paths;
    QVector<QColor> m_windingColors;
};
