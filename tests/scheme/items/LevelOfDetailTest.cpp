/*
 * Compares levelOfDetail with Qt's own levelOfDetailFromTransform for identity, moved, scaled,
 * mirrored, turned and sheared transforms.
 */
#include "scheme/items/LevelOfDetail.h"

#include <gtest/gtest.h>

TEST(LevelOfDetail, IsTheToolkitsForEveryKindOfTransform)
{
    const QTransform transforms[] = {
        QTransform(),
        QTransform::fromTranslate(30, -7),
        QTransform::fromScale(0.077, 0.077),
        QTransform::fromScale(2.5, 0.4).translate(100, 9),
        QTransform::fromScale(-1, 3),
        QTransform().rotate(30).scale(0.5, 0.5),
        QTransform(1, 0.2, 0.3, 1, 0, 0),
    };
    // EXPECT_DOUBLE_EQ forgives only last-digit rounding; a failure prints the transform's type
    // number, which tells the cases apart.
    for (const QTransform& transform : transforms)
        EXPECT_DOUBLE_EQ(levelOfDetail(transform),
                         QStyleOptionGraphicsItem::levelOfDetailFromTransform(transform))
            << int(transform.type());
}
