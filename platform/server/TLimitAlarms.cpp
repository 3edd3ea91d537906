#include "server/TLimitAlarms.h"

#include "data/ServerText.h"
#include "data/protocol/EventCodes.h"
#include "server/CSiteDatabase.h"
#include "server/solver/TNetworkMeasurement.h"
#include "server/solver/TStateFlags.h"

namespace {

const QString nameSql = R"(
    SELECT COALESCE(o."name_", e."name_", ''), m."PowerSystemResourceKey"
    FROM "Measurement" m
    LEFT JOIN "IdentifiedObject" o ON o."KeyLink" = m."KeyLink"
    LEFT JOIN "IdentifiedObject" e ON e."KeyLink" = m."PowerSystemResourceKey"
    WHERE m."locId" = ?)";

int severity(int band)
{
    return band == 0 ? 0 : band <= 2 ? 1 : 2;
}

} // namespace

std::vector<TEvent> TLimitAlarms::update(const TNetworkMeasurement* measurement,
                                         const std::optional<TMeasValue>& before, const TMeasValue& value,
                                         bool raise)
{
    if (!measurement)
        return {};
    const auto band = bandOf(*measurement, value);
    if (!band)
        return {};
    auto known = m_bands.find(value.id);
    if (known == m_bands.end()) {
        // The band that the value before it lay in, as it was kept before this server started.
        const auto earlier = before ? bandOf(*measurement, *before) : std::nullopt;
        known = m_bands.insert(value.id, earlier.value_or(Normal));
    }
    const Band was = *known;
    *known = *band;
    std::vector<TEvent> events;
    if (!raise || severity(*band) <= severity(was))
        return events;
    const bool high = *band == WarningHigh || *band == AlarmHigh;
    if (severity(was) == 0)
        events.push_back(alarm(*measurement, high ? WarningHigh : WarningLow, value));
    if (severity(*band) == 2)
        events.push_back(alarm(*measurement, *band, value));
    return events;
}

std::optional<TLimitAlarms::Band> TLimitAlarms::bandOf(const TNetworkMeasurement& m, const TMeasValue& value)
{
    using namespace StateFlag;
    const auto type = value.value.type();
    const bool number =
        type == NURFieldType::Double || type == NURFieldType::Int32 || type == NURFieldType::Byte;
    if (m.role != TMeasRole::Analog || !m.inService || value.value.isNull() || !number
        || (value.flags & (invalid | undefined)))
        return std::nullopt;
    const double x = value.value.toDouble();
    if (m.limitsOn2 && x > m.limit2b)
        return AlarmHigh;
    if (m.limitsOn2 && x < m.limit2a)
        return AlarmLow;
    if (m.limitsOn1 && x > m.limit1b)
        return WarningHigh;
    if (m.limitsOn1 && x < m.limit1a)
        return WarningLow;
    return Normal;
}

TEvent TLimitAlarms::alarm(const TNetworkMeasurement& m, Band band, const TMeasValue& value)
{
    struct Kind {
        int code;
        const char* text;
        double TNetworkMeasurement::*limit;
    };
    static const std::map<Band, Kind> kinds{
        {WarningLow,
         {EventCode::warningLow, "Ниже предупредительного предела", &TNetworkMeasurement::limit1a}},
        {WarningHigh,
         {EventCode::warningHigh, "Выше предупредительного предела", &TNetworkMeasurement::limit1b}},
        {AlarmLow, {EventCode::alarmLow, "Ниже аварийного предела", &TNetworkMeasurement::limit2a}},
        {AlarmHigh, {EventCode::alarmHigh, "Выше аварийного предела", &TNetworkMeasurement::limit2b}},
    };
    const Kind& kind = kinds.at(band);
    QString name;
    TEvent event;
    if (auto query = m_db.run(nameSql, {m.id}); query && query->next()) {
        name = query->value(0).toString();
        event.obj = query->value(1).toString().toLatin1();
    }
    event.code = kind.code;
    event.dt = event.dtcp = value.time;
    const QString text = name.isEmpty() ? QString::fromUtf8(kind.text)
                                        : QStringLiteral("%1: %2").arg(name, QString::fromUtf8(kind.text));
    // The caption is a field of fixed length, and the server's encoding has a byte for a letter.
    event.caption = toServerText(
        QStringLiteral("id=%1,%2").arg(m.id).arg(text).left(int(EventFields[EventField::Caption].size)));
    event.comment = toServerText(QStringLiteral("Значение %1, предел %2")
                                     .arg(value.value.toDouble(), 0, 'f', 2)
                                     .arg(m.*kind.limit, 0, 'f', 2));
    event.kwit = EventCode::isAlarm(kind.code);
    return event;
}
