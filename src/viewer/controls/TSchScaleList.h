#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/// The scales the dispatcher picks from the Scale tool bar and the context menus, and the texts the
/// scale editor shows and reads. It knows no widget: the viewer applies what it decides.
namespace TSchScaleList {

enum class Fit { None, Size, Width, Height };

/// One entry of the scale list: a fit, or a factor when `fit` is None.
struct Entry {
    const char* text;
    Fit fit;
    float factor;
};

/// The texts of the list's entries in their order; an entry's index is the list's index.
QStringList texts();

/// What the entry at `index` applies; nothing for an index outside the list, -1 included.
std::optional<Entry> entryAt(int index);

/// The fit that the data of a context menu's scale entry names (0 size, 1 width, 2 height).
Fit fitOfData(int data);

/// The scale factor that the editor's text asks for: the whole text a number of percent above zero.
/// "50 %" is not a number, so it asks for nothing.
std::optional<float> factorOfText(const QString& text);

/// The text the editor shows for a factor: whole percents from 25 % up, one decimal below, where the
/// small scales lie close together.
QString textOfFactor(float factor);

} // namespace TSchScaleList
