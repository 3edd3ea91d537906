#pragma once

#include <QByteArray>
#include <QString>

class QTextCodec;

/// Windows-1251: the encoding of every text in a record or a variant.
QTextCodec* serverCodec();

QByteArray toServerText(const QString& text);
QString fromServerText(const QByteArray& text);
