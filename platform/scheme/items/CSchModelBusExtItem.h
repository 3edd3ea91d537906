#pragma once

#include "scheme/items/CSchZironBaseItem.h"

#include <QPolygonF>

/// A bus bar: a bold bar along its polyline, one node for everything it joins.
class CSchModelBusExtItem : public CSchZironBaseItem
{
public:
    explicit CSchModelBusExtItem(const TSchElement& element);
    /// The polyline in scene coordinates.
    QPolygonF scenePolyline() const { return m_polyline.translated(pos()); }

protected:
    void paintSymbol(QPainter* painter, bool detailed) override;
    QRectF symbolRect() const override { return m_box; }

private:
    QPolygonF m_polyline;
    QRectF m_box;
    bool m_square;
};
