#include "data/NuxTime.h"

#include <atomic>
#include <cmath>

namespace {

// Milliseconds, so that the shift is one atomic word that any thread reads without a lock.
std::atomic<qint64> shiftMilliseconds{0};

} // namespace

double CTimeNow()
{
    return std::floor(CTimeUTC());
}

double CTimeUTC()
{
    return double(QDateTime::currentMSecsSinceEpoch() + shiftMilliseconds.load()) / 1000.0;
}

void CTimeShift(double seconds)
{
    shiftMilliseconds += std::llround(seconds * 1000.0);
}

QDateTime NuxTime_to_DateTime(double time, int offsetSeconds)
{
    // Beyond a few hundred thousand years a date means nothing, and its milliseconds would overflow.
    if (time == 0.0 || !std::isfinite(time) || std::fabs(time) > 1.0e13)
        return {};
    const qint64 milliseconds = std::llround(time * 1000.0);
    if (offsetSeconds == localOffset)
        return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::LocalTime);
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::OffsetFromUTC, offsetSeconds);
}

double DateTime_To_NuxTime(const QDateTime& dateTime)
{
    return dateTime.isValid() ? double(dateTime.toMSecsSinceEpoch()) / 1000.0 : 0.0;
}
