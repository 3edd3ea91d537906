/*
 * Finds a scheme element's attributes by name and reads them as text, number or flag; an absent
 * one reads as an empty text, 0 or false.
 */
#include "binding/BindAttributes.h"

QStringView TBindElement::value(QLatin1String attribute) const
{
    // Names must match in case, and the first of two equal names wins.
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
    const QStringView value = element.value(QLatin1String(name));
    // A scheme's hundred thousand ids are plain digits, read here as the general reading would.
    constexpr int plainDigits = 9;
    // Nine digits reach 999999999 at most, which fits 32 bits. Anything else takes the general
    // reading, where 4294967297 keeps its low 32 bits and gives 1.
    if (!value.isEmpty() && value.size() <= plainDigits) {
        qint32 number = 0;
        for (const QChar c : value) {
            if (c < u'0' || c > u'9')
                return static_cast<qint32>(value.toLongLong());
            number = number * 10 + (c.unicode() - u'0');
        }
        return number;
    }
    return static_cast<qint32>(value.toLongLong());
}

bool flag(const TBindElement& element, const char* name)
{
    return element.value(QLatin1String(name)).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

} // namespace BindAttributes
