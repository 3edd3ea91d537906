#include "server/TClockWatch.h"

#include "data/NuxTime.h"

#include <cmath>

namespace {

constexpr int lookMs = 1000;
/// Beyond what a busy thread or a coarse timer can account for.
constexpr double setBySeconds = 2.0;

} // namespace

TClockWatch::TClockWatch(std::function<void()> clockSet) : m_clockSet(std::move(clockSet))
{
    m_elapsed.start();
    m_clockAtStart = CTimeUTC();
    QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
    m_timer.start(lookMs);
}

void TClockWatch::look()
{
    // Each look compares only the last step, so that the slow slewing of a synchronised clock never
    // adds up to a jump.
    const double expected = m_clockAtStart + m_elapsed.restart() / 1e3;
    const double clock = CTimeUTC();
    m_clockAtStart = clock;
    if (std::fabs(clock - expected) >= setBySeconds)
        m_clockSet();
}
