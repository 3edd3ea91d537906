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
    const NURField* field = NURFldByName(request.type(), "KeyLink");
    if (!field)
        return fail(source, QStringLiteral("no KeyLink"));
    QByteArrayList keys;
    for (const auto* rec : request.records()) {
        NURVar key;
        NURGetVal(field, rec, key);
        // Keys travel joined by commas; what cannot be a key would only be not found.
        if (!key.toBytes().contains(',') && key.toBytes().size() <= keyLength)
            keys << key.toBytes();
    }
    const auto payload = packet(source, Packet::objNames, keys.join(','));
    if (!payload)
        return;
    result.status = NUXArrayUnPack(result.handle, *payload);
    if (result.status != NUOk)
        fail(source, QStringLiteral("error data"));
}
