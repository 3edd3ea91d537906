#include "binding/BindAttributes.h"

#include <QXmlStreamReader>

namespace BindAttributes {

QString text(const QXmlStreamReader& reader, const char* name)
{
    return reader.attributes().value(QLatin1String(name)).toString();
}

qint32 id(const QXmlStreamReader& reader, const char* name)
{
    return static_cast<qint32>(reader.attributes().value(QLatin1String(name)).toLongLong());
}

bool flag(const QXmlStreamReader& reader, const char* name)
{
    return reader.attributes().value(QLatin1String(name)).compare(QLatin1String("True"), Qt::CaseInsensitive)
           == 0;
}

} // namespace BindAttributes
