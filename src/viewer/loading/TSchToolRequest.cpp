/*
 * Runs one request as a straight sequence of session, send, wait and return code, and leaves at
 * the first step that fails.
 */
#include "viewer/loading/TSchToolRequest.h"

#include "client/CVorCliSes.h"
#include "client/CVorToolObject.h"

TResult<QByteArray> toolRequest(CVorToolObject& tool, const TSchRequestTexts& texts, const TSchSend& send)
{
    CVorCliSes* session = tool.ses();
    if (!session)
        return TFailure{texts.notSent};
    TCliReply reply(session);
    if (!send(*session, reply.slot()))
        return TFailure{texts.notSent};
    // A wait that succeeds may still leave no reply, so both are checked.
    if (!tool.WaitResult(reply.slot(), -1) || !reply.get())
        return TFailure{texts.noResult};
    if (texts.coded && reply.code() != 0)
        return TFailure{QStringLiteral("ret code = %1").arg(reply.code())};
    return reply.payload();
}
