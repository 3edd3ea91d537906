/*
 * Fills the import tables and the starting values of a site from a finished plan. `of` walks
 * substations, nodes, equipment and accident flags, and the helpers append rows to one shared
 * `TTables`, whose columns are fixed when it is made. Rows refer to one another by keys built from
 * a kind and an id, so the same pair must be spelled the same way wherever it is used. Measurement
 * numbers come from the plan as they are. The filled tables are moved out near the end, and the
 * rows of the marks join them after that.
 */
#include "site/TSiteRows.h"

#include "site/TSiteMarks.h"

#include <QDate>
#include <QDateTime>
#include <map>
#include <set>

namespace {

/// What `Measurement` says of each kind of measurement a site has.
struct TMeasKind {
    const char* className;
    const char* typeLoc;
    int measClass;
    int signalKind;
    int measType;
    bool telemechanics;
};

// clang-format off
const TMeasKind stateKind    {"Measurement", "state",    1, 0, 0, false};
const TMeasKind positionKind {"Discrete",    "position", 1, 1, 1, true};
const TMeasKind trolleyKind  {"Discrete",    "trolley",  1, 2, 1, true};
const TMeasKind analogKind   {"Analog",      "analog",   3, 0, 0, true};
const TMeasKind accidentKind {"Discrete",    "accident", 1, 0, 1, false};
// A signal of the position that is not the position the network is solved by.
const TMeasKind duplicateKind{"Discrete",    "duplicate", 1, 0, 1, true};
// clang-format on

QString kVText(double kV)
{
    return QString("%1 кВ").arg(QString::number(kV, 'g', 6));
}

class TTables
{
public:
    // The order here is the order of the tables in the result, and the order of columns is the
    // order in which a `row` call has to list its values.
    TTables()
    {
        // clang-format off
        add("IdentifiedObject", {"KeyLink", "ClassName", "name_"});
        add("Equipment",        {"KeyLink", "normalyInService", "BaseVoltageKey", "isSource", "EquipmentContainerKey",
                                 "AssetKey", "length_"});
        add("Terminal",         {"KeyLink", "sequencenumber", "ConnectivityNodeKey", "ConductingEquipmentKey"});
        add("Cim_Nodes",        {"KeyLink", "className", "terminals", "switch"});
        add("Measurement",      {"KeyLink", "locId", "PowerSystemResourceKey", "measType", "signalKind", "measClass",
                                 "inService", "controllable", "duplicable", "type_loc", "telemechanics", "unitSymbol"});
        add("Discrete",         {"KeyLink", "normalValue", "normalSet"});
        add("Analog",           {"KeyLink", "limitsOn1", "limit1a", "limit1b", "limitsOn2", "limit2a", "limit2b"});
        add("Duplicate",        {"KeyLink", "MeasurementKey", "DuplicateKey", "channel"});
        add("Settings",         {"KeyLink", "SVALUE"});
        add("Calculations",     {"KeyLink", "name", "pnum", "source"});
        add("Organizations",    {"KeyLink", "ParentKey", "name_"});
        add("Asset",            {"KeyLink", "serialNumber", "inventoryNumber", "OrgAssetOwnerKey"});
        add("GroundingImpedance", {"KeyLink", "r", "x", "groundWireCrossSection", "verificationDate",
                                   "dateOfNextVerification", "labName", "AssetKey"});
        add("Jumper",           {"KeyLink", "AssetKey"});
        add("PortableGenerator", {"KeyLink", "AssetKey"});
        add("InsulatingCap",    {"KeyLink", "AssetKey"});
        add("EventCod",         {"KeyLink", "code", "caption"});
        add("EventExt",         {"KeyLink", "EventCodKey", "TemplateKey"});
        add("Templates",        {"KeyLink", "name", "html"});
        // clang-format on
    }

    void row(const char* table, QVariantList values)
    {
        // `at` throws std::out_of_range for a table that was not added, and the number of values
        // is not compared with the columns, so a new column needs a value in each call for that
        // table.
        m_tables[m_index.at(table)].rows.push_back(std::move(values));
    }
    // Moves the tables out and leaves the index behind, so no `row` call may follow.
    std::vector<TImportTable> take() { return std::move(m_tables); }

private:
    void add(const char* table, QByteArrayList columns)
    {
        m_index[table] = m_tables.size();
        m_tables.push_back({table, std::move(columns), {}});
    }

    std::vector<TImportTable> m_tables;
    std::map<QByteArray, std::size_t> m_index;
};

struct TMeasOptions {
    bool controllable = false;
    bool duplicable = false;
    QString unit;
};

// Writes the general rows of one measurement under a single key. A row in `Discrete` or `Analog`
// is left to the caller, which knows the normal value or the limits.
void measurement(TTables& t, const TSitePlan::Measurement& m, const QByteArray& owner, const TMeasKind& kind,
                 const QString& name, const TMeasOptions& options = {})
{
    t.row("IdentifiedObject", {QString(m.key), kind.className, name});
    t.row("Measurement",
          {QString(m.key), m.locId, QString(owner), kind.measType, kind.signalKind, kind.measClass, 1,
           int(options.controllable), int(options.duplicable), kind.typeLoc, int(kind.telemechanics),
           options.unit.isEmpty() ? QVariant() : QVariant(options.unit)});
}

/// A day of the file, "yyyy-MM-dd", as a time at its midnight UTC; null when there is none.
QVariant dayTime(const QString& day)
{
    // Text that is empty or no ISO date gives an invalid date and so a null. As UTC, the result
    // does not depend on the time zone of the machine: "1970-01-02" gives 86400.
    const QDate date = QDate::fromString(day, Qt::ISODate);
    return date.isValid() ? QVariant(double(date.startOfDay(Qt::UTC).toSecsSinceEpoch())) : QVariant();
}

void addInventory(TTables& t, const TSiteNetwork& network)
{
    for (const auto& o : network.organizations)
        t.row("Organizations",
              {QString(siteKey("organization", o.id)),
               o.parent.isEmpty() ? QVariant() : QVariant(QString(siteKey("organization", o.parent))),
               o.name});
    // One id gives two keys, one for the item and one for its asset; the equipment, asset and
    // class rows are joined through them.
    for (const auto& item : network.inventory) {
        const QString key = QString(siteKey("inventory", item.id));
        const QString asset = QString(siteKey("asset", item.id));
        t.row("IdentifiedObject", {key, item.cimClass, item.name});
        // The equipment record gives the item its voltage level and service, by which it is offered.
        t.row("Equipment",
              {key, int(item.inService), QString(siteKey("basevoltage", QString::number(item.kV, 'g', 6))), 0,
               QVariant(), asset, QVariant()});
        t.row("Asset",
              {asset, item.serialNumber, item.inventoryNumber, QString(siteKey("organization", item.owner))});
        // A class other than this one names its own table, so it has to be one of those added in
        // `TTables` with just a key and an asset.
        if (item.cimClass == QLatin1String("GroundingImpedance"))
            t.row("GroundingImpedance", {key, item.r, item.x, item.wireSection, dayTime(item.verified),
                                         dayTime(item.nextVerification), item.lab, asset});
        else
            t.row(item.cimClass.toLatin1().constData(), {key, asset});
    }
    for (const auto& e : network.eventTemplates) {
        const QString code = QString::number(e.code);
        t.row("EventCod", {QString(siteKey("eventcode", code)), e.code, e.caption});
        t.row("Templates", {QString(siteKey("template", code)), e.caption, e.html});
        t.row("EventExt", {QString(siteKey("eventext", code)), QString(siteKey("eventcode", code)),
                           QString(siteKey("template", code))});
    }
}

// Null when there are no limits, to go with the 0 in the `limitsOn` column; otherwise the second
// of the pair is the upper one.
QVariant limit(const TSiteNetwork::Limits& limits, bool upper)
{
    if (!limits)
        return QVariant();
    return upper ? limits->second : limits->first;
}

} // namespace

TSiteRows TSiteRows::of(const TSitePlan& plan)
{
    TSiteRows rows;
    TTables t;
    const auto& network = plan.network();
    for (const auto& s : network.substations)
        t.row("IdentifiedObject", {QString(siteKey("substation", s.id)), "Substation", s.name});
    // A set, so that nodes at 110, 10 and 110 kV give two base voltages, 10 then 110.
    std::set<double> voltages;
    for (const auto& n : network.nodes) {
        t.row("IdentifiedObject", {QString(siteKey("node", n.id)), "ConnectivityNode", n.name});
        voltages.insert(n.kV);
    }
    // The key is built from the same six-digit text as in the equipment rows; another format here
    // would break their `BaseVoltageKey`.
    for (const double kV : voltages)
        t.row("IdentifiedObject",
              {QString(siteKey("basevoltage", QString::number(kV, 'g', 6))), "BaseVoltage", kVText(kV)});

    std::map<QString, std::pair<int, bool>> classes; // bound class: terminals, is a switch
    for (const auto& e : plan.equipment()) {
        const auto& source = *e.source;
        const QString key = QString(e.key);
        const QString boundClass = QString::fromLatin1(e.cls->boundClass);
        t.row("IdentifiedObject", {key, boundClass, source.name});
        t.row("Equipment",
              {key, int(source.inService), QString(siteKey("basevoltage", QString::number(e.kV, 'g', 6))),
               int(source.source),
               source.substation.isEmpty() ? QVariant()
                                           : QVariant(QString(siteKey("substation", source.substation))),
               QVariant(), source.length ? QVariant(*source.length) : QVariant()});
        // Sequence numbers start at 1 and are part of the key, so an equipment with both ends on
        // one node still gets two distinct terminals.
        for (int i = 0; i < int(e.nodeKeys.size()); ++i)
            t.row("Terminal", {QString(siteKey("terminal", source.id + '#' + QString::number(i + 1))), i + 1,
                               QString(e.nodeKeys[i]), key});
        // One entry for a bound class, holding the largest terminal count met: equipment with 1
        // and then 2 nodes leaves 2.
        auto& cls = classes[boundClass];
        cls = {std::max(cls.first, int(e.nodeKeys.size())), e.isSwitch()};

        measurement(t, e.state, e.key, stateKind, source.name + ": состояние");
        if (e.isSwitch()) {
            // The plan numbers from 1, so 0 means that it made no such measurement.
            const bool duplicated = e.duplicate.locId != 0;
            measurement(t, e.position, e.key, positionKind, source.name + ": положение",
                        {source.controllable, duplicated});
            // The normal position comes from the file as it is, while the starting one also needs
            // the switch in service: normally closed but out of service gives 1 here and false
            // below.
            t.row("Discrete", {QString(e.position.key), int(source.normalClosed), 1});
            rows.values.push_back({e.position.locId, NURVar(e.closed()), 0, 0, 0});
            if (duplicated) {
                measurement(t, e.duplicate, e.key, duplicateKind, source.name + ": положение, дубль");
                t.row("Duplicate", {QString(siteKey("duplicate", source.id)), QString(e.position.key),
                                    QString(e.duplicate.key), source.duplicateChannel});
                rows.values.push_back({e.duplicate.locId, NURVar(e.closed()), 0, 0, 0});
            }
        }
        if (e.trolley.locId) {
            measurement(t, e.trolley, e.key, trolleyKind, source.name + ": тележка");
            t.row("Discrete", {QString(e.trolley.key), 1, 1});
            rows.values.push_back({e.trolley.locId, NURVar(source.trolleyIn), 0, 0, 0});
        }
        // The plan adds one measurement for each analog in order, so one index serves both lists.
        for (std::size_t i = 0; i < e.analogs.size(); ++i) {
            const auto& analog = source.analogs[i];
            measurement(t, e.analogs[i], e.key, analogKind, analog.name, {.unit = analog.unit});
            t.row("Analog", {QString(e.analogs[i].key), int(bool(analog.warning)),
                             limit(analog.warning, false), limit(analog.warning, true),
                             int(bool(analog.alarm)), limit(analog.alarm, false), limit(analog.alarm, true)});
            // Without a value in the file the measurement exists but starts with nothing.
            if (analog.value)
                rows.values.push_back({e.analogs[i].locId, NURVar(*analog.value), 0, 0, 0});
        }
    }
    for (const auto& a : plan.accidentFlags()) {
        measurement(t, a.flag, a.owner, accidentKind, a.ownerName + ": авария");
        rows.values.push_back({a.flag.locId, NURVar(false), 0, 0, 0});
    }
    // Waits for the end of the equipment loop, as the terminal counts are final only then.
    for (const auto& [name, cls] : classes)
        t.row("Cim_Nodes", {QString(siteKey("class", name)), name, cls.first, cls.second ? "1" : "0"});
    for (const auto& [key, value] : network.settings)
        t.row("Settings", {key, value});
    for (const auto& c : network.calculations)
        t.row("Calculations", {QString(siteKey("calculation", c.name)), c.name, c.pnum, c.source});
    addInventory(t, network);
    rows.tables = t.take();
    // These come as whole tables with their own columns, so they are appended instead of going
    // through `row`.
    for (auto& table : SiteMarks::rows(network, double(QDateTime::currentSecsSinceEpoch())))
        rows.tables.push_back(std::move(table));
    return rows;
}

const TImportTable& TSiteRows::table(const QByteArray& name) const
{
    // Static, because the reference returned for an unknown name must outlive the call.
    static const TImportTable none;
    for (const auto& t : tables)
        if (t.table == name)
            return t;
    return none;
}
