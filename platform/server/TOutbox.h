#pragma once

#include "data/protocol/Messages.h"
#include "data/protocol/Requests.h"

#include <QString>

#include <variant>

class TSession;

/// The messages that a request makes. They go out only when its block is committed, and then to the
/// modules that `TSubscriber` names.
class TOutbox
{
public:
    struct Kwit {
        QByteArray eventKey;
    };
    using Item = std::variant<TEvent, TMeasValue, Kwit>;

    void add(Item item) { m_items.push_back(std::move(item)); }
    void append(TOutbox&& other);
    bool isEmpty() const { return m_items.empty(); }
    const std::vector<Item>& items() const { return m_items; }

private:
    std::vector<Item> m_items;
};

/// What a handler gets: the request, whose it is, and where its messages go.
struct TRequestContext {
    TSession& session;
    const TRequest& request;
    TOutbox& outbox;
};

/// A reply that says why not, in the server's encoding.
TReply refusal(int code, const QString& text);
TReply answer(QByteArray payload = {});
