#pragma once

#include "binding/BindAttributes.h"
#include "binding/TSchBind.h"
#include "binding/TSchBindFile.h"

/// Hands every start element of a scheme file to the binding, as the binding tool does.
inline void readBinding(TSchBind& bind, const QString& xml)
{
    SchBindFile::read(xml.toUtf8(), bind);
}

/// The answer of `AddToken` for the first element of `xml` that the binding reads, or 0.
inline int addOne(TSchBind& bind, const QString& xml)
{
    int taken = -1;
    SchBindFile::read(xml.toUtf8(), [&](const TBindElement& element) {
        if (taken < 0)
            taken = bind.AddToken(element);
    });
    return std::max(taken, 0);
}
