#pragma once

#include "data/TResult.h"
#include "server/simulation/TSimulation.h"

#include <QTimer>

#include <memory>

class CServerCore;
class CSiteDatabase;
class TValueStore;

/// The simulation as the server runs it for a demonstration: on the server's thread, stepped by the
/// clock, its values and alarms going out as those of the field would. Only a site whose settings ask
/// for it gets one. It owns the simulation and its timer.
class CSimulationRun
{
public:
    /// The setting that turns the simulation on: "1" or "true" in any letter case.
    static constexpr char setting[] = "$SIMULATION";

    static bool wanted(CSiteDatabase& db);
    /// Reads what to move from the site; a site without values gets its past hour first.
    static TResult<std::unique_ptr<CSimulationRun>> start(CServerCore& core, CSiteDatabase& db,
                                                          TValueStore& values);

private:
    CSimulationRun(CServerCore& core, TValueStore& values, TSimulatedSite site);
    void tick();

    CServerCore& m_core;
    TValueStore& m_values;
    TSimulation m_simulation;
    QTimer m_timer;
};
