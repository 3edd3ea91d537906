#include "viewer/hints/TSchHintLayout.h"

#include <algorithm>

namespace {

/// The room beside the two columns, and above and below the rows: the title, the header, the frame.
constexpr int sideRoom = 30;
constexpr int chromeHeight = 60;

/// A long work content wraps, so its column is narrowed to about forty characters.
constexpr int wrappedCharacters = 40;
constexpr int halvedFrom = 80;

} // namespace

QSize hintWindowSize(const TSchHintMeasure& measure, QSize current)
{
    int valueWidth = measure.valueWidth;
    const int n = measure.workContentLength;
    if (n > halvedFrom)
        valueWidth /= 2;
    else if (n > wrappedCharacters)
        valueWidth = valueWidth * wrappedCharacters / n;
    int height = chromeHeight;
    for (const auto& row : measure.rows)
        height += row.expanded ? row.height * (1 + row.children) : row.height;
    return {std::max(measure.propertyWidth + sideRoom + valueWidth, current.width()),
            std::max(height, current.height())};
}

QPoint hintWindowPos(QPoint centre, QSize size)
{
    return {std::max(centre.x() - size.width() / 2, 0), std::max(centre.y() - size.height() / 2, 0)};
}
