/*
 * Asks the server for one measurement's parameters in a single packet and keeps the reply's text;
 * an error or an empty reply fails the tool and leaves params untouched.
 */
#include "viewer/loading/CToolSchMeasParams.h"

#include "client/CVorCliSes.h"
#include "data/protocol/Requests.h"
#include "viewer/loading/TSchToolRequest.h"

CToolSchMeasParams::CToolSchMeasParams(CVorCliMod* module) : CVorToolObject(module) {}

void CToolSchMeasParams::run()
{
    const TRun frame(this);
    LoadMeasParams();
}

void CToolSchMeasParams::LoadMeasParams()
{
    if (!active())
        return;
    const QString source = QStringLiteral("CToolSchMeasParams::LoadMeasParams");
    // measId has to be set before the tool runs; 42 gives "locId=42".
    const QByteArray payload = QStringLiteral("locId=%1").arg(measId).toUtf8();
    // A pop-up given no parameters would offer a command it knows nothing of, so an unsent request fails.
    const auto reply = toolRequest(
        *this, {QStringLiteral("PacketExec SESREQ_MEASPARAMS"), QStringLiteral("wait PacketExec")},
        [&](CVorCliSes& session, NUXCliParam** slot) {
            return session.PacketExec(Packet::measParams, payload.constData(), int(payload.size()), slot);
        });
    if (!reply)
        return fail(source, reply.error());
    if (reply->isEmpty())
        return fail(source, QStringLiteral("no data"));
    // The text ends at the first zero byte and what follows is dropped; without one the whole
    // reply is kept.
    const int end = reply->indexOf('\0');
    params = end < 0 ? *reply : reply->left(end);
}
