#pragma once

#include <QFont>

/// The font of the pop-ups' labels and fields: Arial of so many points, bold or not. A workstation
/// without Arial draws the nearest font it has.
inline QFont arial(int points, bool bold = false)
{
    return QFont(QStringLiteral("Arial"), points, bold ? QFont::Bold : QFont::Normal);
}
