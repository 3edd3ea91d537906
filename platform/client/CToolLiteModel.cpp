/*
 * Sends the usable keys in one request and builds a CLiteModel from the reply, an array of pairs
 * of table name and table. Any malformed pair fails the whole read.
 */
#include "client/CToolLiteModel.h"

#include "data/CVar.h"
#include "data/Keys.h"
#include "data/Packing.h"
#include "data/protocol/Requests.h"

CToolLiteModel::CToolLiteModel(CVorCliMod* module) : CVorToolObject(module)
{
    setObjectName(QStringLiteral("LiteModel"));
}

void CToolLiteModel::run()
{
    const TRun frame(this);
    GetLiteModel();
}

void CToolLiteModel::GetLiteModel()
{
    const QString source = QStringLiteral("CToolLiteModel::GetLiteModel");
    QByteArrayList list;
    for (const QString& key : keys) {
        const QByteArray bytes = key.toLatin1();
        // Keys travel joined by commas; what cannot be a key would only be not found.
        if (!bytes.isEmpty() && !bytes.contains(',') && bytes.size() <= keyLength)
            list << bytes;
    }
    // The request goes out even when no key passed the filter; its key list is then empty.
    const auto payload = packet(source, Packet::liteModel, list.join(','));
    if (!payload)
        return;
    CVar model;
    if (CVarFromBuff(&model, *payload) != NUOk || model.type() != CVarType::Arr)
        return fail(source, QStringLiteral("error data"));
    // Filled locally and moved into `result` at the end, so an error halfway never leaves a
    // partial model there. A reply without pairs gives an empty model, not an error.
    auto lite = std::make_unique<CLiteModel>();
    for (const CVar& pair : model.items()) {
        if (pair.type() != CVarType::Arr || pair.items().size() != 2
            || pair.items()[0].type() != CVarType::Str || pair.items()[1].type() != CVarType::Tbl)
            return fail(source, QStringLiteral("error data"));
        lite->AddTable(pair.items()[0].toBytes(), pair.items()[1].table()->copy());
    }
    result = std::move(lite);
}
