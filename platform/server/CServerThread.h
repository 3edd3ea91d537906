#pragma once

#include <QObject>
#include <QThread>

#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>

/// The server's own thread and the queue of work for it. Work is carried out in the order in which it
/// was posted; once the thread is closed nothing more is taken. Shared, so that a session that outlives
/// the server still has something to ask. The queue is its own, under its own lock, so that what a job
/// carries is handed over where a checker of threads sees it; a bare event of Qt's only wakes the thread.
class CServerThread
{
public:
    using Job = std::function<void()>;

    CServerThread();
    ~CServerThread();

    /// False once the thread is closing: the job will never run.
    bool post(Job job);

    /// Runs `job` on the thread and waits for its result; on the thread itself, at once. Nothing when
    /// the thread is closing.
    template <class F>
    auto call(F job) -> std::optional<decltype(job())>
    {
        if (isCurrent())
            return job();
        auto task = std::make_shared<std::packaged_task<decltype(job())()>>(std::move(job));
        auto result = task->get_future();
        if (!post([task] { (*task)(); }))
            return std::nullopt;
        return result.get();
    }

    bool isCurrent() const { return QThread::currentThread() == &m_thread; }

    /// Takes no more work, runs `last` after everything that was posted, and stops the thread.
    void close(Job last);

private:
    /// With the lock held: queues the job, and wakes the thread if the queue was empty.
    void queue(Job job);
    /// On the thread: runs what is queued, in order.
    void runQueued();

    class Waker;

    QThread m_thread;
    std::unique_ptr<Waker> m_waker; ///< Lives on the thread, and runs the queue whenever it is woken.
    std::mutex m_mutex;
    std::deque<Job> m_jobs;
    bool m_closed = false;
};
