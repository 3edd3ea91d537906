#pragma once

#include <QByteArray>
#include <QString>

class QTextCodec;

/// Windows-1251: the encoding of every text in a record or a variant. A character that Windows-1251
/// cannot write travels as a numeric character reference, "&#8364;", and a "&#" of the text itself as
/// "&#38;#", so that every text comes back whole. The codec converts whole texts only: a reference cut in
/// two by a chunked decoder stays as it was.
QTextCodec* serverCodec();

QByteArray toServerText(const QString& text);
/// The same of a text in UTF-8, as a database keeps it.
QByteArray toServerText(const char* utf8, qsizetype size);
QString fromServerText(const QByteArray& text);
