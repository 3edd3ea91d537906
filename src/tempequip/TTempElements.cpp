#include "tempequip/TTempElements.h"

QString TTempElements::TempType(int typeTempElem)
{
    static const char* const names[] = {
        "Переносное заземление", "Перемычка",          "Шунт", "Колпак изолирующий", "Мобильный генератор",
        "Разрыв линии",          "Отбалчивание линии",
    };
    if (typeTempElem >= 1 && typeTempElem <= int(std::size(names)))
        return QString::fromUtf8(names[typeTempElem - 1]);
    return QStringLiteral("!!! Тип не поддерживается (%1)").arg(typeTempElem);
}
