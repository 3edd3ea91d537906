/*
 * Stands in for a server by answering request blocks from a table, on a thread of its own. Callers
 * change the shared state under one mutex and wake that thread, which alone calls the listener.
 * Answers can be held back, messages pushed and the connection lost at a chosen moment.
 */
#include "TTableTransport.h"

// The thread starts at once and uses the mutex and the flags, so those members must be initialised
// before m_thread.
TTableTransport::TTableTransport() : m_thread([this] { serve(); }) {}

TTableTransport::~TTableTransport()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void TTableTransport::answer(RequestKind kind, const QByteArray& name, TReply reply)
{
    const std::lock_guard lock(m_mutex);
    // A second answer for the same kind and name replaces the first.
    m_table[{kind, name}] = std::move(reply);
}

void TTableTransport::holdUntil(int blocks)
{
    {
        const std::lock_guard lock(m_mutex);
        // Negative holds everything, 0 answers at once, and n waits until n blocks are queued.
        m_hold = blocks;
    }
    m_wake.notify_all();
}

void TTableTransport::lose()
{
    {
        const std::lock_guard lock(m_mutex);
        m_lost = true;
        // Makes the serving thread announce the loss once; m_lost stays set, so later sends fail.
        m_loseAnnounced = false;
    }
    m_wake.notify_all();
}

void TTableTransport::deliver(int subscriber, std::vector<NUXCliParam> messages)
{
    {
        const std::lock_guard lock(m_mutex);
        m_messages.emplace_back(subscriber, std::move(messages));
    }
    m_wake.notify_all();
}

std::vector<TRequestBlock> TTableTransport::received() const
{
    const std::lock_guard lock(m_mutex);
    return m_received;
}

void TTableTransport::setListener(Listener* listener)
{
    // Taken under the lock that the serving thread holds while it calls out, so no call outlives this.
    const std::lock_guard lock(m_mutex);
    m_listener = listener;
}

bool TTableTransport::send(TRequestBlock block)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_lost)
            return false;
        // The block is recorded when sent, so received() shows it even while its answer is held.
        m_received.push_back(block);
        m_waiting.push_back(std::move(block));
    }
    m_wake.notify_all();
    return true;
}

void TTableTransport::serve()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] {
            // With a hold of 2, one waiting block is not due; the second makes both due.
            const bool due = !m_waiting.empty() && m_hold >= 0 && int(m_waiting.size()) >= m_hold;
            return m_stop || due || !m_messages.empty() || !m_loseAnnounced;
        });
        if (m_stop)
            return;
        if (!m_loseAnnounced) {
            m_loseAnnounced = true;
            // Blocks still waiting at the loss are dropped and never answered.
            m_waiting.clear();
            if (m_listener)
                m_listener->lost();
            continue;
        }
        // The queue is emptied before the calls, which run with the mutex held, so other threads'
        // sends wait until they return.
        for (auto& [subscriber, messages] : std::exchange(m_messages, {})) {
            if (m_listener)
                m_listener->received(subscriber, std::move(messages));
        }
        // The thread may have woken only for messages, so the hold is checked again before
        // answering.
        if (m_hold < 0 || int(m_waiting.size()) < m_hold)
            continue;
        for (const TRequestBlock& block : std::exchange(m_waiting, {})) {
            std::vector<TReply> replies;
            for (const TRequest& request : block.requests) {
                const auto found = m_table.find({request.kind, request.name});
                // A request missing from the table still gets a reply, which keeps replies in step
                // with the block's requests.
                replies.push_back(found != m_table.end() ? found->second
                                                         : TReply{ReplyUnknown, "unknown", {}});
            }
            if (m_listener)
                m_listener->replied(block.id, std::move(replies));
        }
        // A hold serves once; after the held blocks are answered, later ones go straight through.
        m_hold = 0;
    }
}
