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

protected:
    void paintSymbol(QPainter* painter, bool detailed) override;

private:
    TSchSymbolKind m_kind;
    const TSchSymbolPaths* m_paths;
};
