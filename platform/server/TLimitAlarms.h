#pragma once

#include "data/protocol/Messages.h"

#include <QHash>

#include <optional>
#include <vector>

class CSiteDatabase;
struct TNetworkMeasurement;

/// The server's watch over the limits of the analog measurements: it remembers the band that each
/// measurement's value last lay in, and gives the alarm events of a value that goes into a worse band,
/// whoever sent it. Leaving the warning band for the alarm band gives the alarm; going straight from
/// the normal band to the alarm band gives the warning of that side first. A doubtful value lies in no
/// band of its own and changes nothing. It holds the bands and reads names from the database only
/// when an alarm is raised.
class TLimitAlarms
{
public:
    explicit TLimitAlarms(CSiteDatabase& db) : m_db(db) {}

    /// The alarms of `value`, which replaces `before`, of the measurement `measurement` describes;
    /// none while `raise` is false, as for values of the past. Null `measurement`: no analog.
    std::vector<TEvent> update(const TNetworkMeasurement* measurement,
                               const std::optional<TMeasValue>& before, const TMeasValue& value, bool raise);

private:
    enum Band { Normal, WarningLow, WarningHigh, AlarmLow, AlarmHigh };

    /// Nothing for a value that says nothing of the limits.
    static std::optional<Band> bandOf(const TNetworkMeasurement& measurement, const TMeasValue& value);
    TEvent alarm(const TNetworkMeasurement& measurement, Band band, const TMeasValue& value);

    CSiteDatabase& m_db;
    QHash<int, Band> m_bands;
};
