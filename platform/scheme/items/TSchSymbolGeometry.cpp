/*
 * Turns a symbol name into a kind and a kind into painter paths, built once for each mix of kind,
 * position, trolley and rounded size. A request is first stripped of states its kind does not
 * show, then packed into a key; on a miss a Builder fills the new cache entry in place, through
 * `buildSwitch` for switching devices and `buildOther` for the rest. Shapes are scaled from a box
 * centred on the origin with y growing downwards, so the top terminal lies at minus half the
 * height. The cache is shared by the callers and filled without a lock, so calls belong on one
 * thread.
 */
#include "scheme/items/TSchSymbolGeometry.h"

#include <QHash>
#include <QStringList>
#include <QTransform>

#include <cmath>
#include <unordered_map>

namespace {

// Names match exactly, case included, and of two rows with one name the later would win. Row order
// is also the order of `switchingDeviceNames`, so the ground disconnector has to stay below the
// other switching devices.
const struct {
    const char* name;
    TSchSymbolKind kind;
} symbolNames[] = {
    {"breaker", TSchSymbolKind::Breaker},
    {"loadBreakSwitch", TSchSymbolKind::LoadBreakSwitch},
    {"sliding_switch", TSchSymbolKind::WithdrawableBreaker},
    {"sliding_automat", TSchSymbolKind::WithdrawableAutomat},
    {"chassis_3Phase", TSchSymbolKind::Chassis},
    {"half_chassis", TSchSymbolKind::HalfChassis},
    {"automatic_power_unit", TSchSymbolKind::Automat},
    {"disconnector", TSchSymbolKind::Disconnector},
    {"sliding_disconnector", TSchSymbolKind::WithdrawableDisconnector},
    {"knife_switch", TSchSymbolKind::KnifeSwitch},
    {"_knife_switch_3", TSchSymbolKind::KnifeSwitch3Top},
    {"knife_switch_3", TSchSymbolKind::KnifeSwitch3Bottom},
    {"3x_position_ca", TSchSymbolKind::ThreePosition},
    {"reverse-starter", TSchSymbolKind::ReverseStarter},
    {"starter", TSchSymbolKind::Starter},
    {"ungroundShortcup", TSchSymbolKind::UngroundedShortCircuiter},
    {"shortCircuitingSwitch", TSchSymbolKind::ShortCircuiter},
    {"otdelitel", TSchSymbolKind::Isolator},
    {"disconnectorFuse", TSchSymbolKind::DisconnectorFuse},
    {"fuse", TSchSymbolKind::Fuse},
    {"fuse_trolley", TSchSymbolKind::WithdrawableFuse},
    {"groundDisconnector", TSchSymbolKind::GroundDisconnector},
    {"transformer_power", TSchSymbolKind::PowerTransformer2},
    {"transformer_3w", TSchSymbolKind::PowerTransformer3},
    {"current_transformer", TSchSymbolKind::CurrentTransformer},
    {"voltage_transformer", TSchSymbolKind::VoltageTransformer},
    {"load", TSchSymbolKind::Load},
    {"generator", TSchSymbolKind::Generator},
    {"capacitor", TSchSymbolKind::Capacitor},
    {"reactor", TSchSymbolKind::Reactor},
    {"control", TSchSymbolKind::Control},
};

/// Draws into one symbol's paths, the box centred on the origin.
struct Builder {
    // The cache entry itself. The methods only append, so it has to be empty when building starts.
    TSchSymbolPaths& out;
    // The size as rounded for the cache key, not as requested, so the shape does not depend on
    // which caller came first.
    double w, h;

    // Each call starts a subpath of its own, so lines that meet at a point are not joined by the
    // pen.
    void line(QPointF a, QPointF b)
    {
        out.stroke.moveTo(a);
        out.stroke.lineTo(b);
    }
    // `r` is half the side of the square the cross spans, not the length of an arm.
    void cross(QPointF c, double r)
    {
        line(c + QPointF(-r, -r), c + QPointF(r, r));
        line(c + QPointF(-r, r), c + QPointF(r, -r));
    }
    /// A transformer winding: a circle and the lead from `from` on it to its terminal.
    void winding(QPointF centre, double r, QPointF from, QPointF terminal)
    {
        // Assembled apart because the same path goes both into the common outline, for painting in
        // one colour, and into the list of windings.
        QPainterPath path;
        path.addEllipse(centre, r, r);
        path.moveTo(from);
        path.lineTo(terminal);
        out.stroke.addPath(path);
        // The order of the calls becomes the terminal order that readers of `windings` rely on.
        out.windings.append(path);
    }
    /// A ground sign hanging from p: three bars getting shorter downwards.
    void ground(QPointF p, double size)
    {
        for (int i = 0; i < 3; ++i) {
            // The top bar is `size` wide in full: size 30 gives half-widths of 15, 10 and 5, at 0,
            // 6 and 12 below p.
            const double half = size * (3 - i) / 6, y = p.y() + i * size / 5;
            line({p.x() - half, y}, {p.x() + half, y});
        }
    }
    /// A withdrawable contact: the fixed lead's end at `fixedEnd`, the device's chevron pulled `gap` away.
    void contact(double fixedEnd, double direction, double gap, TSchTrolley trolley)
    {
        // `direction` is 1 at the top contact and -1 at the bottom one, so the chevron moves and
        // opens towards the device. In a 40 by 100 box the upper lead ends at -36; a gap of 7 puts
        // the apex at -29 and the ends of its arms, 9 further in, at -20.
        const double c = std::min(0.3 * w, 0.09 * h), apex = fixedEnd + direction * gap;
        line({-c, apex + direction * c}, {0, apex});
        line({0, apex}, {c, apex + direction * c});
        if (trolley == TSchTrolley::Repair)
            line({-c, fixedEnd}, {c, fixedEnd});
    }

    void breaker(double top, double bottom, TSchSwitchPosition position, bool automat)
    {
        // The tighter of width and span sets the side, so the square stays within the box: width
        // 40 and span 100 give min(32, 45) = 32.
        const double a = std::min(0.8 * w, 0.45 * (bottom - top)), m = (top + bottom) / 2;
        const QRectF square(-a / 2, m - a / 2, a, a);
        line({0, top}, {0, square.top()});
        line({0, square.bottom()}, {0, bottom});
        out.stroke.addRect(square);
        if (position == TSchSwitchPosition::Closed)
            out.fill.addRect(square);
        else if (position == TSchSwitchPosition::Unknown)
            cross(square.center(), a / 2);
        // The automat's hook leaves the right side a third of the way down and curves out and up
        // to the level of the top edge.
        if (automat) {
            out.stroke.moveTo(square.topRight() + QPointF(0, a / 3));
            out.stroke.quadTo(square.topRight() + QPointF(a / 3, a / 3),
                              square.topRight() + QPointF(a / 3, 0));
        }
    }

    void fuse(double top, double bottom, TSchSwitchPosition position)
    {
        const double length = bottom - top, m = (top + bottom) / 2;
        const QRectF body(-std::min(0.25 * w, 0.15 * length), m - length / 4,
                          2 * std::min(0.25 * w, 0.15 * length), length / 2);
        out.stroke.addRect(body);
        // Closed runs one conductor through the whole body. Otherwise each lead enters by 0.3 of
        // the body's height and stops, leaving the middle 0.4 open: with a span of 100 the body is
        // 50 high and the break 20.
        if (position == TSchSwitchPosition::Closed) {
            line({0, top}, {0, bottom});
            return;
        }
        line({0, top}, {0, body.top() + body.height() * 0.3});
        line({0, body.bottom() - body.height() * 0.3}, {0, bottom});
        if (position == TSchSwitchPosition::Unknown)
            cross(body.center(), body.width() / 2);
    }

    /// The chassis alone: a plain conductor between its contacts, broken when open.
    void link(double top, double bottom, TSchSwitchPosition position)
    {
        // `gap` is half the break, so an open link lacks 0.3 of its span.
        const double m = (top + bottom) / 2, gap = (bottom - top) * 0.15;
        if (position == TSchSwitchPosition::Closed) {
            line({0, top}, {0, bottom});
            return;
        }
        line({0, top}, {0, m - gap});
        line({0, m + gap}, {0, bottom});
        if (position == TSchSwitchPosition::Unknown)
            cross({0, m}, gap);
        else {
            line({-gap, m - gap}, {gap, m - gap});
            line({-gap, m + gap}, {gap, m + gap});
        }
    }

    /// A blade between a fixed contact above and its hinge below; the tip is returned.
    QPointF blade(double top, double bottom, TSchSwitchPosition position, bool groundedHinge)
    {
        // Contact and hinge sit a quarter of the span from either end, which makes the blade half
        // the span long. `bladeMark` works out both heights again with the same fractions, so they
        // have to change together.
        const double length = bottom - top, contactY = top + 0.25 * length, hingeY = bottom - 0.25 * length;
        const double bar = std::min(0.5 * w, 0.3 * length), bladeLength = hingeY - contactY;
        line({0, top}, {0, contactY});
        line({-bar / 2, contactY}, {bar / 2, contactY});
        // A grounded hinge ends in a ground sign in place of the lower lead, so nothing is drawn
        // to the bottom terminal.
        if (groundedHinge) {
            line({0, hingeY}, {0, hingeY + 0.1 * length});
            ground({0, hingeY + 0.1 * length}, std::min(0.6 * w, 0.2 * length));
        } else
            line({0, hingeY}, {0, bottom});
        const QPointF hinge(0, hingeY);
        // No blade is drawn here, but the contact point is still returned, so that `bladeMark`
        // gets a direction of non-zero length.
        if (position == TSchSwitchPosition::Unknown) {
            cross({0, (contactY + hingeY) / 2}, std::min(0.3 * w, 0.2 * length));
            return {0, contactY};
        }
        QPointF tip(0, contactY);
        if (position == TSchSwitchPosition::Open) {
            // The blade leans by 30 degrees at most, and less in a narrow symbol, so that the tip
            // stays within 0.45 of the width from the axis. The inner limit of 1 keeps `asin` in
            // its domain when the symbol is wide. For 40 by 100 the blade is 50 long, the sine is
            // 18 / 50 = 0.36 and the angle about 21 degrees, which puts the tip 18 to the right.
            const double angle = std::min(M_PI / 6, std::asin(std::min(1.0, 0.45 * w / bladeLength)));
            tip = hinge + QPointF(bladeLength * std::sin(angle), -bladeLength * std::cos(angle));
        }
        line(hinge, tip);
        return tip;
    }

    /// Marks that tell the blade devices apart, drawn along the blade from the hinge to the tip.
    void bladeMark(TSchSymbolKind kind, QPointF tip, double top, double bottom, TSchSwitchPosition position)
    {
        const double length = bottom - top, hingeY = bottom - 0.25 * length,
                     r = std::min(0.12 * w, 0.06 * length);
        // `along` is the unit vector from hinge to tip; the division needs a span above zero. A
        // closed blade gives (0, -1), which makes `across` (1, 0).
        const QPointF hinge(0, hingeY),
            along = (tip - hinge) / std::hypot(tip.x() - hinge.x(), tip.y() - hinge.y());
        const QPointF across(-along.y(), along.x());
        // Marks that ride on the blade are left out when the position is unknown; those on the
        // leads, contact or hinge stay.
        const bool hasBlade = position != TSchSwitchPosition::Unknown;
        switch (kind) {
        case TSchSymbolKind::LoadBreakSwitch:
            // The circle rests on the contact bar from above, its centre one radius higher.
            out.stroke.addEllipse({0, top + 0.25 * length - r}, r, r);
            break;
        case TSchSymbolKind::KnifeSwitch:
        case TSchSymbolKind::KnifeSwitch3Bottom:
        case TSchSymbolKind::KnifeSwitch3Top:
            if (hasBlade)
                line(tip - across * 2 * r, tip + across * 2 * r);
            if (kind != TSchSymbolKind::KnifeSwitch) {
                // Three slanted strokes, `r` apart, cross the top lead for one kind and the bottom
                // lead for the other.
                const double y0 =
                    kind == TSchSymbolKind::KnifeSwitch3Top ? top + 0.08 * length : bottom - 0.2 * length;
                for (int i = 0; i < 3; ++i)
                    line({-r, y0 + i * r + r}, {r, y0 + i * r - r});
            }
            break;
        case TSchSymbolKind::Isolator: {
            QPolygonF arrow(QVector<QPointF>{hinge + QPointF(0, -3 * r), hinge + QPointF(-r, -r),
                                             hinge + QPointF(r, -r)});
            // The arrow is laid out for an upright blade and then turned about the hinge to follow
            // a leaning one. QTransform applies the last call first: the hinge goes to the origin,
            // the arrow turns, and the hinge goes back. An upright blade gives atan2(0, 1) = 0, so
            // nothing turns.
            if (hasBlade)
                arrow = QTransform()
                            .translate(hinge.x(), hinge.y())
                            .rotateRadians(std::atan2(along.x(), -along.y()))
                            .translate(-hinge.x(), -hinge.y())
                            .map(arrow);
            out.fill.addPolygon(arrow);
            out.fill.closeSubpath();
            break;
        }
        case TSchSymbolKind::ReverseStarter:
            // Moving to the arc's left end first keeps `arcTo` from drawing a line to it from the
            // previous shape. The sweep runs through the bottom, giving a cup below the hinge; the
            // fall-through adds the starter's own cup at the contact.
            out.stroke.moveTo(-2 * r, hingeY);
            out.stroke.arcTo(QRectF(-2 * r, hingeY - 2 * r, 4 * r, 4 * r), 180, 180);
            [[fallthrough]];
        case TSchSymbolKind::Starter: {
            const double y = top + 0.25 * length;
            out.stroke.moveTo(-2 * r, y);
            out.stroke.arcTo(QRectF(-2 * r, y - 2 * r, 4 * r, 4 * r), 180, 180);
            break;
        }
        case TSchSymbolKind::ShortCircuiter:
        case TSchSymbolKind::UngroundedShortCircuiter:
            if (hasBlade) {
                line(tip - along * 3 * r + across * r, tip);
                line(tip - along * 3 * r - across * r, tip);
            }
            break;
        case TSchSymbolKind::DisconnectorFuse:
            if (hasBlade) {
                const QPointF a = hinge + (tip - hinge) * 0.3, b = hinge + (tip - hinge) * 0.75;
                // The first corner is repeated because `addPolygon` does not close the outline by
                // itself.
                out.stroke.addPolygon(QPolygonF(QVector<QPointF>{
                    a + across * r, b + across * r, b - across * r, a - across * r, a + across * r}));
            }
            break;
        case TSchSymbolKind::ThreePosition: {
            // The earth contact is drawn in every position. Its ground sign is at most 0.3 of the
            // width wide, so from 0.35 off the axis it reaches just to the box's edge.
            const QPointF earth(0.35 * w, hingeY - 0.2 * length);
            line(earth + QPointF(-r, 0), earth + QPointF(r, 0));
            line(earth, earth + QPointF(0, 0.1 * length));
            ground(earth + QPointF(0, 0.1 * length), std::min(0.3 * w, 0.15 * length));
            break;
        }
        // Kinds without a mark, such as the plain and the ground disconnector, show the bare
        // blade.
        default:
            break;
        }
    }
};

// The gap grows from Normal through Test to Repair, which is not the order of the enum's values:
// 0, 7 and 14 for a height of 100.
double gapOf(TSchTrolley trolley, double h)
{
    switch (trolley) {
    case TSchTrolley::Normal:
        return 0;
    case TSchTrolley::Test:
        return 0.07 * h;
    case TSchTrolley::Repair:
        return 0.14 * h;
    }
    return 0;
}

// A withdrawable device first gets its fixed leads and contacts, which move `top` and `bottom`
// inwards; the body is then drawn in what is left, by the same code as the fixed kinds. With
// height 100 in Repair the fixed leads end at -36 and 36 and the body spans -22 to 22.
void buildSwitch(Builder& b, TSchSymbolKind kind, TSchSwitchPosition position, TSchTrolley trolley)
{
    double top = -b.h / 2, bottom = b.h / 2;
    if (TSchSymbolGeometry::isWithdrawable(kind)) {
        const double gap = gapOf(trolley, b.h), fixedTop = top + 0.14 * b.h,
                     fixedBottom = bottom - 0.14 * b.h;
        b.line({0, top}, {0, fixedTop});
        b.contact(fixedTop, 1, gap, trolley);
        top = fixedTop + gap;
        // Only the upper end has a contact here, so the link runs on to the bottom terminal and
        // `bottom` is left as it was.
        if (kind == TSchSymbolKind::HalfChassis) {
            b.link(top, bottom, position);
            return;
        }
        b.line({0, fixedBottom}, {0, bottom});
        b.contact(fixedBottom, -1, gap, trolley);
        bottom = fixedBottom - gap;
    }
    switch (kind) {
    case TSchSymbolKind::Breaker:
    case TSchSymbolKind::WithdrawableBreaker:
        b.breaker(top, bottom, position, false);
        return;
    case TSchSymbolKind::Automat:
    case TSchSymbolKind::WithdrawableAutomat:
        b.breaker(top, bottom, position, true);
        return;
    case TSchSymbolKind::Chassis:
        b.link(top, bottom, position);
        return;
    case TSchSymbolKind::Fuse:
    case TSchSymbolKind::WithdrawableFuse:
        b.fuse(top, bottom, position);
        return;
    // The remaining switching devices are built around a blade. The tip has to come from `blade`
    // first, since the mark is laid along it.
    default: {
        const bool grounded =
            kind == TSchSymbolKind::GroundDisconnector || kind == TSchSymbolKind::ShortCircuiter;
        const QPointF tip = b.blade(top, bottom, position, grounded);
        b.bladeMark(kind, tip, top, bottom, position);
    }
    }
}

void buildOther(Builder& b, TSchSymbolKind kind)
{
    const double hw = b.w / 2, hh = b.h / 2;
    switch (kind) {
    case TSchSymbolKind::PowerTransformer2: {
        // The centres are 1.2 radii apart, so the circles overlap. The height limit keeps their
        // far ends, 1.6 r from the middle, within 0.48 of the height, so the leads still point
        // outwards: 40 by 100 gives r = 18 and ends at -28.8 and 28.8.
        const double r = std::min(0.45 * b.w, 0.3 * b.h);
        b.winding({0, -0.6 * r}, r, {0, -1.6 * r}, {0, -hh});
        b.winding({0, 0.6 * r}, r, {0, 1.6 * r}, {0, hh});
        return;
    }
    case TSchSymbolKind::PowerTransformer3: {
        const double r = std::min(0.3 * b.w, 0.26 * b.h);
        // The lower windings lead to the terminals at a third of the width either side.
        b.winding({0, -0.55 * r}, r, {0, -1.55 * r}, {0, -hh});
        // Left before right, after the upper winding, to keep the terminal order.
        b.winding({-0.5 * r, 0.4 * r}, r, {-0.5 * r, 1.4 * r}, {-b.w / 3, hh});
        b.winding({0.5 * r, 0.4 * r}, r, {0.5 * r, 1.4 * r}, {b.w / 3, hh});
        return;
    }
    case TSchSymbolKind::CurrentTransformer: {
        const double r = std::min(0.35 * b.w, 0.25 * b.h);
        b.line({0, -hh}, {0, hh});
        b.out.stroke.addEllipse({0, 0}, r, r);
        b.line({-r, 0}, {-1.4 * r, 0});
        b.line({r, 0}, {1.4 * r, 0});
        return;
    }
    case TSchSymbolKind::VoltageTransformer: {
        // Both circles end by 0.25 + 3.2 * 0.18 = 0.826 of the height at the latest, just above
        // the ground sign at 0.85, so the lead between them does not turn back.
        const double r = std::min(0.3 * b.w, 0.18 * b.h);
        b.line({0, -hh}, {0, -hh + 0.25 * b.h});
        b.out.stroke.addEllipse({0, -hh + 0.25 * b.h + r}, r, r);
        b.out.stroke.addEllipse({0, -hh + 0.25 * b.h + 2.2 * r}, r, r);
        b.line({0, -hh + 0.25 * b.h + 3.2 * r}, {0, hh - 0.15 * b.h});
        b.ground({0, hh - 0.15 * b.h}, std::min(0.6 * b.w, 0.2 * b.h));
        return;
    }
    case TSchSymbolKind::Load: {
        const double a = std::min(0.4 * b.w, 0.25 * b.h);
        b.line({0, -hh}, {0, hh - 1.5 * a});
        b.out.fill.addPolygon(
            QPolygonF(QVector<QPointF>{{-a, hh - 1.5 * a}, {a, hh - 1.5 * a}, {0, hh}, {-a, hh - 1.5 * a}}));
        return;
    }
    case TSchSymbolKind::Generator: {
        const double r = std::min(0.45 * b.w, 0.35 * b.h);
        b.line({0, -hh}, {0, hh - 2 * r});
        b.out.stroke.addEllipse({0, hh - r}, r, r);
        // One wave through the circle's centre: the first curve arches above it, the second dips
        // below.
        b.out.stroke.moveTo(-0.6 * r, hh - r);
        b.out.stroke.cubicTo(-0.3 * r, hh - 1.6 * r, 0, hh - 1.3 * r, 0, hh - r);
        b.out.stroke.cubicTo(0, hh - 0.7 * r, 0.3 * r, hh - 0.4 * r, 0.6 * r, hh - r);
        return;
    }
    case TSchSymbolKind::Capacitor: {
        const double plate = 0.4 * b.w;
        b.line({0, -hh}, {0, -0.05 * b.h});
        b.line({-plate, -0.05 * b.h}, {plate, -0.05 * b.h});
        b.line({-plate, 0.1 * b.h}, {plate, 0.1 * b.h});
        b.line({0, 0.1 * b.h}, {0, 0.3 * b.h});
        b.ground({0, 0.3 * b.h}, 0.6 * b.w);
        return;
    }
    case TSchSymbolKind::Reactor: {
        // A hook: the conductor winds three quarters round the centre before going on.
        const double r = std::min(0.4 * b.w, 0.2 * b.h);
        b.line({0, -hh}, {0, -r});
        // `arcTo` goes on from the end of the line just drawn, which is the arc's own start at the
        // top. It turns clockwise by way of the right and the bottom to the left, from where the
        // next line returns to the centre.
        b.out.stroke.arcTo(QRectF(-r, -r, 2 * r, 2 * r), 90, -270);
        b.out.stroke.lineTo(0, 0);
        b.line({0, 0}, {0, hh});
        return;
    }
    // Control and Generic get a plain box without leads, and so would a new kind that has no case
    // above.
    default:
        b.out.stroke.addRoundedRect(QRectF(-hw * 0.8, -hh * 0.8, b.w * 0.8, b.h * 0.8), hw * 0.2, hw * 0.2);
        return;
    }
}

} // namespace

TSchSymbolKind TSchSymbolGeometry::kindOf(const QString& symbolName)
{
    static const QHash<QString, TSchSymbolKind> kinds = [] {
        QHash<QString, TSchSymbolKind> byName;
        for (const auto& row : symbolNames)
            byName.insert(QString::fromLatin1(row.name), row.kind);
        return byName;
    }();
    return kinds.value(symbolName, TSchSymbolKind::Generic);
}

// Rests on the enum's order: a switching device added after `GroundDisconnector` would lose its
// position in `paths` and be drawn by `buildOther`.
bool TSchSymbolGeometry::isSwitchingDevice(TSchSymbolKind kind)
{
    return kind <= TSchSymbolKind::GroundDisconnector;
}

// A kind left out here loses its trolley state in `paths` and gets no contacts in `buildSwitch`.
bool TSchSymbolGeometry::isWithdrawable(TSchSymbolKind kind)
{
    switch (kind) {
    case TSchSymbolKind::WithdrawableBreaker:
    case TSchSymbolKind::WithdrawableAutomat:
    case TSchSymbolKind::WithdrawableDisconnector:
    case TSchSymbolKind::WithdrawableFuse:
    case TSchSymbolKind::Chassis:
    case TSchSymbolKind::HalfChassis:
        return true;
    default:
        return false;
    }
}

const QStringList& TSchSymbolGeometry::switchingDeviceNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const auto& row : symbolNames)
            if (isSwitchingDevice(row.kind))
                list.append(QString::fromLatin1(row.name));
        return list;
    }();
    return names;
}

const TSchSymbolPaths& TSchSymbolGeometry::paths(TSchSymbolKind kind, TSchSwitchPosition position,
                                                 TSchTrolley trolley, QSizeF size)
{
    // A node-based map: items keep pointers into it while others are added.
    static std::unordered_map<quint64, TSchSymbolPaths> cache;
    // States that do not change the drawing are reset before the key is made, so that a plain fuse
    // in Repair and in Normal share one entry.
    if (!isSwitchingDevice(kind))
        position = TSchSwitchPosition::Open, trolley = TSchTrolley::Normal;
    if (!isWithdrawable(kind))
        trolley = TSchTrolley::Normal;
    // Sizes are told apart in quarter units: a width of 40.1 becomes 160 and is drawn as 40. The
    // mask holds each to sixteen bits, which covers sizes below 16384 units.
    const quint64 w = quint64(std::lround(size.width() * 4)) & 0xFFFF,
                  h = quint64(std::lround(size.height() * 4)) & 0xFFFF;
    // Kind takes the low eight bits, position and trolley four each, width and height sixteen
    // each. A closed breaker of 40 by 100 gives 0 | 1 << 8 | 160 << 16 | 400 << 32.
    const quint64 key = quint64(kind) | quint64(position) << 8 | quint64(trolley) << 12 | w << 16 | h << 32;
    // A miss creates empty paths in place and a hit leaves the entry alone. Nothing is erased,
    // which keeps the returned references valid, and each new size adds to the map.
    auto [entry, inserted] = cache.try_emplace(key);
    if (inserted) {
        Builder builder{entry->second, w / 4.0, h / 4.0};
        if (isSwitchingDevice(kind))
            buildSwitch(builder, kind, position, trolley);
        else
            buildOther(builder, kind);
    }
    return entry->second;
}
