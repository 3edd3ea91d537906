#include "data/ServerText.h"

#include <QTextCodec>

QTextCodec* serverCodec()
{
    static QTextCodec* const codec = QTextCodec::codecForName("Windows-1251");
    return codec;
}

QByteArray toServerText(const QString& text)
{
    return serverCodec()->fromUnicode(text);
}

QString fromServerText(const QByteArray& text)
{
    return serverCodec()->toUnicode(text);
}
