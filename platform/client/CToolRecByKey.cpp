/*
 * Packs the table name, mode, keys and reply flags into one text query and unpacks the reply
 * straight into `result`.
 */
#include "client/CToolRecByKey.h"

#include "data/Packing.h"
#include "data/protocol/Requests.h"

CToolRecByKey::CToolRecByKey(CVorCliMod* module) : CVorToolObject(module)
{
    setObjectName(QStringLiteral("RecByKey"));
}

void CToolRecByKey::run()
{
    const TRun frame(this);
    const QString source = QStringLiteral("CToolRecByKey::run");
    QByteArrayList keyTexts;
    for (const NURVar& key : std::as_const(keys))
        keyTexts.append(key.toBytes());
    QByteArray flags;
    for (const bool flag : selector)
        flags.append(flag ? '1' : '0');
    // Table T, mode 1, keys A and B and the default selector give "T;1;A,B;100000". Without keys
    // the third field is empty, but its semicolons remain.
    const QByteArray query =
        tableName + ';' + QByteArray::number(mode) + ';' + keyTexts.join(',') + ';' + flags;
    const auto payload = packet(source, Packet::recByKey, query);
    if (!payload)
        return;
    result.status = NUXArrayUnPack(result.handle, *payload);
    if (result.status != NUOk)
        fail(source, QStringLiteral("error data"));
}
