#pragma once

#include "site/TSiteDrawing.h"
#include "site/TSitePlan.h"

/// Lays a site out as a one-line diagram. With a place for every equipment in the file it keeps those
/// places (`drawInPlace`). Otherwise it draws the voltages in bands from the highest down, each connectivity
/// node as one horizontal conductor, and each equipment in a column of its own below the highest node it
/// joins, with its name beside it; lower nodes reach up to it. Columns never share an x and a conductor keeps
/// its row to itself, so nothing drawn overlaps.
namespace SiteLayout {

TSiteDrawing draw(const TSitePlan& plan);
/// Each symbol at its place from the file, each node where the file puts it or amid its terminals,
/// joined to them by one conductor.
TSiteDrawing drawInPlace(const TSitePlan& plan);

} // namespace SiteLayout
