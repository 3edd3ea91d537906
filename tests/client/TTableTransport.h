#pragma once

#include "data/protocol/CVorTransport.h"

#include <QByteArray>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

/// A transport that answers from a table on a thread of its own, as the server would: each request gets the
/// reply listed for its kind and name, or `ReplyUnknown`. It can hold its answers until enough blocks wait,
/// lose itself, and pass messages to a subscriber. The session's tests use it where they need a way to
/// the server that waits, breaks or answers at a moment of their choosing; the server's own answers are
/// tested against the real one.
class TTableTransport : public CVorTransport
{
public:
    TTableTransport();
    ~TTableTransport() override;

    void answer(RequestKind kind, const QByteArray& name, TReply reply);
    /// Blocks are answered only once this many of them have arrived; 0 answers each at once. -1 never.
    void holdUntil(int blocks);
    void lose();
    void deliver(int subscriber, std::vector<NUXCliParam> messages);

    std::vector<TRequestBlock> received() const;

    void setListener(Listener* listener) override;
    bool send(TRequestBlock block) override;

private:
    void serve();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    Listener* m_listener = nullptr;
    std::map<std::pair<RequestKind, QByteArray>, TReply> m_table;
    std::vector<TRequestBlock> m_received;
    std::vector<TRequestBlock> m_waiting;
    std::vector<std::pair<int, std::vector<NUXCliParam>>> m_messages;
    int m_hold = 0;
    bool m_lost = false;
    bool m_loseAnnounced = true;
    bool m_stop = false;
    std::thread m_thread;
};
