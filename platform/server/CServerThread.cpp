#include "server/CServerThread.h"

CServerThread::CServerThread() : m_context(std::make_unique<QObject>())
{
    m_thread.setObjectName("VorServer");
    m_context->moveToThread(&m_thread);
    m_thread.start();
}

CServerThread::~CServerThread()
{
    close({});
}

bool CServerThread::post(Job job)
{
    // Under the lock, so that nothing slips in behind the last job of `close`.
    const std::lock_guard lock(m_mutex);
    if (m_closed)
        return false;
    QMetaObject::invokeMethod(m_context.get(), std::move(job), Qt::QueuedConnection);
    return true;
}

void CServerThread::close(Job last)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_closed)
            return;
        m_closed = true;
        QMetaObject::invokeMethod(
            m_context.get(),
            [this, last = std::move(last)] {
                if (last)
                    last();
                m_thread.quit();
            },
            Qt::QueuedConnection);
    }
    m_thread.wait();
}
