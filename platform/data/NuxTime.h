#pragma once

#include <QDateTime>

// A time is a double: seconds since 1970 UTC. 0.0 means "now" in a request and "not set" in a record.

double CTimeNow(); ///< Whole seconds.
double CTimeUTC(); ///< With milliseconds.

/// Moves this process's clock against the system's by `seconds` more; the server in the same process
/// follows it. A test advances its clock so, and a negative shift moves it back.
void CTimeShift(double seconds);

constexpr int localOffset = -1;
/// In local time, or at that many seconds east of UTC. A time that is not set gives an invalid date.
QDateTime NuxTime_to_DateTime(double time, int offsetSeconds = localOffset);
/// An invalid date gives 0.0, a time that is not set.
double DateTime_To_NuxTime(const QDateTime& dateTime);
