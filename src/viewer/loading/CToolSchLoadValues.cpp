#include "viewer/loading/CToolSchLoadValues.h"

#include "binding/TSchBind.h"
#include "client/CVorCliSes.h"
#include "data/Packing.h"
#include "data/protocol/Requests.h"
#include "viewer/loading/TSchMeasRead.h"
#include "viewer/loading/TSchToolRequest.h"

namespace {

const QString readSource = QStringLiteral("CToolSchLoadValues::LoadMeasValue _read_value");
const QString alarmsSource = QStringLiteral("CToolSchLoadValues::LoadHostAlarms");

} // namespace

CToolSchLoadValues::CToolSchLoadValues(CVorCliMod* module, TSchBind& bind, double loadTime)
    : CVorToolObject(module), loadTime(loadTime), m_bind(bind)
{}

void CToolSchLoadValues::run()
{
    const TRun frame(this);
    LoadMeasValue();
    LoadMarks();
    LoadUsers();
    LoadTempElements();
    LoadHostAlarms();
}

void CToolSchLoadValues::LoadMeasValue()
{
    if (!active())
        return;
    readList(m_bind.meas);
    if (active())
        readList(m_bind.measAligned);
}

void CToolSchLoadValues::readList(const std::vector<std::unique_ptr<TSchBindMeas>>& list)
{
    // An empty list is read all the same: a server that cannot answer it fails the load.
    const QByteArray entries = SchMeasRead::request(list, loadTime);
    const auto reply =
        toolRequest(*this, {QStringLiteral("wait MeasRead"), QStringLiteral("wait MeasRead"), false},
                    [&](CVorCliSes& session, NUXCliParam** slot) {
                        return session.MeasRead(entries.constData(), int(entries.size()), slot);
                    });
    if (!reply)
        return fail(readSource, reply.error());
    if (!SchMeasRead::applyReply(*reply, list))
        fail(readSource, QStringLiteral("error data 1"));
}

// The marks, their authors and the temporary equipment are read here, for the same time, by the code that
// keeps them for the scheme; until it has caches to fill, these steps only keep their place in the order.

void CToolSchLoadValues::LoadMarks()
{
    if (!active())
        return;
}

void CToolSchLoadValues::LoadUsers()
{
    if (!active())
        return;
}

void CToolSchLoadValues::LoadTempElements()
{
    if (!active())
        return;
}

void CToolSchLoadValues::LoadHostAlarms()
{
    // Read here rather than by the showing step, so that no wait for the server holds the window. The
    // archive keeps no alarm states: at an archive time there is nothing to read.
    if (!active() || loadTime != 0.0)
        return;
    const auto reply = toolRequest(*this, {QString(), QStringLiteral("wait PacketExec")},
                                   [](CVorCliSes& session, NUXCliParam** slot) {
                                       return session.PacketExec(Packet::alarms, nullptr, 0, slot);
                                   });
    // Without the list the alarms come only as events; the scheme loads all the same.
    if (!reply) {
        if (!reply.error().isEmpty())
            LogFile(2, alarmsSource, reply.error());
        return;
    }
    auto alarms = std::make_unique<CNUArray>();
    alarms->status = NUXArrayUnPack(alarms->handle, *reply);
    if (alarms->status != NUOk)
        return LogFile(2, alarmsSource, QStringLiteral("error data"));
    hostAlarms = std::move(alarms);
}
