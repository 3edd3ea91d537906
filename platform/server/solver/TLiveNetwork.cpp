/*
 * Turns reference rows and measured values into the state values of the network's equipment.
 * Change notices only mark what is stale: single rows, whole equipment, the temporary elements or
 * the entire network. The settling call then works through those marks from the widest effect to
 * the narrowest, feeds positions and quality to the solver, and solves only if something that
 * bears on connectivity has changed. Equipment, measurements and nodes are addressed by index, and
 * an equipment's index here is also its number in the solver, so both lists must be built in the
 * same order.
 */
#include "server/solver/TLiveNetwork.h"

#include "data/protocol/EventCodes.h"
#include "server/TValueStore.h"
#include "server/solver/TNetworkTables.h"
#include "server/solver/TStateFlags.h"

#include <algorithm>

namespace {

/// Terminals beyond this sequence number are taken for damage, not for equipment.
constexpr int mostTerminals = 32;

const QByteArray equipmentTable = "Equipment";
const QByteArray identifiedObjectTable = "IdentifiedObject";
/// Tables whose rows change a measurement's reference data in place.
const QSet<QByteArray> measurementDataTables{"Discrete", "Analog"};

QByteArray tableOf(const TEvent& event)
{
    // "tbl=<Table>,"
    const auto& caption = event.caption;
    if (!caption.startsWith("tbl="))
        return {};
    // In "tbl=Analog,..." the comma stands at 10, so the six characters from 4 on are taken:
    // "Analog".
    return caption.mid(4, caption.indexOf(',') - 4);
}

/// Signals of one kind that disagree say nothing.
TSwitchPosition agreed(const std::vector<TSwitchPosition>& positions, TSwitchPosition none)
{
    // Closed and Closed give Closed, while Closed and Open give Unknown. An empty list gives what
    // the caller chose for an absent signal.
    if (positions.empty())
        return none;
    for (const auto position : positions)
        if (position != positions.front())
            return TSwitchPosition::Unknown;
    return positions.front();
}

} // namespace

// The order of the three reads matters: measurements look up their equipment by key, and temporary
// elements also need the nodes found by terminal, so the equipment comes first.
TResult<> TLiveNetwork::load()
{
    m_solver.clear();
    m_equipment.clear();
    m_equipmentByKey.clear();
    m_measurements.clear();
    m_measurementById.clear();
    m_measurementByKey.clear();
    m_changed.clear();
    m_changedRows.clear();
    if (auto loaded = loadEquipment(); !loaded)
        return loaded;
    if (auto loaded = loadMeasurements(); !loaded)
        return loaded;
    if (auto loaded = loadTemporary(); !loaded)
        return loaded;
    // Gives the solver the quality and position of each equipment from the values held now, since
    // newly added equipment starts with an unknown position and no quality.
    for (int e = 0; e < int(m_equipment.size()); ++e)
        update(e);
    // Reached only when every read has succeeded. It also drops a reload asked for by
    // contradictory duplicate rows during this same load, which would otherwise make the next
    // settling read everything again.
    m_reload = false;
    m_resolve = true;
    return {};
}

TResult<> TLiveNetwork::loadEquipment()
{
    auto rows = NetworkTables::equipment(m_db);
    if (!rows)
        return rows.failure();
    std::vector<TNetworkEquipment> found;
    found.reserve(rows->size());
    m_equipment.reserve(rows->size());
    // A few class names stand for the whole network, which keeps one copy of each.
    QSet<QByteArray> classNames;
    for (auto& row : *rows) {
        row.className = *classNames.insert(row.className);
        m_equipmentByKey.insert(row.key, int(m_equipment.size()));
        // Both lists grow in step, and the second is later handed to the emptied solver in the
        // same order. That is what makes one index valid on both sides.
        m_equipment.push_back({row.key, row.className});
        found.push_back({row.className, {}, row.inService, row.isSource});
    }
    const auto terminals = NetworkTables::keyedTerminals(m_db);
    if (!terminals)
        return terminals.failure();
    QHash<QByteArray, int> nodes;
    std::vector<std::pair<QByteArray, int>> terminalNodes;
    terminalNodes.reserve(terminals->size());
    for (const auto& [terminalKey, terminal] : *terminals) {
        const int equipment = equipmentOf(terminal.equipmentKey);
        const int sequence = terminal.sequence;
        // A terminal is left out when its equipment is not in the network, its sequence number is
        // out of range or it has no node. The upper bound also keeps a stray number from
        // stretching the node list below.
        if (equipment < 0 || sequence < 1 || sequence > mostTerminals || terminal.nodeKey.isEmpty())
            continue;
        // Sequence numbers count from 1 and may come in any order. If terminal 3 is read first,
        // the list becomes -1, -1, node, and the gaps stay unconnected unless their own terminals
        // turn up.
        auto& ends = found[equipment].nodes;
        if (int(ends.size()) < sequence)
            ends.resize(sequence, -1);
        // A node key seen for the first time gets the next free number, which is the count of
        // nodes so far; a known key keeps its number. The numbers therefore run from 0 without
        // gaps, as the solver's arrays need.
        ends[sequence - 1] =
            nodes.insert(terminal.nodeKey, nodes.value(terminal.nodeKey, nodes.size())).value();
        terminalNodes.emplace_back(terminalKey, ends[sequence - 1]);
    }
    m_nodeByTerminal.assign(std::move(terminalNodes));
    // The count has to be set before any equipment is added, because the solver turns node numbers
    // at or above it into -1.
    m_solver.setNodeCount(int(nodes.size()));
    for (auto& equipment : found)
        m_solver.addEquipment(std::move(equipment));
    return {};
}

// With an empty key this fills the emptied tables; with a key it may only refresh a measurement
// already held, and whatever goes beyond that is left to a full reload.
TResult<> TLiveNetwork::loadMeasurements(const QByteArray& key)
{
    auto rows = NetworkTables::measurements(m_db, key);
    if (!rows)
        return rows.failure();
    const bool all = key.isEmpty();
    if (all)
        m_measurements.reserve(rows->size());
    // The whole network finds a key or id given twice among its own rows, and keeps its tables of them
    // once all are read.
    QHash<QByteArray, int> read;
    QHash<int, int> readIds;
    for (auto& row : *rows) {
        auto& m = row.measurement;
        m.equipment = equipmentOf(row.equipmentKey);
        if (m.equipment < 0 || m.id <= 0)
            continue;
        // During a full load the member table is not filled yet, so duplicates are looked for
        // among the rows read so far.
        if (const int known = all ? read.value(row.key, -1) : m_measurementByKey.value(row.key); known >= 0) {
            auto& kept = m_measurements[known];
            // Only reference data changes in place; a measurement moved or renumbered rebuilds all.
            if (kept.id != m.id || kept.equipment != m.equipment || kept.role != m.role)
                m_reload = true;
            else
                kept = m;
            // Changed limits or a changed normal value can alter the quality although the measured
            // value stays the same, so the equipment has to be evaluated again.
            m_changed.insert(m.equipment);
            continue;
        }
        if (all ? readIds.contains(m.id) : measurementOf(m.id) >= 0)
            continue; // ids are unique; the first row keeps its id
        if (!all) {
            // A measurement read again by its key is one of the network's; one that is not yet is taken in
            // with the whole network.
            m_reload = true;
            continue;
        }
        const int index = int(m_measurements.size());
        readIds.insert(m.id, index);
        read.insert(row.key, index);
        auto& equipment = m_equipment[m.equipment];
        equipment.measurements.push_back(index);
        // The first state measurement receives the computed value. Further ones stay in the list
        // but are not written, and 0 means that the equipment has none, which works because ids of
        // 0 or less were skipped above.
        if (m.role == TMeasRole::State && equipment.stateId == 0)
            equipment.stateId = m.id;
        m_measurements.push_back(m);
    }
    if (all) {
        std::vector<std::pair<QByteArray, int>> keys;
        keys.reserve(size_t(read.size()));
        for (auto entry = read.cbegin(); entry != read.cend(); ++entry)
            keys.emplace_back(entry.key(), entry.value());
        m_measurementByKey.assign(std::move(keys));
        m_measurementById.reserve(size_t(readIds.size()));
        for (auto entry = readIds.cbegin(); entry != readIds.cend(); ++entry)
            m_measurementById.emplace_back(entry.key(), entry.value());
        // The lookup by id halves this list and would miss entries if it were not sorted.
        std::sort(m_measurementById.begin(), m_measurementById.end());
    }
    return {};
}

TResult<> TLiveNetwork::refreshEquipment(const QByteArray& key)
{
    const auto rows = NetworkTables::equipment(m_db, key);
    if (!rows)
        return rows.failure();
    const int equipment = equipmentOf(key);
    // The class decides how the solver treats the equipment and is fixed when it is added there,
    // so a changed class, like a vanished row, needs a rebuild. The index is valid because only
    // keys already known are queued for this.
    if (rows->empty() || rows->front().className != m_equipment[equipment].className) {
        m_reload = true;
        return {};
    }
    m_solver.setInService(equipment, rows->front().inService);
    m_solver.setSource(equipment, rows->front().isSource);
    m_resolve = true;
    return {};
}

TResult<> TLiveNetwork::loadTemporary()
{
    m_temporaryChanged = false;
    const auto rows = NetworkTables::temporaryElements(m_db);
    if (!rows)
        return rows.failure();
    std::vector<TTemporaryElement> elements;
    for (const auto& row : *rows) {
        // A terminal that was left out while loading gives -1 here, and the solver passes over an
        // element whose needed node or equipment is -1.
        const int node1 = m_nodeByTerminal.value(row.terminalKey1, -1);
        const int node2 = m_nodeByTerminal.value(row.terminalKey2, -1);
        const int equipment = equipmentOf(row.equipmentKey);
        switch (row.type) {
        case 1:
            elements.push_back({TTemporaryElement::Ground, node1});
            break;
        case 2:
        case 3:
            elements.push_back({TTemporaryElement::Join, node1, node2});
            break;
        case 5:
            elements.push_back({TTemporaryElement::Feed, node1});
            break;
        // The solver takes a cut by its equipment alone, since all ends are parted; an unbolting
        // also needs the node, to know which end comes off.
        case 6:
            elements.push_back({TTemporaryElement::Cut, node1, -1, equipment});
            break;
        case 7:
            elements.push_back({TTemporaryElement::Unbolt, node1, -1, equipment});
            break;
        default:
            break; // an insulating cap only covers a live part
        }
    }
    m_solver.setTemporaryElements(std::move(elements));
    m_resolve = true;
    return {};
}

// State measurements are refused because they are this class's own results: taking them as input
// would mark the equipment again each time a computed state was stored.
bool TLiveNetwork::valueChanged(int id)
{
    const int found = measurementOf(id);
    if (found < 0 || m_measurements[found].role == TMeasRole::State)
        return false;
    m_changed.insert(m_measurements[found].equipment);
    return true;
}

// Only records what to read later and does not touch the database. Several events can thus pile up
// and be handled by one settling.
bool TLiveNetwork::rowChanged(const TEvent& event)
{
    const auto table = tableOf(event);
    if (!NetworkTables::isNetworkTable(table))
        return false;
    if (table == NetworkTables::temporaryTable) {
        m_temporaryChanged = true;
        return true;
    }
    const bool ofMeasurement = measurementDataTables.contains(table);
    const bool known =
        ofMeasurement ? m_measurementByKey.contains(event.obj) : m_equipmentByKey.contains(event.obj);
    // Of the objects only the equipment's class counts: nodes are known by their terminals' keys.
    const bool readAlone = ofMeasurement || table == identifiedObjectTable;
    // A row of these tables whose key is unknown here belongs to something outside the network and
    // is ignored.
    if (!known && readAlone)
        return false;
    // A known Analog row is queued to be read alone. A new Equipment row, or a row of another
    // network table, may change the topology and forces a full load.
    if (known && (readAlone || table == equipmentTable))
        m_changedRows.emplace_back(table, event.obj);
    else
        m_reload = true;
    return true;
}

// Rows come first because refreshing one may ask for a reload. The reload comes next and reads the
// temporary elements as well, which spares a second read of them. Positions must be updated before
// solving, and states are taken only from the solved network.
TResult<std::vector<TMeasValue>> TLiveNetwork::settle(double now)
{
    // The exchange empties the queue before the loop, so the loop runs over a list that a refresh
    // cannot alter.
    for (const auto& [table, key] : std::exchange(m_changedRows, {})) {
        auto refreshed =
            measurementDataTables.contains(table) ? loadMeasurements(key) : refreshEquipment(key);
        if (!refreshed)
            return refreshed.failure();
    }
    if (m_reload)
        if (auto loaded = load(); !loaded)
            return loaded.failure();
    if (m_temporaryChanged)
        if (auto loaded = loadTemporary(); !loaded)
            return loaded.failure();
    for (const int e : std::as_const(m_changed))
        update(e);
    // After a solve a node far from the changed switch may have gone dead, so every equipment is
    // compared. Without one only quality can have changed, and the marked equipment is enough.
    const bool everything = m_resolve;
    if (m_resolve)
        m_solver.solve();
    std::vector<TMeasValue> states;
    const auto take = [&](int e) {
        if (auto state = stateOf(e, now))
            states.push_back(std::move(*state));
    };
    if (everything)
        for (int e = 0; e < int(m_equipment.size()); ++e)
            take(e);
    else
        for (const int e : std::as_const(m_changed))
            take(e);
    m_changed.clear();
    m_resolve = false;
    return states;
}

// Rolls the measurements of one equipment up into its quality bits and, for a switching device,
// its position.
void TLiveNetwork::update(int equipment)
{
    quint32 quality = 0;
    std::vector<TSwitchPosition> positions;
    std::vector<TSwitchPosition> trolleys;
    for (const int index : m_equipment[equipment].measurements) {
        const auto& m = m_measurements[index];
        if (m.role == TMeasRole::State)
            continue;
        const auto value = m_values.valueAt(m.id, 0);
        // Bits add up: one analog over its limit and one invalid signal leave both marks on the
        // equipment.
        quality |= m.quality(value);
        if (m.role == TMeasRole::Position)
            positions.push_back(m.position(value));
        else if (m.role == TMeasRole::Trolley)
            trolleys.push_back(m.position(value));
    }
    // Set before the early return so that equipment without a switch gets its quality too. It
    // needs no new solve, because quality is merged in only when the flags are read.
    m_solver.setQuality(equipment, quality);
    if (!m_solver.isSwitching(equipment))
        return;
    // Without a trolley signal the device is fixed in place.
    const auto position =
        combined(agreed(positions, TSwitchPosition::Unknown), agreed(trolleys, TSwitchPosition::Closed));
    // Only a real change of position asks for a solve; a signal that repeats its value costs
    // nothing more.
    if (position != m_solver.position(equipment)) {
        m_solver.setPosition(equipment, position);
        m_resolve = true;
    }
}

int TLiveNetwork::measurementOf(int id) const
{
    const auto at =
        std::lower_bound(m_measurementById.begin(), m_measurementById.end(), id,
                         [](const std::pair<int, int>& entry, int wanted) { return entry.first < wanted; });
    return at != m_measurementById.end() && at->first == id ? at->second : -1;
}

// Gives nothing when the equipment has no state measurement or when the stored state already
// matches.
std::optional<TMeasValue> TLiveNetwork::stateOf(int equipment, double now)
{
    const int id = m_equipment[equipment].stateId;
    if (id == 0)
        return std::nullopt;
    const quint32 flags = m_solver.stateFlags(equipment);
    // The value says whether any terminal is live; the viewer reads the flags.
    const quint32 present = (flags >> StateFlag::presentBit) & 0xF;
    const quint32 dead = (flags >> StateFlag::deenergisedBit) & 0xF;
    // Each terminal has one bit. With present 0011 and dead 0001 the second terminal is live and
    // the result is true; with no connected terminal it is false.
    const bool energised = (present & ~dead) != 0;
    const auto current = m_values.valueAt(id, 0);
    if (current && current->flags == flags && current->value.type() == NURFieldType::Bool
        && current->value.toBool() == energised)
        return std::nullopt;
    // If the stored value is stamped 105 and now is 100, the new one gets 105, so time never runs
    // backwards for a state.
    const double time = std::max(now, current ? current->time : 0.0);
    return TMeasValue{id, NURVar(energised), flags, time, time};
}
