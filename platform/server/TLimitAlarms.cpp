/*
 * Turns incoming measurement values into limit alarm events by comparing the band of a new value
 * with the band remembered for its measurement. `update` gets the limits from `limitsOf`, which
 * asks the database on first use of an id, classifies the value with `bandOf` and builds the
 * events with `alarm`. The remembered band moves even when `raise` is false, so a later call
 * compares with the latest usable value.
 */
#include "server/TLimitAlarms.h"

#include "data/ServerText.h"
#include "data/protocol/EventCodes.h"
#include "server/CSiteDatabase.h"
#include "server/solver/TStateFlags.h"

namespace {

// `limitsOf` reads these columns by position, so their order must match it. The COALESCE on
// "type_loc" keeps rows where it is null, since a bare comparison with null would drop them.
const QString limitsSql = R"(
    SELECT a."limitsOn1", a."limitsOn2", a."limit1a", a."limit1b", a."limit2a", a."limit2b",
           COALESCE(o."name_", e."name_", ''), m."PowerSystemResourceKey", COALESCE(m."inService", 1)
    FROM "Measurement" m
    JOIN "Analog" a ON a."KeyLink" = m."KeyLink"
    LEFT JOIN "IdentifiedObject" o ON o."KeyLink" = m."KeyLink"
    LEFT JOIN "IdentifiedObject" e ON e."KeyLink" = m."PowerSystemResourceKey"
    WHERE m."locId" = ? AND COALESCE(m."type_loc", '') <> 'state')";

int severity(int band)
{
    // Relies on the order of `Band`: Normal is 0, the warnings are 1 and 2, the alarms 3 and 4.
    return band == 0 ? 0 : band <= 2 ? 1 : 2;
}

} // namespace

std::vector<TEvent> TLimitAlarms::update(const std::optional<TMeasValue>& before, const TMeasValue& value,
                                         bool raise)
{
    const Limits* limits = limitsOf(value.id);
    if (!limits)
        return {};
    const auto band = bandOf(*limits, value);
    if (!band)
        return {};
    auto known = m_bands.find(value.id);
    if (known == m_bands.end()) {
        // The band that the value before it lay in, as it was kept before this server started.
        const auto earlier = before ? bandOf(*limits, *before) : std::nullopt;
        // With no usable earlier value the start is Normal, so a first value already beyond a
        // limit raises its alarm.
        known = m_bands.insert(value.id, earlier.value_or(Normal));
    }
    // Copied before the entry is overwritten, because `known` refers to the stored band itself.
    const Band was = *known;
    *known = *band;
    std::vector<TEvent> events;
    if (!raise || severity(*band) <= severity(was))
        return events;
    const bool high = *band == WarningHigh || *band == AlarmHigh;
    // With high1 = 100 and high2 = 120, going from 90 to 130 gives WarningHigh and then AlarmHigh;
    // going from 110 to 130 gives AlarmHigh alone.
    if (severity(was) == 0)
        events.push_back(alarm(value.id, *limits, high ? WarningHigh : WarningLow, value));
    if (severity(*band) == 2)
        events.push_back(alarm(value.id, *limits, *band, value));
    return events;
}

const TLimitAlarms::Limits* TLimitAlarms::limitsOf(int id)
{
    auto known = m_limits.find(id);
    if (known == m_limits.end()) {
        std::optional<Limits> read;
        if (auto query = m_db.run(limitsSql, {id}); query && query->next() && query->value(8).toBool()) {
            read = Limits{query->value(0).toBool(),   query->value(1).toBool(),
                          query->value(2).toDouble(), query->value(3).toDouble(),
                          query->value(4).toDouble(), query->value(5).toDouble(),
                          query->value(6).toString(), query->value(7).toString().toLatin1()};
        }
        // An empty entry is stored too, so a measurement without limits is not queried again for
        // every value until `forgetLimits`.
        known = m_limits.insert(id, read);
    }
    return known->has_value() ? &**known : nullptr;
}

std::optional<TLimitAlarms::Band> TLimitAlarms::bandOf(const Limits& l, const TMeasValue& value)
{
    using namespace StateFlag;
    const auto type = value.value.type();
    const bool number =
        type == NURFieldType::Double || type == NURFieldType::Int32 || type == NURFieldType::Byte;
    if (value.value.isNull() || !number || (value.flags & (invalid | undefined)))
        return std::nullopt;
    const double x = value.value.toDouble();
    // The alarm limits are tested first, since a value beyond them is usually beyond the warning
    // limits as well. Comparisons are strict: with high2 = 120, exactly 120 is not yet an alarm.
    if (l.on2 && x > l.high2)
        return AlarmHigh;
    if (l.on2 && x < l.low2)
        return AlarmLow;
    if (l.on1 && x > l.high1)
        return WarningHigh;
    if (l.on1 && x < l.low1)
        return WarningLow;
    return Normal;
}

TEvent TLimitAlarms::alarm(int id, const Limits& limits, Band band, const TMeasValue& value)
{
    struct Kind {
        int code;
        const char* text;
        double Limits::*limit;
    };
    // Normal has no entry and `at` would throw for it; `update` passes only warning and alarm
    // bands.
    static const std::map<Band, Kind> kinds{
        {WarningLow, {EventCode::warningLow, "Ниже предупредительного предела", &Limits::low1}},
        {WarningHigh, {EventCode::warningHigh, "Выше предупредительного предела", &Limits::high1}},
        {AlarmLow, {EventCode::alarmLow, "Ниже аварийного предела", &Limits::low2}},
        {AlarmHigh, {EventCode::alarmHigh, "Выше аварийного предела", &Limits::high2}},
    };
    const Kind& kind = kinds.at(band);
    const QString text = limits.name.isEmpty()
                             ? QString::fromUtf8(kind.text)
                             : QStringLiteral("%1: %2").arg(limits.name, QString::fromUtf8(kind.text));
    TEvent event;
    event.code = kind.code;
    event.dt = event.dtcp = value.time;
    event.obj = limits.equipment;
    // The caption is a field of fixed length, and the server's encoding has a byte for a letter.
    event.caption = toServerText(
        QStringLiteral("id=%1,%2").arg(id).arg(text).left(int(EventFields[EventField::Caption].size)));
    event.comment = toServerText(QStringLiteral("Значение %1, предел %2")
                                     .arg(value.value.toDouble(), 0, 'f', 2)
                                     .arg(limits.*kind.limit, 0, 'f', 2));
    event.kwit = EventCode::isAlarm(kind.code);
    return event;
}
