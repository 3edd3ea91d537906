#pragma once

#include "binding/TSchBind.h"

#include <QFile>
#include <QXmlStreamReader>

#include <memory>

/// The binding of a small bay of the demo substation, read as the binding tool reads a scheme and
/// prepared, made anew for each input so that no input leaves anything for the next.
inline std::unique_ptr<TSchBind> fuzzBinding()
{
    static const QByteArray scheme = [] {
        QFile file(QStringLiteral(VOR_FUZZ_SOURCES "/corpus/scheme/substation-bay.xsde"));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    auto bind = std::make_unique<TSchBind>(nullptr);
    QXmlStreamReader reader(scheme);
    while (!reader.atEnd() && !reader.hasError())
        if (reader.readNext() == QXmlStreamReader::StartElement)
            bind->AddToken(reader);
    bind->Prepare();
    return bind;
}
