// The binding tool's look-ups of what the server offers besides the bound objects themselves.

#include "binding/TSchBind.h"
#include "client/CVorCliSes.h"
#include "data/Keys.h"
#include "data/Packing.h"
#include "data/protocol/Requests.h"
#include "viewer/loading/CToolSchBinding.h"
#include "viewer/loading/TSchLookupRows.h"
#include "viewer/loading/TSchServerFeatures.h"
#include "viewer/loading/TSchToolRequest.h"

#include <QHash>

#include <optional>

namespace {

// Each probe defines a function under a new name, so that two loads never meet one definition.
constexpr char menuProbe[] =
    R"(f%1() { var t, r; t=_ModelTableByName("Calculations"); r=CTblRecSeek(t,1,"GetMenuForEquipment"); if (type(r[0])==var_Rec) result=CRecFldGet(r[0],"pnum"); else result=0; })";
// The comparison itself is the result, and `calculate` takes it only if it arrives as an integer;
// the caller then reads any non-zero value as found.
constexpr char geoProbe[] =
    R"(f%1() { var t, r; t=_ModelTableByName("Calculations"); r=CTblRecSeek(t,1,"GetGeoSapKey"); result=(type(r[0])==var_Rec); })";

constexpr char trolleyKey[] = "$TROLLEY_TS_TO_REPAIR";
constexpr char cimNodesQuery[] = "Cim_Nodes,KeyLink,className,terminals,switch";

} // namespace

// Runs one probe on the server and waits for its answer. Every way out without a number has gone
// through `stepFailed` first, so a caller only has to leave its feature unset and return.
std::optional<int> CToolSchBinding::calculate(const char* step, const QByteArray& script)
{
    // Puts a new id wherever the script has `%1`, so a script passed here must carry that mark in
    // its function name.
    const QByteArray text = QByteArray(script).replace("%1", GenGuid32());
    const auto reply = toolRequest(
        *this, {QString(), QStringLiteral("wait CalcExec")},
        [&](CVorCliSes& session, NUXCliParam** slot) { return session.CalcExec(text, nullptr, slot); });
    // The error text may be empty, in which case `stepFailed` reports nothing, but the caller
    // still gets no value.
    if (!reply) {
        stepFailed(step, reply.error());
        return std::nullopt;
    }
    if (reply->isEmpty()) {
        stepFailed(step, QStringLiteral("no data"));
        return std::nullopt;
    }
    CVar result;
    // A result that unpacks but is of another type, such as text, is refused as well and not
    // converted.
    if (CVarFromBuff(&result, *reply) != NUOk || result.type() != CVarType::Int) {
        stepFailed(step, QStringLiteral("error data"));
        return std::nullopt;
    }
    return result.toInt();
}

void CToolSchBinding::TestGetMenuForEquipment()
{
    if (!active())
        return;
    if (const auto count = calculate("TestGetMenuForEquipment", menuProbe))
        m_features.serverMenuArgs = *count;
}

void CToolSchBinding::TestGeoSapProc()
{
    if (!active())
        return;
    if (const auto found = calculate("TestGeoSapProc", geoProbe))
        m_features.geoSapAvailable = *found != 0;
}

void CToolSchBinding::GetTrolleyTsToRepair()
{
    if (!active())
        return;
    const QByteArray key(trolleyKey);
    const auto reply = toolRequest(
        *this, {QStringLiteral("PacketExec SESREQ_RECBYKEYLINK"), QStringLiteral("wait PacketExec")},
        [&](CVorCliSes& session, NUXCliParam** slot) {
            return session.PacketExec(Packet::recByKeyLink, key.constData(), int(key.size()), slot);
        });
    if (!reply)
        return stepFailed("GetTrolleyTsToRepair", reply.error());
    // Set before the reply is unpacked, so a damaged reply, a missing row or a value that is not
    // text all leave false. A failed request returns earlier and leaves the setting as it was.
    m_features.trolleyTsToRepair = false;
    // A site without the setting has no row, and keeps the trolley in its place.
    CNUArray rows;
    if (NUXArrayUnPack(rows.handle, *reply) != NUOk)
        return stepFailed("GetTrolleyTsToRepair", QStringLiteral("error data"));
    if (const NURData* row = rows.at(0); row && (*row)["SVALUE"].isText())
        m_features.trolleyTsToRepair = SchLookupRows::trolleySetting((*row)["SVALUE"].toString());
}

// Gives each object with a state measurement the terminal count of its class. It relies on the
// class names that `GetEquiMeasStateId` stored. The count matters to `topologyStates`: with a
// non-zero one, an object with no terminal flagged is cleared (0) instead of keeping what the
// graphs hold (-1).
void CToolSchBinding::GetCimNodes()
{
    if (!active())
        return;
    const QByteArray query(cimNodesQuery);
    const auto reply = toolRequest(
        *this, {QStringLiteral("PacketExec SESREQ_TBLREC"), QStringLiteral("wait PacketExec")},
        [&](CVorCliSes& session, NUXCliParam** slot) {
            return session.PacketExec(Packet::tableRecords, query.constData(), int(query.size()), slot);
        });
    if (!reply)
        return stepFailed("GetCimNodes", reply.error());
    CNUArray& nodes = m_bind.cimNodes;
    if ((nodes.status = NUXArrayUnPack(nodes.handle, *reply)) != NUOk)
        return stepFailed("GetCimNodes", QStringLiteral("error data"));
    // Deletes at index 1 each time because the later keys move down: of three keys, two passes
    // leave only key 0, and `className` added next becomes key 1.
    while (NUAKeyCount(nodes.handle) > 1)
        NUAKeyDel(nodes.handle, 1);
    nodes.KeyAdd("className");
    const int byClass = NUAKeyCount(nodes.handle) - 1;
    // A few classes stand for thousands of objects: each is looked up once.
    QHash<QString, std::optional<qint8>> terminalsOf;
    const auto terminals = [&](const QString& className) -> std::optional<qint8> {
        const NURData* node = nodes.find(byClass, NURVar(className));
        // A null or zero count is treated like a class that was not found.
        if (node && !(*node)["terminals"].isNull() && (*node)["terminals"].toInt() != 0)
            return qint8((*node)["terminals"].toInt() & 0xFF);
        return std::nullopt;
    };
    for (const auto& tech : m_bind.techs) {
        // A class the server did not tell would find the nodes that have none.
        if (!tech->stateMeas || tech->className.isEmpty())
            continue;
        auto known = terminalsOf.find(tech->className);
        if (known == terminalsOf.end())
            known = terminalsOf.insert(tech->className, terminals(tech->className));
        // Classes without a count are remembered too, as an empty entry, so they are not searched
        // again; their objects keep the `cimTerminals` they had.
        if (*known)
            tech->cimTerminals = **known;
    }
}
