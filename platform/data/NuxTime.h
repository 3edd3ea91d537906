#pragma once

#include <QDateTime>

// A time is a double: seconds since 1970 UTC. 0.0 means "now" in a request and "not set" in a record.

double CTimeNow(); ///< Whole seconds.
double CTimeUTC(); ///< With milliseconds.

/// Moves this process's clock against the system's; the server in the same process follows it.
void CTimeShift(double seconds);

constexpr int localOffset = -1;
QDateTime NuxTime_to_DateTime(double time, int offsetSeconds = localOffset);
double DateTime_To_NuxTime(const QDateTime& dateTime);
