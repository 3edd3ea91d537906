/*
 * Lets a script engine be interrupted from a second thread when a run outlasts its limit. arm sets
 * a deadline and wakes that thread, and disarm takes the deadline back and reports whether it
 * fired. Both share their state with watch under one mutex.
 */
#include "data/ScriptWatchdog.h"

#include <QJSEngine>

TScriptWatchdog::~TScriptWatchdog()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void TScriptWatchdog::arm(std::chrono::milliseconds limit)
{
    {
        const std::lock_guard lock(m_mutex);
        m_deadline = std::chrono::steady_clock::now() + limit;
        m_fired = false;
        if (!m_thread.joinable())
            m_thread = std::thread(&TScriptWatchdog::watch, this);
    }
    m_changed.notify_all();
}

bool TScriptWatchdog::disarm()
{
    const std::lock_guard lock(m_mutex);
    m_deadline.reset();
    // Under the lock, so that an interruption that fires now cannot outlive this call.
    m_engine->setInterrupted(false);
    return std::exchange(m_fired, false);
}

void TScriptWatchdog::watch()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        // A timeout counts only if a deadline is still set and has passed, as disarm or arm may
        // have changed it meanwhile.
        if (!m_deadline) {
            m_changed.wait(lock);
        } else if (m_changed.wait_until(lock, *m_deadline) == std::cv_status::timeout && m_deadline
                   && std::chrono::steady_clock::now() >= *m_deadline) {
            m_engine->setInterrupted(true);
            m_fired = true;
            m_deadline.reset();
        }
    }
}
