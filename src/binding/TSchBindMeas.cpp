#include "binding/TSchBindMeas.h"

#include "binding/BindAttributes.h"

#include <algorithm>

void TSchBindMeas::LoadAttributes(QXmlStreamReader& reader)
{
    id = BindAttributes::id(reader, "id");
    prop = BindAttributes::text(reader, "prop").toLower();
    isText = prop == QStringLiteral("текст");
    isGroup = prop.startsWith(QStringLiteral("группа"));
    const QString places = BindAttributes::text(reader, "decimalPlaces");
    // No double has more digits to show, and every paint would build a text of the count asked for.
    constexpr int mostDecimalPlaces = 20;
    if (!places.isEmpty())
        decimalPlaces = std::min(places.toInt(), mostDecimalPlaces);
    align.SetValue(BindAttributes::text(reader, "align"));
    shift.SetValue(BindAttributes::text(reader, "shift"));
    ondata = BindAttributes::text(reader, "ondata");
    keyLink = BindAttributes::text(reader, "keyLink");
}
