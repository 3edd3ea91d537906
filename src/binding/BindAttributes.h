#pragma once

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

/// A start element of a scheme file as the binding takes it: its name, its attributes and, for an
/// element that reads it, the text that follows it. It holds views into what its reader keeps until the
/// next element.
struct TBindElement {
    struct TAttribute {
        QStringView name;
        QStringView value;
    };

    /// The attribute's value; an empty view when it is absent.
    QStringView value(QLatin1String attribute) const;

    QStringView name;
    QVarLengthArray<TAttribute, 8> attributes;
    /// The characters that come right after the start tag; null when markup comes first.
    QStringView text;
};

// How the binding elements' attributes read. A stored scheme's meaning rests on these rules, however odd
// some of them look: an absent attribute is an empty text, and a text that is not a number is 0.
namespace BindAttributes {

/// The attribute of the element, or an empty text.
QString text(const TBindElement& element, const char* name);
/// A base-10 number read as 64 bits, of which the low 32 are kept.
qint32 id(const TBindElement& element, const char* name);
/// Only "True", in any case, is true.
bool flag(const TBindElement& element, const char* name);

} // namespace BindAttributes
