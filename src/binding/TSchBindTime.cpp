#include "binding/TSchBindTime.h"

#include "binding/BindAttributes.h"

void TSchBindTime::LoadAttributes(const TBindElement& element)
{
    prop = BindAttributes::text(element, "prop").toLower();
    align.SetValue(BindAttributes::text(element, "align"));
    shift.SetValue(BindAttributes::text(element, "shift"));
    ondata = BindAttributes::text(element, "ondata");
    // Schemes write day and year in capitals, which `QDateTime` does not know.
    format = BindAttributes::text(element, "format");
    format.replace(QLatin1Char('D'), QLatin1Char('d')).replace(QLatin1Char('Y'), QLatin1Char('y'));
}
