#include "client/CVorToolObjName.h"

#include "data/Keys.h"
#include "data/Packing.h"
#include "data/protocol/Requests.h"

CVorToolObjName::CVorToolObjName(CVorCliMod* module) : CVorToolObject(module)
{
    setObjectName(QStringLiteral("ObjName"));
}

void CVorToolObjName::run()
{
    const TRun frame(this);
    GetNames();
}

void CVorToolObjName::GetNames()
{
    const QString source = QStringLiteral("CVorToolObjName::GetNames");
    // Keys travel joined by commas; what cannot be a key would only be not found.
    QByteArrayList asked;
    asked.reserve(keys.size());
    for (const QByteArray& key : std::as_const(keys))
        if (!key.contains(',') && key.size() <= keyLength)
            asked << key;
    const auto payload = packet(source, Packet::objNames, asked.join(','));
    if (!payload)
        return;
    names.clear();
    // A scheme asks for the names of a hundred thousand objects: the reply is read row by row.
    CTableReader rows(*payload);
    while (const NURData* row = rows.next())
        names.push_back({(*row)[0].toBytes(), (*row)[1].toString()});
    if (!rows.complete()) {
        names.clear();
        fail(source, QStringLiteral("error data"));
    }
}
