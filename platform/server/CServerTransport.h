#pragma once

#include "data/protocol/CVorTransport.h"

#include <memory>

class CServerCore;
class CServerThread;
class TSession;

/// A session's end of the embedded server: it queues blocks to the server thread, where its listener
/// is called. It may outlive the server; it then sends nothing.
class CServerTransport final : public CVorTransport
{
public:
    CServerTransport(std::shared_ptr<CServerThread> thread, CServerCore* core,
                     std::shared_ptr<TSession> session);
    ~CServerTransport() override;

    void setListener(Listener* listener) override;
    bool send(TRequestBlock block) override;

private:
    std::shared_ptr<CServerThread> m_thread;
    CServerCore* m_core; ///< Only touched by work on the server thread, which ends before it goes.
    std::shared_ptr<TSession> m_session;
};
