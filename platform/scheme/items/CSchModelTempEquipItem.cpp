#include "scheme/items/CSchModelTempEquipItem.h"

#include <QPainter>
#include <QtMath>

namespace {

// The colours of the icons that set these elements.
const QColor elementColor(0xe3, 0x9a, 0x12);
const QColor elementFill(0xfb, 0xe3, 0xb4);
const QColor darkColor(0x26, 0x32, 0x3f);

TSchElement elementOf(int id, QPointF at)
{
    TSchElement element;
    element.id = id;
    element.type = TSchItemType::TempEquip;
    element.symbol = QStringLiteral("temporary_element");
    // Lists and hints name the element by its type and equipment, which the plug-in knows.
    element.pos = at;
    return element;
}

QPointF unit(QPointF v)
{
    const double length = std::hypot(v.x(), v.y());
    return length > 1e-9 ? v / length : QPointF(0, -1);
}

/// A quarter turn: the side of a conductor, where a ground is hung so that it hides nothing.
QPointF side(QPointF v)
{
    return {-v.y(), v.x()};
}

/// A ground's bars, three shrinking strokes across `dir` at `at`.
void addGroundBars(QPainterPath& path, QPointF at, QPointF dir, double size)
{
    const QPointF across = side(dir);
    for (int i = 0; i < 3; ++i) {
        const QPointF centre = at + dir * (i * size * 0.18);
        const double half = size * (0.36 - i * 0.12);
        path.moveTo(centre - across * half);
        path.lineTo(centre + across * half);
    }
}

/// An arc from the origin to `to`, bowed to the side by a third of its length, but never so far that a
/// long jumper sweeps across the scheme.
void addArc(QPainterPath& path, QPointF to, QPointF bow, double size)
{
    const double length = std::hypot(to.x(), to.y());
    const QPointF middle = to / 2 + bow * std::clamp(length / 3, 6.0, size * 1.5);
    path.moveTo(0, 0);
    path.quadTo(2 * middle - to / 2, to);
}

} // namespace

CSchModelTempEquipItem::CSchModelTempEquipItem(int id, const TempEquip_struct& record, QPointF at1,
                                               QPointF at2, QPointF outward, double size)
    : CSchZironBaseItem(elementOf(id, at1)), m_record(record)
{
    const QPointF to2 = at2 - at1;
    m_stroke = strokeOf(record.kind, to2, outward, size);
    m_fill = fillOf(record.kind, to2, outward, size);
    m_box = (m_stroke.boundingRect() | m_fill.boundingRect()).adjusted(-2, -2, 2, 2);
    setZValue(4);
}

QPainterPath CSchModelTempEquipItem::strokeOf(int kind, QPointF to2, QPointF outward, double size)
{
    const QPointF out = unit(outward);
    const QPointF aside = side(out);
    QPainterPath path;
    switch (kind) {
    case TempEquip_struct::PortableGround: {
        // Hung beside the terminal: a lead to the side, then the bars.
        const QPointF end = aside * size * 0.9;
        path.moveTo(0, 0);
        path.lineTo(end);
        addGroundBars(path, end, aside, size);
        break;
    }
    case TempEquip_struct::Shunt:
    case TempEquip_struct::JumperSwitches:
    case TempEquip_struct::JumperBuses:
    case TempEquip_struct::JumperLines:
        addArc(path, to2, kind == TempEquip_struct::Shunt ? aside : unit(side(to2)), size);
        break;
    case TempEquip_struct::LineCut: {
        // Two bars across the line, `outward` running along it.
        for (const double offset : {-0.18, 0.18}) {
            const QPointF centre = out * (offset * size);
            path.moveTo(centre - aside * size * 0.4);
            path.lineTo(centre + aside * size * 0.4);
        }
        break;
    }
    case TempEquip_struct::LineBulch: {
        // A hexagon, the nut, around the terminal.
        const double r = size * 0.32;
        for (int i = 0; i <= 6; ++i) {
            const double a = qDegreesToRadians(90.0 + 60.0 * i);
            const QPointF p(r * std::cos(a), r * std::sin(a));
            i == 0 ? path.moveTo(p) : path.lineTo(p);
        }
        break;
    }
    case TempEquip_struct::InsulatingCap: {
        // A dome over the terminal, open towards the equipment.
        const double r = size * 0.32;
        const QPointF base = -out * r * 0.3;
        path.moveTo(base - aside * r);
        path.lineTo(base - aside * r + out * r);
        path.quadTo(base + out * (r * 2.2), base + aside * r + out * r);
        path.lineTo(base + aside * r);
        path.closeSubpath();
        break;
    }
    case TempEquip_struct::PortableGenerator: {
        // A circle with a wave, on a lead to the side.
        const double r = size * 0.35;
        const QPointF centre = aside * (size * 0.6 + r);
        path.moveTo(0, 0);
        path.lineTo(aside * size * 0.6);
        path.addEllipse(centre, r, r);
        const QPointF along = out * r * 0.55;
        path.moveTo(centre - along);
        path.cubicTo(centre - along * 0.5 + aside * r * 0.6, centre - aside * r * 0.6, centre);
        path.cubicTo(centre + aside * r * 0.6, centre + along * 0.5 - aside * r * 0.6, centre + along);
        break;
    }
    default:
        break;
    }
    return path;
}

QPainterPath CSchModelTempEquipItem::fillOf(int kind, QPointF to2, QPointF outward, double size)
{
    QPainterPath path;
    const double dot = std::max(size * 0.08, 1.5);
    switch (kind) {
    case TempEquip_struct::PortableGround:
    case TempEquip_struct::PortableGenerator:
        path.addEllipse(QPointF(0, 0), dot, dot);
        break;
    case TempEquip_struct::Shunt:
    case TempEquip_struct::JumperSwitches:
    case TempEquip_struct::JumperBuses:
    case TempEquip_struct::JumperLines:
        path.addEllipse(QPointF(0, 0), dot, dot);
        path.addEllipse(to2, dot, dot);
        break;
    case TempEquip_struct::InsulatingCap:
        path = strokeOf(kind, to2, outward, size);
        break;
    case TempEquip_struct::LineBulch:
        path.addEllipse(QPointF(0, 0), size * 0.13, size * 0.13);
        break;
    default:
        break;
    }
    return path;
}

void CSchModelTempEquipItem::paintSymbol(QPainter* painter, bool detailed)
{
    Q_UNUSED(detailed);
    painter->setRenderHint(QPainter::Antialiasing);
    if (!m_fill.isEmpty()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(m_record.kind == TempEquip_struct::InsulatingCap ? elementFill
                          : m_record.kind == TempEquip_struct::LineBulch   ? darkColor
                                                                           : elementColor);
        painter->drawPath(m_fill);
    }
    QPen pen(elementColor, 2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(m_stroke);
}
