#pragma once

#include "scheme/items/CSchZironBaseItem.h"

#include <QPolygonF>

/// A conductor: an air, cable or bus line, or a plain wire, drawn along its polyline in its voltage's
/// colour. Its first and last nodes are its ends.
class CSchLineBaseItem : public CSchZironBaseItem
{
public:
    explicit CSchLineBaseItem(const TSchElement& element);

    /// The stroke of the polyline, so that a click beside a slanted line does not hit it.
    QPainterPath shape() const override;
    /// The polyline in scene coordinates.
    QPolygonF scenePolyline() const { return m_polyline.translated(pos()); }

protected:
    void paintSymbol(QPainter* painter, bool detailed) override;
    QRectF symbolRect() const override { return m_box; }
    /// A conductor is hatched along its run, not over the box of a slanted or bent one.
    QPainterPath hatchArea() const override { return shape(); }

private:
    QPolygonF m_polyline;
    QRectF m_box;
    mutable QPainterPath m_shape;
    Qt::PenStyle m_dash;
    double m_widthFactor;
    bool m_square; ///< Solid, and drawn as bars.
};
