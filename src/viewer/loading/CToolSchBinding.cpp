#include "viewer/loading/CToolSchBinding.h"

#include "binding/BindAttributes.h"
#include "binding/TSchBind.h"
#include "binding/TSchBindFile.h"
#include "client/CToolArchView.h"
#include "client/CVorCliMod.h"
#include "client/CVorCliSes.h"
#include "client/CVorToolObjName.h"
#include "data/Keys.h"
#include "data/Memory.h"
#include "data/Packing.h"
#include "data/ServerText.h"
#include "data/protocol/Requests.h"
#include "viewer/loading/TSchLookupRows.h"
#include "viewer/loading/TSchToolRequest.h"

#include <QFile>
#include <QSet>
#include <QTextCodec>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace {

/// Whether the rest of the table is whole too: a reply is good or bad as a whole, however many of its
/// rows were wanted.
bool readToEnd(CTableReader& rows)
{
    while (rows.next()) {
    }
    return rows.complete();
}

} // namespace

CToolSchBinding::CToolSchBinding(CVorCliMod* module, TSchBind& bind, TSchServerFeatures& features,
                                 QString schemePath)
    : CVorToolObject(module), m_bind(bind), m_features(features), m_schemePath(std::move(schemePath))
{}

CToolSchBinding::~CToolSchBinding()
{
    if (isRunning())
        setState(StopAsked);
    join();
}

void CToolSchBinding::run()
{
    const TRun frame(this);
    BindingFileParse();
    // What each of the server's lists is read through is left free between the binding's objects in this
    // thread's arena, where the scheme's items, built on the GUI thread meanwhile, cannot use it. It goes
    // back after each list, so that the lists do not stand on top of each other and of the new items; the
    // steps after the names read little.
    GetEquiMeasStateId();
    returnFreedMemory();
    GetMeasProp();
    returnFreedMemory();
    GetArchGroups();
    GetObjNames();
    returnFreedMemory();
    TestGetMenuForEquipment();
    TestGeoSapProc();
    GetTrolleyTsToRepair();
    GetCimNodes();
    joinPrepare();
}

void CToolSchBinding::joinPrepare()
{
    if (m_prepared.valid())
        m_prepared.get();
}

void CToolSchBinding::stepFailed(const char* step, const QString& text)
{
    if (!text.isEmpty())
        fail(QStringLiteral("CToolSchBinding::") + QLatin1String(step), text);
}

void CToolSchBinding::BindingFileParse()
{
    if (!active())
        return;
    QFile file(m_schemePath);
    if (!file.open(QIODevice::ReadOnly))
        return stepFailed("BindingFileParse", QStringLiteral("bind.open '%1'").arg(m_schemePath));
    // A file that breaks off keeps the bindings read before the break: the scheme is still worth showing.
    // The file is read where it lies, without a copy of the whole scheme on the heap; one too large to
    // lie in memory at once is read as it comes.
    const qint64 size = file.size();
    const uchar* mapped = size > 0 && size <= std::numeric_limits<int>::max() ? file.map(0, size) : nullptr;
    if (mapped)
        SchBindFile::read(QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), int(size)), m_bind);
    else
        SchBindFile::readWithToolkit(file, [this](const TBindElement& element) { m_bind.AddToken(element); });
}

void CToolSchBinding::GetEquiMeasStateId()
{
    if (!active())
        return;
    QTextCodec* codec = ses() ? ses()->codec() : nullptr;
    QByteArray payload;
    payload.reserve(int(m_bind.techs.size()) * 24);
    bool first = true;
    for (const auto& tech : m_bind.techs) {
        if (!tech->stateMeas)
            continue;
        if (!std::exchange(first, false))
            payload += ',';
        // Keys are nearly always plain ASCII, which every encoding writes as it stands.
        const QString& key = tech->equip;
        const bool ascii = std::all_of(key.begin(), key.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii || !codec)
            payload += key.toLatin1();
        else
            payload += codec->fromUnicode(key);
    }
    // An empty list is asked all the same, so that a server that cannot answer fails the load.
    const auto reply = toolRequest(
        *this, {QStringLiteral("PacketExec SESREQ_EQUISTATE"), QStringLiteral("wait SESREQ_EQUISTATE")},
        [&](CVorCliSes& session, NUXCliParam** slot) {
            return session.PacketExec(Packet::equiState, payload.constData(), int(payload.size()), slot);
        });
    if (!reply)
        return stepFailed("GetEquiMeasStateId", reply.error());
    if (reply->isEmpty())
        return stepFailed("GetEquiMeasStateId", QStringLiteral("no data"));
    // Rows answer the objects by position, whatever they say. They are taken as they are read: a damaged
    // reply fails the load, which never shows what was taken before the damage.
    CTableReader rows(*reply);
    // A few class names stand for thousands of objects, which keep one copy of each.
    QSet<QString> classNames;
    for (const auto& tech : m_bind.techs) {
        if (!tech->stateMeas)
            continue;
        const NURData* row = rows.next();
        if (!row)
            break;
        SchLookupRows::applyEquiState(*row, *tech);
        if (!tech->className.isEmpty())
            tech->className = *classNames.insert(tech->className);
    }
    if (!readToEnd(rows))
        return stepFailed("GetEquiMeasStateId", QStringLiteral("error data"));
}

void CToolSchBinding::GetMeasProp()
{
    if (!active())
        return;
    QByteArray ids;
    for (const auto* list : {&m_bind.meas, &m_bind.measAligned})
        for (const auto& meas : *list) {
            char id[4];
            qToLittleEndian(meas->id, id);
            ids.append(id, sizeof id);
        }
    const auto reply = toolRequest(
        *this, {QStringLiteral("PacketExec SESREQ_FORMMEAS"), QStringLiteral("wait SESREQ_FORMMEAS")},
        [&](CVorCliSes& session, NUXCliParam** slot) {
            return session.PacketExec(Packet::formMeas, ids.constData(), int(ids.size()), slot);
        });
    if (!reply)
        return stepFailed("GetMeasProp", reply.error());
    if (reply->isEmpty())
        return stepFailed("GetMeasProp", QStringLiteral("no data"));
    CTableReader rows(*reply);
    // The keys whose names are asked are gathered while each measurement is at hand.
    TSchNameKeys& keys =
        m_nameKeys.emplace(m_bind.techs.size() + m_bind.meas.size() + m_bind.measAligned.size());
    for (const auto& tech : m_bind.techs)
        keys.add(tech->equip, tech.get());
    for (const auto* list : {&m_bind.meas, &m_bind.measAligned})
        for (const auto& meas : *list) {
            if (const NURData* row = rows.next())
                SchLookupRows::applyFormMeas(*row, *meas);
            keys.add(meas->keyLink, meas.get());
        }
    if (!readToEnd(rows))
        return stepFailed("GetMeasProp", QStringLiteral("error data"));
    // Only now has every measurement its key.
    m_prepared = std::async(std::launch::async, [this] { m_bind.Prepare(); });
}

void CToolSchBinding::GetArchGroups()
{
    // Without the archive view values show as plain numbers, which is no reason to refuse the scheme.
    if (!active())
        return;
    CToolArchView tool(module());
    tool.setObjectName(QStringLiteral("ArchView"));
    tool.followStop(this);
    if (tool.Perform(false) && tool.result)
        m_bind.archView = std::move(tool.result);
}

void CToolSchBinding::GetObjNames()
{
    if (!active() || !m_nameKeys)
        return;
    CVorToolObjName tool(module());
    tool.setObjectName(QStringLiteral("GetObjNames"));
    tool.followStop(this);
    // Its end is not the end of a step of the load.
    disconnect(&tool, &CVorToolObject::signal_synch_finished, module(), &CVorCliMod::slot_toolFinished);
    tool.keys = m_nameKeys->serverKeys();
    if (!tool.Perform(false))
        return stepFailed("GetObjNames", QStringLiteral("CVorToolObjName"));
    // The sorting beside it touches neither names nor keys; the steps after this one walk the lists it
    // sorts.
    m_nameKeys->name(tool.names);
    m_nameKeys.reset();
    joinPrepare();
}
