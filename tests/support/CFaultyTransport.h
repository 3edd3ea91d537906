#pragma once

#include "data/protocol/CVorTransport.h"

#include <map>
#include <memory>
#include <mutex>

/// Stands between a session and the server, so that a test can make one request go wrong: the Nth
/// request sent from now on, counted over all blocks, is not sent, arrives damaged, or waits until the
/// test lets it go. Everything else passes through unchanged.
class CFaultyTransport : public CVorTransport
{
public:
    enum class Fault {
        NotSent, ///< `send` of its block returns false, as when the server is unreachable.
        Damaged, ///< Its payload is cut in half and its last byte flipped.
        Held     ///< Its block reaches the server only at `release`.
    };

    explicit CFaultyTransport(std::unique_ptr<CVorTransport> inner);
    ~CFaultyTransport() override;

    /// `n` counts from 1: the next request sent is 1.
    void inject(int n, Fault fault);
    /// Sends the held blocks, in the order they were held.
    void release();
    /// No fault from now on: those still to come are forgotten and the held blocks sent.
    void calm();
    /// Requests sent so far, whether or not they reached the server.
    int sentCount() const;
    int heldCount() const;

    void setListener(Listener* listener) override;
    bool send(TRequestBlock block) override;

private:
    std::unique_ptr<CVorTransport> m_inner;
    mutable std::mutex m_mutex;
    std::map<int, Fault> m_faults; ///< By the absolute number of the request.
    std::vector<TRequestBlock> m_held;
    int m_sent = 0;
};
