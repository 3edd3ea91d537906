/*
 * Numbers requests as their blocks pass through `send` and applies the faults planned for those
 * numbers. The mutex guards the counter, the plan and the held blocks; the inner transport is
 * called outside it.
 */
#include "support/CFaultyTransport.h"

CFaultyTransport::CFaultyTransport(std::unique_ptr<CVorTransport> inner) : m_inner(std::move(inner)) {}

CFaultyTransport::~CFaultyTransport() = default;

void CFaultyTransport::inject(int n, Fault fault)
{
    const std::lock_guard lock(m_mutex);
    // With 3 requests sent, an `n` of 1 plans for number 4, which `send` reaches by counting up
    // before it looks.
    m_faults[m_sent + n] = fault;
}

void CFaultyTransport::release()
{
    std::vector<TRequestBlock> held;
    {
        const std::lock_guard lock(m_mutex);
        held.swap(m_held);
    }
    for (TRequestBlock& block : held)
        m_inner->send(std::move(block));
}

void CFaultyTransport::calm()
{
    {
        const std::lock_guard lock(m_mutex);
        m_faults.clear();
    }
    // `release` takes the mutex itself, so it must be free by now.
    release();
}

int CFaultyTransport::sentCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_sent;
}

int CFaultyTransport::heldCount() const
{
    const std::lock_guard lock(m_mutex);
    return int(m_held.size());
}

void CFaultyTransport::setListener(Listener* listener)
{
    m_inner->setListener(listener);
}

bool CFaultyTransport::send(TRequestBlock block)
{
    bool sent = true;
    bool hold = false;
    {
        const std::lock_guard lock(m_mutex);
        for (TRequest& request : block.requests) {
            const auto fault = m_faults.find(++m_sent);
            if (fault == m_faults.end())
                continue;
            switch (fault->second) {
            case Fault::NotSent:
                sent = false;
                break;
            case Fault::Damaged:
                // 10 bytes become 5 with the last one inverted; 1 byte becomes none.
                request.payload.truncate(request.payload.size() / 2);
                if (!request.payload.isEmpty())
                    request.payload.back() = char(~request.payload.back());
                break;
            case Fault::Held:
                hold = true;
                break;
            }
        }
        // Refusal outweighs holding, and the whole block has been counted by now.
        if (!sent)
            return false;
        if (hold) {
            m_held.push_back(std::move(block));
            return true;
        }
    }
    return m_inner->send(std::move(block));
}
