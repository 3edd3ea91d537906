/*
 * Turns a mode number into a translated title and a picture path through a fixed table, or into
 * nothing when the number is out of range.
 */
#include "dialogs/TTempEquipLook.h"

#include <QCoreApplication>

// Mode n reads row n - 1, so the order of the rows is part of the contract and a new row needs the
// range check widened with it. Modes 2 to 5 differ only in title, and mode 10 looks the same as
// mode 1.
std::optional<TTempEquipLook> tempEquipLook(int mode)
{
    struct Row {
        const char* title;
        const char* picture;
    };
    // clang-format off
    static const Row rows[] = {
        {QT_TRANSLATE_NOOP("TTempEquipLook", "Portable Ground"),    ":/res/tempEquip-PZ.svg"},
        {QT_TRANSLATE_NOOP("TTempEquipLook", "Shunt"),              ":/res/tempEquip-peremichka.svg"},
        {QT_TRANSLATE_NOOP("TTempEquipLook", "Peremichka KA"),      ":/res/tempEquip-peremichka.svg"},
        {QT_TRANSLATE_NOOP("TTempEquipLook", "Peremichka Bus"),     ":/res/tempEquip-peremichka.svg"},
        {QT_TRANSLATE_NOOP("TTempEquipLook", "Peremichka Line"),    ":/res/tempEquip-peremichka.svg"},
        {QT_TRANSLATE_NOOP("TTempEquipLook", "Line Cut"),           ":/res/tempEquip-lineCut.svg"},
        {QT_TRANSLATE_NOOP("TTempEquipLook", "Line Bulch"),         ":/res/tempEquip-bulch.svg"},
        {QT_TRANSLATE_NOOP("TTempEquipLook", "Insulating Cap"),     ":/res/tempEquip-cap.svg"},
        {QT_TRANSLATE_NOOP("TTempEquipLook", "Portable Generator"), ":/res/tempEquip-generator.svg"},
        {QT_TRANSLATE_NOOP("TTempEquipLook", "Portable Ground"),    ":/res/tempEquip-PZ.svg"},
    };
    // clang-format on
    if (mode < 1 || mode > 10)
        return std::nullopt;
    const Row& row = rows[mode - 1];
    // The table holds source texts that are only marked for translation. They are translated at
    // each call, so a translator installed later still takes effect.
    return TTempEquipLook{QCoreApplication::translate("TTempEquipLook", row.title),
                          QString::fromLatin1(row.picture)};
}
