#pragma once

#include "binding/TSchBind.h"

#include <QXmlStreamReader>

/// Hands every start element of a scheme file to the binding, as the binding tool does.
inline void readBinding(TSchBind& bind, const QString& xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement)
            bind.AddToken(reader);
}

/// The answer of `AddToken` for the one start element of `xml`.
inline int addOne(TSchBind& bind, const QString& xml)
{
    QXmlStreamReader reader(xml);
    while (reader.readNext() != QXmlStreamReader::StartElement && !reader.atEnd()) {
    }
    return bind.AddToken(reader);
}
