#include "client/CVorCliAbo.h"

#include "client/CVorCliSes.h"

#include <QMetaObject>

CVorCliAbo::CVorCliAbo(CVorCliSes* session) : m_session(session), m_subscriber(session->addSubscriber(this))
{}

CVorCliAbo::~CVorCliAbo()
{
    // The server would otherwise keep a closed scheme's ids, and match every value against them, for as
    // long as the session lasts.
    if (m_hearsEvents)
        SubEvent(nullptr, 0);
    if (m_hearsValues)
        SubParam(nullptr, 0);
    // After this no message is queued here; one already posted dies with this object.
    m_session->removeSubscriber(m_subscriber);
}

bool CVorCliAbo::SubEvent(const int* codes, int count, NUXCliParam** result)
{
    m_hearsEvents = codes && count > 0;
    return m_session->sendSubscription(RequestKind::SubEvent, m_subscriber, codes, count, result);
}

bool CVorCliAbo::SubParam(const int* ids, int count, NUXCliParam** result)
{
    m_hearsValues = ids && count > 0;
    return m_session->sendSubscription(RequestKind::SubParam, m_subscriber, ids, count, result);
}

std::vector<NUXCliParam> CVorCliAbo::takeMessages()
{
    const std::lock_guard lock(m_mutex);
    std::vector<NUXCliParam> messages(std::make_move_iterator(m_queue.begin()),
                                      std::make_move_iterator(m_queue.end()));
    m_queue.clear();
    return messages;
}

int CVorCliAbo::waitingCount() const
{
    const std::lock_guard lock(m_mutex);
    return int(m_queue.size());
}

void CVorCliAbo::enqueue(std::vector<NUXCliParam> messages)
{
    if (messages.empty())
        return;
    bool wasEmpty = false;
    {
        const std::lock_guard lock(m_mutex);
        wasEmpty = m_queue.empty();
        for (NUXCliParam& message : messages)
            m_queue.push_back(std::move(message));
    }
    // One announcement for each time the queue fills, however many messages follow before it is taken.
    if (wasEmpty)
        QMetaObject::invokeMethod(this, &CVorCliAbo::signal_messagesWaiting, Qt::QueuedConnection);
}
