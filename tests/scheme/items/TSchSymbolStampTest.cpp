#include "scheme/items/TSchSymbolStamp.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

/// The symbol drawn in the middle of a picture under a turn and scale, stamped or stroked as it is.
QImage drawn(const TSchSymbolPaths& paths, const QTransform& turn, bool stamped)
{
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(turn * QTransform::fromTranslate(60, 60));
    if (stamped) {
        TSchSymbolStamp::paint(&painter, paths, QColor(0, 180, 200), 2);
    } else {
        painter.setPen(QPen(QColor(0, 180, 200), 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.drawPath(paths.stroke);
        if (!paths.fill.isEmpty())
            painter.fillPath(paths.fill, QColor(0, 180, 200));
    }
    return image;
}

/// Pixels lit in one picture and dark in the other, ignoring the faint edges smoothing leaves.
int differing(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += (qGreen(a.pixel(x, y)) > 120) != (qGreen(b.pixel(x, y)) > 120);
    return count;
}

TEST(SymbolStamp, DrawsWhatStrokingDrawsAtAnyTurnAndScale)
{
    const struct {
        const char* name;
        QTransform turn;
    } cases[] = {
        {"as drawn", {}},
        {"enlarged", QTransform::fromScale(1.7, 1.7)},
        {"turned a quarter", QTransform().rotate(90)},
        {"mirrored and turned", QTransform::fromScale(-1, 1).rotate(270)},
    };
    for (const auto& symbol : {TSchSymbolKind::Breaker, TSchSymbolKind::WithdrawableDisconnector}) {
        const TSchSymbolPaths& paths =
            TSchSymbolGeometry::paths(symbol, TSchSwitchPosition::Open, TSchTrolley::Repair, QSizeF(24, 40));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const QImage stroked = drawn(paths, c.turn, false);
            const QImage stamped = drawn(paths, c.turn, true);
            // Two draws of one stamp: the second comes from the cache.
            EXPECT_EQ(drawn(paths, c.turn, true), stamped);
            int shown = 0;
            for (int y = 0; y < stroked.height(); ++y)
                for (int x = 0; x < stroked.width(); ++x)
                    shown += qGreen(stroked.pixel(x, y)) > 120;
            ASSERT_GT(shown, 50);
            EXPECT_LE(differing(stroked, stamped), shown / 10);
        }
    }
}

} // namespace
