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
    queue(std::move(job));
    return true;
}

void CServerThread::queue(Job job)
{
    m_jobs.push_back(std::move(job));
    // A wake-up is already on its way when the queue was not empty: it runs this job too.
    if (m_jobs.size() == 1)
        QMetaObject::invokeMethod(
            m_context.get(), [this] { runQueued(); }, Qt::QueuedConnection);
}

void CServerThread::runQueued()
{
    std::deque<Job> jobs;
    {
        const std::lock_guard lock(m_mutex);
        jobs.swap(m_jobs);
    }
    for (const Job& job : jobs)
        job();
}

void CServerThread::close(Job last)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_closed)
            return;
        m_closed = true;
        queue([this, last = std::move(last)] {
            if (last)
                last();
            m_thread.quit();
        });
    }
    m_thread.wait();
}
