#pragma once

#include <QFont>
#include <QString>

/// Font properties written as in SVG ("normal", "bold", "italic", "700", ...) turned into Qt's.
class CSvgFontProperties
{
public:
    /// "normal", "italic" or "oblique"; any other text is normal.
    static QFont::Style getStyleFromString(const QString& style);
    /// "normal", "bold", "bolder", "lighter" or a weight from 100 to 900; any other text is normal.
    static int getWeightSizeFromString(const QString& weight);
};
