#include "binding/TSchBindTime.h"

#include "binding/BindAttributes.h"

void TSchBindTime::LoadAttributes(QXmlStreamReader& reader)
{
    prop = BindAttributes::text(reader, "prop").toLower();
    align.SetValue(BindAttributes::text(reader, "align"));
    shift.SetValue(BindAttributes::text(reader, "shift"));
    ondata = BindAttributes::text(reader, "ondata");
    // Schemes write day and year in capitals, which `QDateTime` does not know.
    format = BindAttributes::text(reader, "format");
    format.replace(QLatin1Char('D'), QLatin1Char('d')).replace(QLatin1Char('Y'), QLatin1Char('y'));
}
