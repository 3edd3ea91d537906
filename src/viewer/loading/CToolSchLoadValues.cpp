#include "viewer/loading/CToolSchLoadValues.h"

#include "binding/TSchBind.h"
#include "client/CVorCliSes.h"
#include "viewer/loading/TSchMeasRead.h"
#include "viewer/loading/TSchToolRequest.h"

namespace {

const QString readSource = QStringLiteral("CToolSchLoadValues::LoadMeasValue _read_value");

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
