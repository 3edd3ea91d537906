/*
 * Sends the time and the keys as one query and keeps the reply as it came, without parsing the
 * XML.
 */
#include "client/CVorToolObjectHint.h"

#include "data/protocol/Requests.h"

CVorToolObjectHint::CVorToolObjectHint(CVorCliMod* module) : CVorToolObject(module)
{
    setObjectName(QStringLiteral("ObjectHint"));
}

void CVorToolObjectHint::run()
{
    const TRun frame(this);
    GetHint();
}

void CVorToolObjectHint::GetHint()
{
    const QString source = QStringLiteral("CVorToolObjectHint::GetHint");
    // Time 0.0 with the keys A, an empty one and B gives "0.000;A,,B".
    const QByteArray query = QByteArray::number(time, 'f', 3) + ';' + keys.join(',');
    const auto payload = packet(source, Packet::objectHint, query);
    if (!payload)
        return;
    if (payload->isEmpty())
        return fail(source, QStringLiteral("no data"));
    result = *payload;
}
