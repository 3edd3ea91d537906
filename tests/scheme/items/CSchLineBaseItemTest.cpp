/*
 * Checks that a line item is hit, hatched and drawn along its conductor and not across its
 * bounding box. The tests open the same two-line document in a CSchModel, then either ask the
 * scene what lies at a point or render it and read single pixels. The slanted line matters most,
 * as its box is large and nearly all of it is empty.
 */
#include "scheme/items/CSchLineBaseItem.h"
#include "scheme/CSchModel.h"
#include "scheme/CSchStyleOfScheme.h"

#include "../TSchSampleScheme.h"

#include <gtest/gtest.h>

namespace {

TSchDocument twoLines()
{
    TSchDocument document;
    document.pages = {{{200, 200}, Qt::black}};
    TSchElement straight;
    straight.type = TSchItemType::Line;
    straight.symbol = "air_line";
    straight.id = 1;
    straight.equipmentId = 11;
    straight.points = {{20, 20}, {20, 100}, {120, 100}};
    straight.pos = {70, 60};
    straight.voltage = 110;
    TSchElement slanted = straight;
    slanted.id = 2;
    slanted.equipmentId = 12;
    slanted.points = {{40, 180}, {180, 40}};
    slanted.pos = {110, 110};
    document.elements = {straight, slanted};
    return document;
}

TEST(CSchLineBaseItemTest, IsHitAlongItsStrokeOnly)
{
    CSchModel model;
    model.openDocument(twoLines());
    CSchZironBaseItem* slanted = model.getZironItemFromId(2, 1, 1);
    EXPECT_TRUE(model.items(QPointF(110, 110)).contains(slanted));
    // The point (60, 60) is about 71 units from the slanted line, though its box starts at (40,
    // 40).
    EXPECT_FALSE(model.items(QPointF(60, 60)).contains(slanted)) << "inside its box, far from the line";
    EXPECT_TRUE(model.items(QPointF(20, 60)).contains(model.getZironItemFromId(1, 1, 1)));
}

TEST(CSchLineBaseItemTest, StraightAndSlantedLinesAreDrawnAtEveryScale)
{
    CSchModel model;
    model.openDocument(twoLines());
    const QColor color = model.getStyleOfScheme()->voltageColor(110);
    for (const double scale : {0.1, 1.0, 4.0}) {
        const QImage picture = renderScene(model, model.sceneRect(), scale);
        // Turns a scene point into a pixel, which holds as long as the scene's rectangle starts at
        // (0, 0). At scale 0.1 the point (20, 60) is pixel (2, 6).
        auto at = [&](QPointF point) { return picture.pixelColor((point * scale).toPoint()); };
        EXPECT_EQ(at({20, 60}), color) << scale;
        EXPECT_EQ(at({70, 100}), color) << scale;
        EXPECT_EQ(at({60, 60}), QColor(Qt::black)) << scale;
        // Smoothing may blend a slanted stroke with the page, so this asks only for something
        // other than black.
        EXPECT_NE(at({110, 110}), QColor(Qt::black)) << scale;
    }
}

TEST(CSchLineBaseItemTest, AHatchLiesAlongTheConductorNotOverItsBox)
{
    CSchModel model;
    model.openDocument(twoLines());
    ASSERT_TRUE(
        model.setSelectionStyle(model.getZironItemFromId(2, 1, 1), QStringLiteral("Обесточен"), true));
    const QImage picture = renderScene(model, model.sceneRect(), 2);
    int hatched = 0;
    // At scale 2 these pixels cover the scene from 50 to 70 both ways, at least 57 units from the
    // slanted line and clear of the other one.
    for (int x = 100; x < 140; ++x)
        for (int y = 100; y < 140; ++y)
            hatched += picture.pixelColor(x, y) != QColor(Qt::black);
    EXPECT_EQ(hatched, 0) << "inside the slanted line's box, far from the line";
    EXPECT_NE(picture.pixelColor(QPoint(220, 220)), QColor(Qt::black));
}

TEST(CSchLineBaseItemTest, FollowsAStyleChangedInPlace)
{
    CSchModel model;
    model.openDocument(twoLines());
    const QImage before = renderScene(model, model.sceneRect(), 2);
    model.getStyleOfScheme()->lineWidth = 6;
    // The width was set directly in the shared style, so the model has to be told before the items
    // are drawn again.
    model.styleChanged();
    const QImage after = renderScene(model, model.sceneRect(), 2);
    EXPECT_NE(before, after);
    // Scene point (22, 60) is 2 units beside the line at x = 20; a width of 6 reaches 3 to each
    // side and covers it.
    EXPECT_EQ(after.pixelColor(QPoint(22 * 2, 60 * 2)), model.getStyleOfScheme()->voltageColor(110))
        << "a wider line reaches further";
}

} // namespace
