#pragma once

#include <QList>
#include <QString>

struct DETAIL_LEVEL_struct;

/// The saved choice of shown detail levels: a text with the one key "levels", whose value lists each
/// level's code with "1" (shown) or "0" (hidden).
QString detailLevelsText(const QList<DETAIL_LEVEL_struct*>& levels);

/// Sets the levels as `text` stored them, leaving those it does not name, or names with anything but
/// "0" or "1", as they are. The number of levels changed.
int applyDetailLevels(const QString& text, const QList<DETAIL_LEVEL_struct*>& levels);
