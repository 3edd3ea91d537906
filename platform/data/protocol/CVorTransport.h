#pragma once

#include "data/protocol/NUXCliParam.h"
#include "data/protocol/Requests.h"

/// One session's way to the server: requests in; replies and messages out.
class CVorTransport
{
public:
    /// Called on the transport's own thread, so a listener only queues and wakes.
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /// One reply for each request of the block, in order.
        virtual void replied(quint64 block, std::vector<TReply> replies) = 0;
        virtual void received(int subscriber, std::vector<NUXCliParam> messages) = 0;
        /// The server is gone for good: nothing more will be answered.
        virtual void lost() = 0;
    };

    virtual ~CVorTransport() = default;

    /// Once this returns, the listener before is never called again. Null detaches.
    virtual void setListener(Listener* listener) = 0;

    /// From any thread. False means that the block was not sent and never will be.
    virtual bool send(TRequestBlock block) = 0;
};
