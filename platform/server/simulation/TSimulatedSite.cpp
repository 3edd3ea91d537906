/*
 * Collects from the site's tables the analog measurements and switching signals that the
 * simulation can move. Each row is completed from the value store with its current value, and from
 * the archive with whether it has changed before. `isNew` then combines those marks to tell
 * whether the site still needs a past. A failure of either main query ends the load with that
 * failure.
 */
#include "server/simulation/TSimulatedSite.h"

#include "server/CSiteDatabase.h"
#include "server/TValueStore.h"

namespace {

// Measurement classes and signal kinds as the site stores them.
constexpr int analogClass = 3;
// Both kinds are loaded as switches; only a position signal can be marked as a feeder's.
constexpr int positionKind = 1;
constexpr int trolleyKind = 2;

// The name is the measurement's own, else its equipment's, else empty. A measurement without a row
// in "Analog" is left out. The columns are read by position in `load`, so their order must change
// in both places together.
const QString analogSql = R"(
    SELECT m."locId", m."PowerSystemResourceKey", COALESCE(o."name_", e."name_", ''),
           a."limitsOn1", a."limitsOn2", a."limit1a", a."limit1b", a."limit2a", a."limit2b"
    FROM "Measurement" m
    JOIN "Analog" a ON a."KeyLink" = m."KeyLink"
    LEFT JOIN "IdentifiedObject" o ON o."KeyLink" = m."KeyLink"
    LEFT JOIN "IdentifiedObject" e ON e."KeyLink" = m."PowerSystemResourceKey"
    WHERE m."measClass" = ? AND m."locId" > 0
    ORDER BY m."locId")";

// A breaker that also reports a trolley is withdrawable: in a distribution switchgear, a feeder's.
const QString switchSql = R"(
    SELECT m."locId", m."PowerSystemResourceKey", COALESCE(o."name_", e."name_", ''), d."normalValue",
           m."signalKind" = ? AND e."ClassName" = 'Breaker' AND EXISTS (
               SELECT 1 FROM "Measurement" t
               WHERE t."PowerSystemResourceKey" = m."PowerSystemResourceKey" AND t."signalKind" = ?)
    FROM "Measurement" m
    JOIN "Discrete" d ON d."KeyLink" = m."KeyLink"
    LEFT JOIN "IdentifiedObject" o ON o."KeyLink" = m."KeyLink"
    LEFT JOIN "IdentifiedObject" e ON e."KeyLink" = m."PowerSystemResourceKey"
    WHERE m."signalKind" IN (?, ?) AND m."locId" > 0 AND COALESCE(m."type_loc", '') <> 'state'
    ORDER BY m."locId")";

// The inner LIMIT stops at the second row, so a long archive is not counted through: the result is
// 0, 1 or 2.
const QString archivedSql = R"(SELECT COUNT(*) FROM (SELECT 1 FROM "ValueArchive" WHERE "id" = ? LIMIT 2))";

// One archived row is only a starting value; it takes a second to count as moved.
bool hasMoved(CSiteDatabase& db, int id)
{
    auto query = db.run(archivedSql, {id});
    return query && query->next() && query->value(0).toInt() > 1;
}

} // namespace

// A single moved signal of either sort is enough to make the site not new. A site with no
// measurements counts as new.
bool TSimulatedSite::isNew() const
{
    return std::none_of(analogs.begin(), analogs.end(), [](const auto& a) { return a.moved; })
           && std::none_of(switches.begin(), switches.end(), [](const auto& s) { return s.moved; });
}

TResult<TSimulatedSite> TSimulatedSite::load(CSiteDatabase& db, TValueStore& values)
{
    TSimulatedSite site;
    auto query = db.run(analogSql, {analogClass});
    if (!query)
        return query.failure();
    while (query->next()) {
        TSimAnalog analog;
        analog.id = query->value(0).toInt();
        analog.equipment = query->value(1).toString().toLatin1();
        analog.name = query->value(2).toString();
        auto& limits = analog.limits;
        limits.on1 = query->value(3).toBool();
        limits.on2 = query->value(4).toBool();
        limits.low1 = query->value(5).toDouble();
        limits.high1 = query->value(6).toDouble();
        limits.low2 = query->value(7).toDouble();
        limits.high2 = query->value(8).toDouble();
        // A time of 0 asks for the present value. When there is no number, `current` stays empty
        // and the simulation picks a random starting point near the centre of the band.
        if (const auto value = values.valueAt(analog.id, 0); value && value->value.isNumber())
            analog.current = value->value.toDouble();
        analog.moved = hasMoved(db, analog.id);
        site.analogs.push_back(std::move(analog));
    }
    // Bound in the order of the placeholders: the first two decide the feeder mark, the last two
    // select the rows.
    query = db.run(switchSql, {positionKind, trolleyKind, positionKind, trolleyKind});
    if (!query)
        return query.failure();
    while (query->next()) {
        TSimSwitch signal;
        signal.id = query->value(0).toInt();
        signal.equipment = query->value(1).toString().toLatin1();
        signal.name = query->value(2).toString();
        // A signal without a normal value is taken as normally closed; otherwise only 0 means
        // open.
        signal.normal = query->value(3).isNull() || query->value(3).toInt() != 0;
        signal.feeder = query->value(4).toBool();
        // Without a number `current` stays empty, and the simulation falls back to the normal
        // position.
        if (const auto value = values.valueAt(signal.id, 0); value && value->value.isNumber())
            signal.current = value->value.toBool();
        signal.moved = hasMoved(db, signal.id);
        site.switches.push_back(std::move(signal));
    }
    return site;
}
