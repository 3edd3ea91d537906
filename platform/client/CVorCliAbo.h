#pragma once

#include "data/protocol/NUXCliParam.h"

#include <QObject>

#include <deque>
#include <mutex>
#include <vector>

class CVorCliSes;

/// A module's share of the session: its subscriptions to events and measurement values, under a subscriber
/// number of its own, and the queue of the server's messages for it. Messages are queued on the session's
/// listening thread and taken on the GUI thread. What it subscribed to is cancelled when it goes.
class CVorCliAbo : public QObject
{
    Q_OBJECT

public:
    explicit CVorCliAbo(CVorCliSes* session);
    ~CVorCliAbo() override;

    CVorCliSes* Ses() const { return m_session; }
    int subscriber() const { return m_subscriber; }

    /// Each replaces the module's whole set; (null, 0) cancels it. False when it could not be sent. The
    /// server's answer goes into `result` when one is given, so that a subscription it refused is known.
    bool SubEvent(const int* codes, int count, NUXCliParam** result = nullptr);
    bool SubParam(const int* ids, int count, NUXCliParam** result = nullptr);

    /// Takes every waiting message, oldest first.
    std::vector<NUXCliParam> takeMessages();
    int waitingCount() const;

signals:
    /// Messages wait; sent on the GUI thread once for each time the queue fills.
    void signal_messagesWaiting();

private:
    friend class CVorCliSes;
    /// From the session's listening thread.
    void enqueue(std::vector<NUXCliParam> messages);

    CVorCliSes* m_session;
    int m_subscriber;
    bool m_hearsEvents = false;
    bool m_hearsValues = false;
    mutable std::mutex m_mutex;
    std::deque<NUXCliParam> m_queue;
};
