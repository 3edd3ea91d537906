/*
 * Passes one session's calls to the server thread as jobs that hold their own reference to the
 * session.
 */
#include "server/CServerTransport.h"

#include "server/CServerCore.h"
#include "server/CServerThread.h"
#include "server/TSession.h"

CServerTransport::CServerTransport(std::shared_ptr<CServerThread> thread, CServerCore* core,
                                   std::shared_ptr<TSession> session)
    : m_thread(std::move(thread)), m_core(core), m_session(std::move(session))
{}

CServerTransport::~CServerTransport()
{
    m_session->setListener(nullptr);
    m_thread->post([core = m_core, session = m_session] { core->forget(session); });
}

void CServerTransport::setListener(Listener* listener)
{
    m_session->setListener(listener);
}

bool CServerTransport::send(TRequestBlock block)
{
    // The job captures no `this`, so a block that was queued is still served after the transport
    // itself has been destroyed.
    return m_thread->post(
        [core = m_core, session = m_session, block = std::move(block)] { core->serve(session, block); });
}
