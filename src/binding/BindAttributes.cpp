#include "binding/BindAttributes.h"

QStringView TBindElement::value(QLatin1String attribute) const
{
    for (const TAttribute& each : attributes)
        if (each.name == attribute)
            return each.value;
    return {};
}

namespace BindAttributes {

QString text(const TBindElement& element, const char* name)
{
    return element.value(QLatin1String(name)).toString();
}

qint32 id(const TBindElement& element, const char* name)
{
    return static_cast<qint32>(element.value(QLatin1String(name)).toLongLong());
}

bool flag(const TBindElement& element, const char* name)
{
    return element.value(QLatin1String(name)).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

} // namespace BindAttributes
