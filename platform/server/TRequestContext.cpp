/*
 * Builds the two kinds of reply: one carries text, the other a payload.
 */
#include "server/TRequestContext.h"

#include "data/ServerText.h"

TReply refusal(int code, const QString& text)
{
    return {code, toServerText(text), {}};
}

TReply answer(QByteArray payload)
{
    return {ReplyOk, {}, std::move(payload)};
}
