#pragma once

#include "data/protocol/Requests.h"
#include "server/TOutbox.h"

class TSession;

/// What a handler gets: the request, whose it is, and where its messages go.
struct TRequestContext {
    TSession& session;
    const TRequest& request;
    TOutbox& outbox;
};

/// A reply that says why not, in the server's encoding.
TReply refusal(int code, const QString& text);
TReply answer(QByteArray payload = {});
