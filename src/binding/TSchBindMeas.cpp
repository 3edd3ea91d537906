#include "binding/TSchBindMeas.h"

#include "binding/BindAttributes.h"

void TSchBindMeas::LoadAttributes(QXmlStreamReader& reader)
{
    id = BindAttributes::id(reader, "id");
    prop = BindAttributes::text(reader, "prop").toLower();
    isText = prop == QStringLiteral("текст");
    isGroup = prop.startsWith(QStringLiteral("группа"));
    const QString places = BindAttributes::text(reader, "decimalPlaces");
    if (!places.isEmpty())
        decimalPlaces = places.toInt();
    align.SetValue(BindAttributes::text(reader, "align"));
    shift.SetValue(BindAttributes::text(reader, "shift"));
    ondata = BindAttributes::text(reader, "ondata");
    keyLink = BindAttributes::text(reader, "keyLink");
}
