#include "scheme/items/TSchSymbolStamp.h"

#include <QCache>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace {

/// Enough for every symbol in every position and colour at a few scales at once.
constexpr int cacheBytes = 48 << 20;
/// Scales and turns closer than this share a stamp: a thousandth of a pixel per unit is never seen.
constexpr double matrixStep = 1e-3;

struct TKey {
    const TSchSymbolPaths* paths;
    QRgb color;
    qint64 width;
    qint64 m11, m12, m21, m22;
    bool smooth;
    bool operator==(const TKey&) const = default;
};

uint qHash(const TKey& key, uint seed = 0)
{
    const qint64 parts[] = {
        qint64(quintptr(key.paths)), key.color, key.width, key.m11, key.m12, key.m21, key.m22, key.smooth};
    return qHashRange(std::begin(parts), std::end(parts), seed);
}

struct TStamp {
    QImage image;
    QPoint offset; ///< of the image's corner from the item's origin, in device pixels
};

qint64 step(double value)
{
    return qint64(std::llround(value / matrixStep));
}

void stroke(QPainter* painter, const TSchSymbolPaths& paths, const QColor& color, double lineWidth)
{
    painter->setPen(QPen(color, lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(paths.stroke);
    if (!paths.fill.isEmpty())
        painter->fillPath(paths.fill, color);
}

TStamp* make(const TSchSymbolPaths& paths, const QColor& color, double lineWidth, const QTransform& turn,
             bool smooth)
{
    // Mitred corners may reach out by a few pen widths; one more pixel keeps smoothing whole.
    const double reach = lineWidth * 2;
    const QRectF local =
        paths.stroke.boundingRect().united(paths.fill.boundingRect()).adjusted(-reach, -reach, reach, reach);
    const QRect device = turn.mapRect(local).toAlignedRect().adjusted(-1, -1, 1, 1);
    auto* stamp = new TStamp{QImage(device.size(), QImage::Format_ARGB32_Premultiplied), device.topLeft()};
    stamp->image.fill(Qt::transparent);
    QPainter painter(&stamp->image);
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    painter.setTransform(turn * QTransform::fromTranslate(-device.left(), -device.top()));
    stroke(&painter, paths, color, lineWidth);
    return stamp;
}

} // namespace

void TSchSymbolStamp::paint(QPainter* painter, const TSchSymbolPaths& paths, const QColor& color,
                            double lineWidth)
{
    const QTransform at = painter->worldTransform();
    if (painter->paintEngine()->type() != QPaintEngine::Raster || at.type() > QTransform::TxRotate)
        return stroke(painter, paths, color, lineWidth);

    static QCache<TKey, TStamp> stamps(cacheBytes);
    const bool smooth = painter->testRenderHint(QPainter::Antialiasing);
    const TKey key{&paths,         color.rgba(),   step(lineWidth), step(at.m11()),
                   step(at.m12()), step(at.m21()), step(at.m22()),  smooth};
    TStamp* stamp = stamps.object(key);
    if (!stamp) {
        const QTransform turn(at.m11(), at.m12(), at.m21(), at.m22(), 0, 0);
        stamp = make(paths, color, lineWidth, turn, smooth);
        const int bytes = int(stamp->image.sizeInBytes());
        if (!stamps.insert(key, stamp, bytes))
            return stroke(painter, paths, color, lineWidth);
        stamp = stamps.object(key);
    }
    // Whole device pixels: the stamp was drawn for them, and copying on a pixel grid is the fast path.
    const QPoint origin = at.map(QPointF(0, 0)).toPoint() + stamp->offset;
    painter->setWorldTransform(QTransform());
    painter->drawImage(origin, stamp->image);
    painter->setWorldTransform(at);
}
