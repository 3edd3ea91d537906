/*
 * Hands the server's replies and messages to the session's listener under one lock, and drops them
 * while no listener is set.
 */
#include "server/TSession.h"

#include "data/protocol/EventCodes.h"

bool TSubscriber::takesEvent(int code) const
{
    // One subscribed code of any kind is enough to get row changes.
    return codes.contains(code) || (EventCode::isRowChange(code) && !codes.isEmpty());
}

void TSession::setListener(CVorTransport::Listener* listener)
{
    const std::lock_guard lock(m_mutex);
    m_listener = listener;
}

void TSession::replied(quint64 block, std::vector<TReply> replies)
{
    const std::lock_guard lock(m_mutex);
    if (m_listener)
        m_listener->replied(block, std::move(replies));
}

void TSession::received(int subscriber, std::vector<NUXCliParam> messages)
{
    const std::lock_guard lock(m_mutex);
    if (m_listener)
        m_listener->received(subscriber, std::move(messages));
}

void TSession::lost()
{
    const std::lock_guard lock(m_mutex);
    // Cleared before the call, so a second loss finds no one to tell.
    if (auto* listener = std::exchange(m_listener, nullptr))
        listener->lost();
}
