/*
 * Asks one yes-or-no question and accepts only the exact replies "1" and "0"; anything else fails
 * the tool and is not taken for a refusal.
 */
#include "client/CVorToolPermission.h"

#include "data/ServerText.h"
#include "data/protocol/Requests.h"

CVorToolPermission::CVorToolPermission(CVorCliMod* module) : CVorToolObject(module)
{
    setObjectName(QStringLiteral("GetPermission"));
}

void CVorToolPermission::run()
{
    const TRun frame(this);
    GetPermission();
}

void CVorToolPermission::GetPermission()
{
    const QString source = QStringLiteral("CVorToolPermission::GetPermission");
    // Cleared first, so that a failure or a stop on the way leaves the right denied.
    result = false;
    const QByteArray query = toServerText(user) + ';' + toServerText(permission) + ';' + toServerText(key);
    const auto payload = packet(source, Packet::permission, query);
    if (!payload)
        return;
    if (*payload != "1" && *payload != "0")
        return fail(source, QStringLiteral("error data"));
    result = *payload == "1";
}
