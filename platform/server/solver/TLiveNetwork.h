#pragma once

#include "data/TResult.h"
#include "server/solver/TKeyTable.h"
#include "server/solver/TNetworkMeasurement.h"
#include "server/solver/TNetworkSolver.h"

#include <QHash>
#include <QSet>

class CSiteDatabase;
class TValueStore;

/// The site's network as the server keeps it live: loaded from the reference tables, fed with the
/// current values of its measurements, and solved into the values of the state measurements. It owns
/// the solver and the maps from keys and ids to its numbers; the values stay in the value store.
class TLiveNetwork
{
public:
    TLiveNetwork(CSiteDatabase& db, TValueStore& values) : m_db(db), m_values(values) {}

    /// Reads the whole network again; the next `settle` compares every state.
    TResult<> load();

    /// The current value of this measurement has changed; false when it is none of the network's.
    bool valueChanged(int id);
    /// A committed change event of a reference row; false when the network does not depend on it.
    bool rowChanged(const TEvent& event);
    bool isUnsettled() const
    {
        return m_reload || m_resolve || m_temporaryChanged || !m_changed.isEmpty() || !m_changedRows.empty();
    }

    /// Solves what has changed and gives the state values that differ from the current ones, stamped
    /// no earlier than `now` nor than the value they replace.
    TResult<std::vector<TMeasValue>> settle(double now);

    /// -1 for a key that is no equipment of the network.
    int equipmentOf(const QByteArray& key) const { return m_equipmentByKey.value(key, -1); }
    const QByteArray& keyOf(int equipment) const { return m_equipment[equipment].key; }
    const QByteArray& classOf(int equipment) const { return m_equipment[equipment].className; }
    /// The network as last solved: what the workstations show.
    const TNetworkSolver& solver() const { return m_solver; }

private:
    struct Equipment {
        QByteArray key;
        QByteArray className;
        int stateId = 0;
        std::vector<int> measurements; ///< Into `m_measurements`.
    };

    TResult<> loadEquipment();
    /// Every measurement, or the one of this key again.
    TResult<> loadMeasurements(const QByteArray& key = {});
    TResult<> refreshEquipment(const QByteArray& key);
    TResult<> loadTemporary();
    void update(int equipment);
    std::optional<TMeasValue> stateOf(int equipment, double now);
    /// The place of the measurement of this id in `m_measurements`; -1 for none.
    int measurementOf(int id) const;

    CSiteDatabase& m_db;
    TValueStore& m_values;
    TNetworkSolver m_solver;
    std::vector<Equipment> m_equipment;
    QHash<QByteArray, int> m_equipmentByKey;
    std::vector<TNetworkMeasurement> m_measurements;
    std::vector<std::pair<int, int>> m_measurementById; ///< Sorted by id.
    TKeyTable m_measurementByKey;
    QSet<int> m_changed;                                          ///< Equipment whose measurements changed.
    std::vector<std::pair<QByteArray, QByteArray>> m_changedRows; ///< Table and key, to read again.
    TKeyTable m_nodeByTerminal;
    bool m_temporaryChanged = false;
    bool m_reload = true;
    bool m_resolve = true;
};
