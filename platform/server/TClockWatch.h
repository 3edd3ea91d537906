#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

/// Watches the server's clock against the time that has really passed: when the clock is set, every
/// picture of the workstations shows values of a time that is no longer the one it names, and they are
/// told to read them again. It lives on the server's thread and owns its timer.
class TClockWatch
{
public:
    explicit TClockWatch(std::function<void()> clockSet);

private:
    void look();

    std::function<void()> m_clockSet;
    QTimer m_timer;
    QElapsedTimer m_elapsed;
    double m_clockAtStart = 0; ///< At the last look.
};
