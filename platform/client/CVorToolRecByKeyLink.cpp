/*
 * Sends the fields and the keys as one query and unpacks the reply into `result`, whose status is
 * kept beside the records.
 */
#include "client/CVorToolRecByKeyLink.h"

#include "data/Packing.h"
#include "data/protocol/Requests.h"

CVorToolRecByKeyLink::CVorToolRecByKeyLink(CVorCliMod* module) : CVorToolObject(module)
{
    setObjectName(QStringLiteral("RecByKeyLink"));
}

void CVorToolRecByKeyLink::run()
{
    const TRun frame(this);
    GetRecords();
}

void CVorToolRecByKeyLink::GetRecords()
{
    const QString source = QStringLiteral("CVorToolRecByKeyLink::GetRecords");
    // Joining makes a list inside one entry equal to separate entries: fields {"a,b", "c"} and
    // keys {K1, K2} give "a,b,c;K1,K2".
    const QByteArray query = fields.join(',') + ';' + keys.join(',');
    const auto payload = packet(source, Packet::recsByKeyLinks, query);
    if (!payload)
        return;
    result.status = NUXArrayUnPack(result.handle, *payload);
    if (result.status != NUOk)
        fail(source, QStringLiteral("error data"));
}
