#pragma once

#include "scheme/items/CSchZironBaseItem.h"
#include "scheme/marks/TempEquip_struct.h"

#include <QPainterPath>

/// A temporary element on the scheme: a portable ground, shunt, jumper, line cut or unbolting,
/// insulating cap or mobile generator, drawn at the terminal of its equipment where the neighbour is
/// joined (a jumper from there to its second equipment's terminal, a shunt across its switch). It keeps
/// its own copy of the record it was placed with, items included. It lies above the equipment.
class CSchModelTempEquipItem : public CSchZironBaseItem
{
public:
    /// `at1` and `at2` are the terminal points in the scene; `outward` points from the equipment to
    /// its terminal, `size` is the equipment's.
    CSchModelTempEquipItem(int id, const TempEquip_struct& record, QPointF at1, QPointF at2, QPointF outward,
                           double size);

    const TempEquip_struct& record() const { return m_record; }
    TempEquip_struct& record() { return m_record; }
    /// The stroke and fill of a kind, in local coordinates from the first terminal.
    static QPainterPath strokeOf(int kind, QPointF to2, QPointF outward, double size);
    static QPainterPath fillOf(int kind, QPointF to2, QPointF outward, double size);

protected:
    void paintSymbol(QPainter* painter, bool detailed) override;
    QRectF symbolRect() const override { return m_box; }

private:
    TempEquip_struct m_record;
    QPainterPath m_stroke;
    QPainterPath m_fill;
    QRectF m_box;
};
