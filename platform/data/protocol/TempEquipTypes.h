#pragma once

#include <QString>

#include <iterator>

/// The element types of "TemporaryElementsLog" and what a dispatcher calls them.
namespace TempEquipTypes {

inline constexpr const char* names[] = {
    "Переносное заземление", "Перемычка",          "Шунт", "Колпак изолирующий", "Мобильный генератор",
    "Разрыв линии",          "Отбалчивание линии",
};
inline constexpr int count = int(std::size(names));

/// The name of a type code, or a note that the code is unknown.
inline QString name(int type)
{
    if (type >= 1 && type <= count)
        return QString::fromUtf8(names[type - 1]);
    return QStringLiteral("!!! Тип не поддерживается (%1)").arg(type);
}

} // namespace TempEquipTypes
