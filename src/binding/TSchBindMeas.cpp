#include "binding/TSchBindMeas.h"

#include "binding/BindAttributes.h"

#include <algorithm>

void TSchBindMeas::LoadAttributes(const TBindElement& element)
{
    id = BindAttributes::id(element, "id");
    prop = BindAttributes::text(element, "prop").toLower();
    isText = prop == QStringLiteral("текст");
    isGroup = prop.startsWith(QStringLiteral("группа"));
    const QString places = BindAttributes::text(element, "decimalPlaces");
    // No double has more digits to show, and every paint would build a text of the count asked for.
    constexpr int mostDecimalPlaces = 20;
    if (!places.isEmpty())
        decimalPlaces = std::min(places.toInt(), mostDecimalPlaces);
    align.SetValue(BindAttributes::text(element, "align"));
    shift.SetValue(BindAttributes::text(element, "shift"));
    ondata = BindAttributes::text(element, "ondata");
    keyLink = BindAttributes::text(element, "keyLink");
}
