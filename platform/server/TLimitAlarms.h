#pragma once

#include "data/protocol/Messages.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

class CSiteDatabase;

/// The server's watch over the limits of the analog measurements: it remembers the band that each
/// measurement's value last lay in, and gives the alarm events of a value that goes into a worse band,
/// whoever sent it. Leaving the warning band for the alarm band gives the alarm; going straight from
/// the normal band to the alarm band gives the warning of that side first. A doubtful value lies in no
/// band and changes nothing. It holds the bands and the limits it has read, which a change of the
/// reference data makes it read again.
class TLimitAlarms
{
public:
    explicit TLimitAlarms(CSiteDatabase& db) : m_db(db) {}

    /// The alarms of `value`, which replaces `before`; none while `raise` is false, as for values of the
    /// past.
    std::vector<TEvent> update(const std::optional<TMeasValue>& before, const TMeasValue& value, bool raise);
    /// The limits, names or service of a measurement may have changed.
    void forgetLimits() { m_limits.clear(); }

private:
    enum Band { Normal, WarningLow, WarningHigh, AlarmLow, AlarmHigh };

    /// An analog measurement in service, as the reference data describe it.
    struct Limits {
        bool on1 = false; ///< Warning: below low1, above high1.
        bool on2 = false; ///< Alarm: below low2, above high2.
        double low1 = 0, high1 = 0, low2 = 0, high2 = 0;
        QString name;
        QByteArray equipment;
    };

    /// Null for a measurement that is no analog in service.
    const Limits* limitsOf(int id);
    /// Nothing for a value that says nothing of the limits.
    static std::optional<Band> bandOf(const Limits& limits, const TMeasValue& value);
    static TEvent alarm(int id, const Limits& limits, Band band, const TMeasValue& value);

    CSiteDatabase& m_db;
    QHash<int, std::optional<Limits>> m_limits;
    QHash<int, Band> m_bands;
};
