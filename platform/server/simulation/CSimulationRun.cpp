/*
 * Drives the simulation from a timer and passes what it produces to the server core. Starting
 * loads the site, publishes a past hour if nothing has moved yet, makes one tick at once and then
 * starts the timer. Each tick first takes over the current switch positions, then advances to the
 * present and publishes values before raising events.
 */
#include "server/simulation/CSimulationRun.h"

#include "server/TValueStore.h"

#include "data/NuxTime.h"
#include "server/CServerCore.h"
#include "server/CSiteDatabase.h"

#include <QRandomGenerator>

namespace {

/// The simulation keeps its own pace; the timer only looks at the clock this often.
constexpr int lookMs = 1000;

} // namespace

// A failed query or a missing setting counts as off. " TRUE " turns the simulation on, "yes" does
// not.
bool CSimulationRun::wanted(CSiteDatabase& db)
{
    auto query = db.run("SELECT \"SVALUE\" FROM \"Settings\" WHERE \"KeyLink\" = ?", {QString(setting)});
    if (!query || !query->next())
        return false;
    const QString value = query->value(0).toString().trimmed();
    return value == "1" || value.compare("true", Qt::CaseInsensitive) == 0;
}

TResult<std::unique_ptr<CSimulationRun>> CSimulationRun::start(CServerCore& core, CSiteDatabase& db,
                                                               TValueStore& values)
{
    auto site = TSimulatedSite::load(db, values);
    if (!site)
        return site.failure();
    // Asked before the site is moved into the run.
    const bool isNew = site->isNew();
    std::unique_ptr<CSimulationRun> run(new CSimulationRun(core, values, std::move(*site)));
    // Must precede the first tick: `history` also sets the simulation's clock, and the tick then
    // continues from there.
    if (isNew)
        for (const auto& value : run->m_simulation.history(CTimeUTC()))
            core.publish(value, false);
    run->tick();
    run->m_timer.start(lookMs);
    return run;
}

CSimulationRun::CSimulationRun(CServerCore& core, TValueStore& values, TSimulatedSite site)
    : m_core(core), m_values(values), m_simulation(std::move(site), QRandomGenerator::global()->generate())
{
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { tick(); });
}

void CSimulationRun::tick()
{
    // A breaker that a dispatcher opened carries nothing either.
    m_simulation.follow([this](int id) -> std::optional<bool> {
        const auto value = m_values.valueAt(id, 0.0);
        if (!value || value->value.isNull())
            return std::nullopt;
        // Zero is open, any other number closed. A signal without a value keeps the position the
        // simulation already has for it.
        return value->value.toInt() != 0;
    });
    auto out = m_simulation.advance(CTimeUTC());
    for (const auto& value : out.values)
        m_core.publish(value);
    for (auto& event : out.events)
        m_core.raise(std::move(event));
}
