#pragma once

#include "scheme/items/CSchZironBaseItem.h"

/// A bay drawn as one symbol with its own sub-scheme inside. It owns the sub-scheme's text and answers
/// for the equipment drawn in it, so that lists and marks find that equipment on the main scheme.
class CSchCompositeBaseItem : public CSchZironBaseItem
{
public:
    explicit CSchCompositeBaseItem(const TSchElement& element);

    bool isComposite() const override { return true; }
    QVector<int> getCompositeEquipment() const override { return m_inner; }
    const QString& getSubScheme() const { return m_subScheme; }

protected:
    void paintSymbol(QPainter* painter, bool detailed) override;

private:
    QString m_subScheme;
    QVector<int> m_inner;
};

/// A substation drawn as one symbol, its sub-scheme inside.
class CSchModelCompositeTP_Item : public CSchCompositeBaseItem
{
public:
    using CSchCompositeBaseItem::CSchCompositeBaseItem;

    bool isCompositeTP() const override { return true; }

protected:
    void paintSymbol(QPainter* painter, bool detailed) override;
};
