#pragma once

#include "data/CNUArray.h"
#include "data/protocol/CVorTransport.h"
#include "data/protocol/Messages.h"

#include <condition_variable>
#include <memory>
#include <mutex>

/// A session of a test: it sends blocks and waits for their replies, and keeps every message it gets.
/// Waits are bounded generously, so a lost reply fails the test instead of hanging it.
class TTestSession : public CVorTransport::Listener
{
public:
    struct Message {
        int subscriber;
        NUXCliParam message;
    };

    explicit TTestSession(std::unique_ptr<CVorTransport> transport);
    ~TTestSession() override;

    /// The replies of one block, or none when they never came.
    std::vector<TReply> send(std::vector<TRequest> requests);
    TReply send(TRequest request);

    /// True once `test` holds for the messages so far.
    bool waitFor(const std::function<bool(const std::vector<Message>&)>& test);
    std::vector<Message> messages();
    /// The events received so far, in order.
    std::vector<TEvent> events();
    bool waitLost();
    int replyCount();

    CVorTransport& transport() { return *m_transport; }

    void replied(quint64 block, std::vector<TReply> replies) override;
    void received(int subscriber, std::vector<NUXCliParam> messages) override;
    void lost() override;

private:
    std::unique_ptr<CVorTransport> m_transport;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<quint64, std::vector<TReply>> m_replies;
    std::vector<Message> m_messages;
    bool m_lost = false;
    quint64 m_nextBlock = 1;
};

// Requests as a session builds them.
TRequest packet(const QByteArray& name, const QByteArray& payload = {});
TRequest sqlRequest(const QByteArray& sql);
TRequest sqlUpdate(const QByteArray& table, const CNUArray& records);
TRequest subscribe(RequestKind kind, std::vector<int> numbers, int subscriber = 0);
TRequest eventNew(int code, const QByteArray& obj, const QByteArray& caption);
TRequest kwitEvent(const QByteArray& eventKey, int code);
TRequest calcExec(const QByteArray& nameOrScript, const QByteArray& payload = {});

/// The table of a reply, or an empty one when it does not unpack.
CNUArray replyTable(const TReply& reply);
