#pragma once

#include <QSize>
#include <QSizeF>

/// How a composite window turns and sizes its sub-scheme. The scene of a sub-scheme is never turned
/// itself: the window's view turns the picture, and turns it again after every change of scale.
namespace TSchCompositeGeometry {

/// The largest sub-scheme a window opens at whole; a larger one scrolls.
constexpr QSize largest{800, 600};
/// Room around the picture inside the window: the tool buttons above it and a little margin.
constexpr QSize margin{10, 30};

/// The turn of a bay's sub-scheme from its symbol's rotation and mirroring: a bay drawn upside down
/// shows its sub-scheme upright, a mirrored one shows it turned the other way.
int rotationOf(int angle, bool mirrored);

/// A quarter turn either way swaps the picture's width and height.
bool isQuarterTurn(int rotation);

/// The inside of a window for a sub-scheme of that scene size at that turn.
QSize windowSize(QSizeF scene, int rotation);

} // namespace TSchCompositeGeometry
