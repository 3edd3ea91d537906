#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

class QJSEngine;

/// Interrupts an engine whose run has lasted too long. It owns a thread that sleeps until the deadline of
/// the run in progress, started with the first run.
class TScriptWatchdog
{
public:
    explicit TScriptWatchdog(QJSEngine* engine) : m_engine(engine) {}
    ~TScriptWatchdog();
    TScriptWatchdog(const TScriptWatchdog&) = delete;
    TScriptWatchdog& operator=(const TScriptWatchdog&) = delete;

    void arm(std::chrono::milliseconds limit);
    /// Ends the watch and clears the engine's interruption; true when the run was interrupted. Once this
    /// returns, the watchdog no longer touches the engine.
    bool disarm();

private:
    void watch();

    QJSEngine* m_engine;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<std::chrono::steady_clock::time_point> m_deadline;
    bool m_fired = false;
    bool m_stopping = false;
    std::thread m_thread;
};
