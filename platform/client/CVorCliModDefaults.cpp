/*
 * Gives the base module's answers to the host. Most operations are neutral: they do nothing,
 * return an empty text or report a fixed result. LogFile and SetError pass through to the app when
 * there is one, MessageOn hands over to MessageGet, and GetAlarmsList makes a blocking round trip
 * through the session.
 */
#include "client/CVorCliMod.h"

#include "client/CVorCliApp.h"
#include "client/CVorCliSes.h"
#include "data/Packing.h"
#include "data/protocol/Requests.h"

#include <cstdlib>
#include <cstring>

// What a module does for the host operations that it does not take over itself.

char* NUMemDup(const QByteArray& text)
{
    // One byte more than size() takes in the terminating zero: "abc" needs 4 bytes, an empty text
    // 1. The result is null when malloc fails.
    auto* copy = static_cast<char*>(std::malloc(size_t(text.size()) + 1));
    if (copy)
        std::memcpy(copy, text.constData(), size_t(text.size()) + 1);
    return copy;
}

void NUMemFree(void* memory)
{
    std::free(memory);
}

void CVorCliMod::LogFile(int level, const QString& source, const QString& text)
{
    if (m_app)
        m_app->moduleLog(m_name, level, source, text);
}

bool CVorCliMod::ModuleStart()
{
    return m_app != nullptr;
}

void CVorCliMod::ModuleStop() {}

int CVorCliMod::MessageOn()
{
    return MessageGet();
}

bool CVorCliMod::MessageData(NUXCliParam*)
{
    return false;
}

void CVorCliMod::SetError(const QString& text)
{
    m_lastError = text;
    if (m_app)
        m_app->moduleChanged(*this, ModuleChange::Error);
}

int CVorCliMod::SetParamMod(const QString&, const QString&)
{
    return 0;
}

void CVorCliMod::GetParamMod(const QString&, QString& value)
{
    value.clear();
}

int CVorCliMod::SetParamCommand(const QString&)
{
    return 0;
}

int CVorCliMod::SetParamProfile(const QString&)
{
    return 0;
}

QString CVorCliMod::GetParamProfile()
{
    return {};
}

void CVorCliMod::SetParamState(const QString&) {}

QString CVorCliMod::GetParamState()
{
    return {};
}

void CVorCliMod::ParentResizeOn() {}

std::unique_ptr<CNUArray> CVorCliMod::GetAlarmsList(double time)
{
    // The server keeps no journal of past alarm states, so only the current ones can be asked for.
    CVorCliSes* session = ses();
    if (time != 0.0 || !session)
        return nullptr;
    const QString source = QStringLiteral("CVorCliMod::GetAlarmsList");
    TCliReply reply(session);
    // wait() has no time limit here, so the calling thread stays blocked until the reply arrives
    // or the session is lost. A lost request, a non-zero code and an unreadable payload are logged
    // apart, yet the caller sees null for each; TCliReply frees the slot on every path.
    if (!session->PacketExec(Packet::alarms, nullptr, 0, reply.slot()) || !reply.wait()) {
        LogFile(2, source, QStringLiteral("wait PacketExec"));
        return nullptr;
    }
    if (reply.code() != 0) {
        LogFile(2, source, QStringLiteral("ret code = %1").arg(reply.code()));
        return nullptr;
    }
    auto alarms = std::make_unique<CNUArray>();
    alarms->status = NUXArrayUnPack(alarms->handle, reply.payload());
    if (alarms->status != NUOk) {
        LogFile(2, source, QStringLiteral("error data"));
        return nullptr;
    }
    return alarms;
}

void CVorCliMod::AppIdleEvent() {}

void CVorCliMod::ModSesReconnect() {}

bool CVorCliMod::ModDataEditPost()
{
    return true;
}

bool CVorCliMod::ModDataEditCancel()
{
    return true;
}
