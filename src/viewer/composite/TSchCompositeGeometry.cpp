/*
 * Turns a symbol's angle and mirroring into a view rotation, and sizes a window for a picture at
 * such a rotation.
 */
#include "viewer/composite/TSchCompositeGeometry.h"

#include <algorithm>

int TSchCompositeGeometry::rotationOf(int angle, bool mirrored)
{
    // Tested before mirroring, so a half turn gives 0 either way.
    if (angle == 180 || angle == -180)
        return 0;
    if (!mirrored)
        return angle;
    switch (angle) {
    case 0:
        return 180;
    case 90:
        return -90;
    case -90:
        return 90;
    case 270:
        return -270;
    case -270:
        return 270;
    default:
        return angle;
    }
}

bool TSchCompositeGeometry::isQuarterTurn(int rotation)
{
    return rotation == 90 || rotation == -90 || rotation == 270 || rotation == -270;
}

QSize TSchCompositeGeometry::windowSize(QSizeF scene, int rotation)
{
    if (isQuarterTurn(rotation))
        scene.transpose();
    // A 900 by 500 scene at 90 is 500 by 900 here, giving 510 by 600.
    return {std::min(int(scene.width() + margin.width()), largest.width()),
            std::min(int(scene.height() + margin.height()), largest.height())};
}
