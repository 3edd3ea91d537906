#include "server/CServerThread.h"

#include <QCoreApplication>
#include <QEvent>

class CServerThread::Waker : public QObject
{
public:
    explicit Waker(CServerThread* owner) : m_owner(owner) {}

    /// The wake-up, which carries nothing.
    void customEvent(QEvent*) override { m_owner->runQueued(); }

private:
    CServerThread* m_owner;
};

CServerThread::CServerThread() : m_waker(std::make_unique<Waker>(this))
{
    m_thread.setObjectName("VorServer");
    m_waker->moveToThread(&m_thread);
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
        QCoreApplication::postEvent(m_waker.get(), new QEvent(QEvent::User));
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
