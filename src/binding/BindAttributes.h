#pragma once

#include <QString>

class QXmlStreamReader;

// How the binding elements' attributes read. A stored scheme's meaning rests on these rules, however odd
// some of them look: an absent attribute is an empty text, and a text that is not a number is 0.
namespace BindAttributes {

/// The attribute of the reader's current start element, or an empty text.
QString text(const QXmlStreamReader& reader, const char* name);
/// A base-10 number read as 64 bits, of which the low 32 are kept.
qint32 id(const QXmlStreamReader& reader, const char* name);
/// Only "True", in any case, is true.
bool flag(const QXmlStreamReader& reader, const char* name);

} // namespace BindAttributes
