#pragma once

#include <QString>

#include <optional>

/// What the temporary-equipment dialogs show for a kind of element, or for the set dialog's mode of a
/// ground on a bus: its title, translated, and its picture among the resources.
struct TTempEquipLook {
    QString title;
    QString picture;
};

/// None outside 1 to 10.
std::optional<TTempEquipLook> tempEquipLook(int mode);
