/*
 * Describes the tables of the site database in one list and derives from it the SQL that creates
 * and indexes them, the field lists of their rows and the row types. The list is built on first
 * use and never changes afterwards, so pointers and references into it stay good while the program
 * runs. A column's position is at once its field number and its index in the table's columns, so
 * each table must list its columns from 0 upwards without a break.
 */
#include "server/TSiteSchema.h"

#include "data/protocol/Messages.h"

#include <QStringList>

#include <map>
#include <mutex>

namespace {

constexpr auto B = NURFieldType::Bool;
constexpr auto I = NURFieldType::Int32;
constexpr auto D = NURFieldType::Double; // also every time
constexpr auto S = NURFieldType::Memo;
constexpr auto C = NURFieldType::Char;
constexpr auto X = NURFieldType::Binary;

const TColumnDef key{0, TTableDef::keyColumn, C, 32};

// A column that holds the key of some row, as wide as `key` so that such a value fits whole.
TColumnDef k(int position, const char* name)
{
    return {position, name, C, 32};
}

// The viewer reads some fields of a change event by number, so a few tables hold gaps before them:
// columns that no one fills yet, kept so that the numbered fields stay where the viewer looks.
std::vector<TColumnDef> gaps(std::vector<TColumnDef> named, int last)
{
    // Position 0 is filled here, so `named` starts at 1, in any order. `last` must be the highest
    // number in `named`, because a column past it would be left out silently.
    std::vector<TColumnDef> columns{key};
    for (int position = 1; position <= last; ++position) {
        const auto found = std::find_if(named.begin(), named.end(),
                                        [&](const TColumnDef& c) { return c.position == position; });
        // "Discrete" names 3 and 17 with a last of 17, which gives 18 columns: the key, the two
        // named, and reserved1, reserved2 and reserved4 to reserved16.
        columns.push_back(
            found != named.end() ? *found : TColumnDef{position, "reserved" + QByteArray::number(position)});
    }
    return columns;
}

std::vector<TColumnDef> columnsOf(const std::vector<NURField>& fields)
{
    std::vector<TColumnDef> columns;
    columns.reserve(fields.size());
    // The position is the count of columns so far, so it follows the order of the list and not the
    // number a field carries.
    for (const auto& field : fields)
        columns.push_back({int(columns.size()), field.name, field.type, field.size});
    return columns;
}

const std::vector<TColumnDef> analogColumns{
    {7, "limitsOn1", B}, {8, "limitsOn2", B}, {9, "limit1a", D},
    {10, "limit1b", D},  {11, "limit2a", D},  {12, "limit2b", D},
};

std::vector<TTableDef> makeTables()
{
    using U = TableUse;
    // An accumulator's row can stand in for a discrete or an analog one, so it has the fields of
    // both under the same names. "FormMeas" reads them by name, and a field added to either kind
    // for it is needed here too. The numbers may differ: "normalValue" is 3 in "Discrete" and 5
    // here.
    auto accumulatorColumns = analogColumns;
    accumulatorColumns.push_back({5, "normalValue", I});
    accumulatorColumns.push_back({22, "normalSet", B});

    // clang-format off
    std::vector<TTableDef> tables{
        {"IdentifiedObject", U::Reference, {key, {1, "ClassName"}, {2, "description"}, {3, "localName"}, {4, "name_"}}},
        {"Measurement", U::Reference, gaps({
            {1, "locId", I}, k(2, "PowerSystemResourceKey"), {3, "measType", I}, {4, "signalKind", I},
            {5, "measClass", I}, {6, "inService", B}, {7, "controllable", B}, {8, "duplicable", B},
            {9, "textGroup"}, {10, "category_lat"}, {11, "type_loc"}, {12, "unitSymbol"}, {16, "telemechanics", B}}, 16),
            {}, {"locId"}},
        {"Discrete", U::Reference, gaps({{3, "normalValue", I}, {17, "normalSet", B}}, 17)},
        {"Analog", U::Reference, gaps(analogColumns, 12)},
        {"Accumulator", U::Reference, gaps(accumulatorColumns, 22)},
        // A signal that also comes over a second channel, as a measurement of its own.
        {"Duplicate", U::Reference, {key, k(1, "MeasurementKey"), k(2, "DuplicateKey"), {3, "channel"}}},
        {SiteSchema::users, U::Reference, gaps({{1, "login_"}, {3, "firstName"}, {4, "midlName"}, {5, "lastName"}}, 5)},
        {"Mark", U::Reference, {key,
            k(1, "MarkType"), k(2, "Equip"), {3, "Text_"}, k(4, "Creator"), {5, "TimeCreate", D},
            {6, "Comment"}, {7, "Coordinates"}, {8, "request"}, {9, "TimeDestroy", D}, k(10, "Destructor")}},
        {"MarkType", U::Reference, {key,
            {1, "caption"}, {2, "text_"}, {3, "params"}, {4, "hide", B}, {5, "noMove", B}, {6, "offTU", B},
            k(7, "MarkGroupKey")}},
        {"MarkGroup", U::Reference, {key, {1, "caption"}}},
        {"ClassNameMarkType", U::Reference, {key, {1, "ClassName"}, k(2, "MarkTypeKey")}},
        // Rows in place, those not yet destructed, come first on key 1.
        {"TemporaryElementsLog", U::Reference, {key,
            {1, "typeTempElem", I}, k(2, "EquipmentKey1"), k(3, "TerminalKey1"), k(4, "EquipmentKey2"),
            k(5, "TerminalKey2"), k(6, "TemporaryElementKey"), {7, "comment"}, {8, "distance1", D},
            {9, "distance2", D}, k(10, "Creator"), {11, "timeCreate", D}, k(12, "Destructor"),
            {13, "timeDestruct", D}}, {"timeDestruct"}},
        {"Terminal", U::Reference, {key, {1, "sequencenumber", I}, k(2, "ConnectivityNodeKey"), k(3, "ConductingEquipmentKey")}},
        {"Cim_Nodes", U::Reference, {key, {1, "className"}, {2, "terminals", I}, {3, "switch"}}},
        // A source feeds its nodes for the network solver.
        {"Equipment", U::Reference, {key, {1, "normalyInService", B}, k(2, "BaseVoltageKey"), k(3, "AssetKey"), {4, "length_", D}, {5, "isSource", B}, k(6, "EquipmentContainerKey")}},
        {"Asset", U::Reference, {key, {1, "serialNumber"}, {2, "inventoryNumber"}, k(3, "OrgAssetOwnerKey")}},
        {"Organizations", U::Reference, {key, k(1, "ParentKey"), {2, "name_"}}},
        {"GroundingImpedance", U::Reference, {key,
            {1, "r", D}, {2, "x", D}, {3, "groundWireCrossSection", D}, {4, "verificationDate", D},
            {5, "dateOfNextVerification", D}, {6, "labName"}, k(7, "AssetKey")}},
        // An item of the inventory names the asset that an organisation owns.
        {"Jumper", U::Reference, {key, k(1, "AssetKey")}},
        {"PortableGenerator", U::Reference, {key, k(1, "AssetKey")}},
        {"InsulatingCap", U::Reference, {key, k(1, "AssetKey")}},
        {SiteSchema::calculations, U::Reference, {key, {1, "name"}, {2, "pnum", I}, {3, "source"}}, {"name"}},
        {"EventCod", U::Reference, {key, {1, "code", I}, {2, "caption"}}, {"code"}},
        {"EventExt", U::Reference, {key, k(1, "EventCodKey"), k(2, "TemplateKey")}, {"EventCodKey"}},
        {"Templates", U::Reference, {key, {1, "name"}, {2, "html"}}},
        {SiteSchema::settings, U::Reference, {key, {1, "SVALUE"}}},
        // How values of a text group read, and the colours of the limit flags; a flag row of no group
        // serves every group that has none of its own.
        {SiteSchema::archViewGroups, U::Reference, {key, {1, "name_"}}},
        {SiteSchema::archViewTexts, U::Reference, {key, k(1, "GroupKey"), {2, "value", D}, {3, "text_"}, {4, "color", I}}},
        {SiteSchema::archViewFlags, U::Reference, {key, k(1, "GroupKey"), {2, "flag", I}, {3, "color", I}, {4, "text_"}}},

        // The journal holds an event record as it travels.
        {SiteSchema::events, U::Server, columnsOf(EventFields), {"kwit;kwittime"}},
        {SiteSchema::valueArchive, U::Server,
            {{0, "id", I}, {1, "time", D}, {2, "kind", I}, {3, "value", D}, {4, "flags", D}, {5, "dtcp", D}},
            {"id;time"}},
        {SiteSchema::passwords, U::Server, {key, {1, "salt", X}, {2, "hash", X}, {3, "iterations", I}}},
        // The operational log; records are only added, through the log's own request.
        {"OperLog", U::Server, {key, k(1, "ObjectKey"), {2, "text_"}, k(3, "Creator"), {4, "TimeCreate", D}}, {"ObjectKey"}},
        // The layout each video wall shows, by the wall's name in lower case.
        {"VideoWalls", U::Server, {key, {1, "state"}}},
        // The rights a user holds, by name; sessions never write them.
        {SiteSchema::rights, U::Server, {k(0, "UserKey"), {1, "right_"}}, {"UserKey"}},
    };
    // clang-format on
    return tables;
}

} // namespace

std::vector<NURField> TTableDef::fields() const
{
    std::vector<NURField> fields;
    for (const auto& column : columns)
        fields.push_back({column.name, column.type, column.size, column.position});
    return fields;
}

// The type is cached by the address of the definition, so call this on entries of `tables()`,
// which stay where they are. A temporary would leave its entry behind for whatever definition is
// later placed at that address.
const NURType* TTableDef::rowType() const
{
    static std::mutex mutex;
    static std::map<const TTableDef*, NURType> types;
    const std::lock_guard lock(mutex);
    auto found = types.find(this);
    if (found == types.end())
        found = types.emplace(this, NURTypMake(0, name, fields())).first;
    // Still good after the lock is released, since a std::map does not move its entries when
    // others are added.
    return &found->second;
}

// Gives the position, or -1 for an unknown name, which must be ruled out before the result is used
// as an index, as in `columnList`. Case is ignored, as SQLite does for column names: "LOCID" in
// "Measurement" gives 1.
int TTableDef::column(const QByteArray& name) const
{
    for (const auto& c : columns)
        if (name.compare(c.name, Qt::CaseInsensitive) == 0)
            return c.position;
    return -1;
}

namespace SiteSchema {

const std::vector<TTableDef>& tables()
{
    // C++ runs this once even if several threads arrive together. It reads `key` and
    // `analogColumns`, so the first call must come after the globals of this file are set, not
    // from the initialiser of a global elsewhere.
    static const std::vector<TTableDef> all = makeTables();
    return all;
}

const TTableDef* table(const QByteArray& name)
{
    for (const auto& t : tables())
        if (name.compare(t.name, Qt::CaseInsensitive) == 0)
            return &t;
    // Callers with a name from outside must test for this null.
    return nullptr;
}

// Only for names known to be in the list, such as `SiteSchema::users`, because the result of
// `table` is dereferenced without a test.
const TTableDef& own(const char* name)
{
    return *table(name);
}

// Within double quotes SQL takes a word as a name even if it is also a keyword. The identifier
// itself must hold no double quote, since none is doubled here.
QString quoted(const QByteArray& identifier)
{
    return '"' + QString::fromLatin1(identifier) + '"';
}

QString columnList(const TTableDef& table, const std::vector<int>& positions)
{
    QStringList names;
    // No positions means all columns in table order, and the second loop then adds nothing.
    // Otherwise the order asked for is kept, repeats included: {3, 1} of "Mark" gives "Text_",
    // "MarkType". Values read or bound by number must follow the same order.
    if (positions.empty())
        for (const auto& column : table.columns)
            names << quoted(column.name);
    for (const int position : positions)
        names << quoted(table.columns[position].name);
    return names.join(", ");
}

const std::vector<std::pair<const char*, const char*>>& defaultSettings()
{
    // A false trolley signal shows the trolley in its place, not moved out for repair.
    static const std::vector<std::pair<const char*, const char*>> settings{
        {"$TROLLEY_TS_TO_REPAIR", "0"},
    };
    return settings;
}

// A count of 3 gives "?, ?, ?". Zero gives an empty text, which SQL does not accept between the
// brackets of VALUES.
QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << "?";
    return marks.join(", ");
}

QStringList createStatements(const TTableDef& table)
{
    // A field type absent from this map yields an empty text, and SQLite accepts a column without
    // a type, so a forgotten entry raises no error. Add new field types here.
    static const QMap<NURFieldType, QString> sqlTypes{
        {B, "INTEGER"}, {NURFieldType::Byte, "INTEGER"},
        {I, "INTEGER"}, {D, "REAL"},
        {C, "TEXT"},    {S, "TEXT"},
        {X, "BLOB"},
    };
    QStringList columns;
    for (const auto& c : table.columns) {
        auto column = quoted(c.name) + ' ' + sqlTypes.value(c.type);
        // Being first does not make a column unique: in the table of rights it is "UserKey", which
        // comes again with each right of a user. NOT NULL is spelled out because SQLite otherwise
        // lets nulls into a text primary key.
        if (c.position == 0 && table.isKeyed())
            column += " PRIMARY KEY NOT NULL";
        columns << column;
    }
    // The table must come first, as the indexes refer to it. Its statement fails if the table
    // already exists, while those of the indexes can be run again.
    return QStringList{"CREATE TABLE " + quoted(table.name) + " (" + columns.join(", ") + ")"}
           + indexStatements(table);
}

QStringList indexStatements(const TTableDef& table)
{
    std::vector<const char*> indexes = table.lookups;
    // Lookups are indexed in every table, but keys only in the server's own tables, so an index on
    // a reference table has to be asked for through `lookups`.
    if (table.use == TableUse::Server)
        indexes.insert(indexes.end(), table.keys.begin(), table.keys.end());
    QStringList statements;
    for (const char* key : indexes) {
        QStringList indexed;
        // One entry may name several columns: "kwit;kwittime" makes a single index over both,
        // ending in "_kwit_kwittime". Their order counts, since SQLite can search such an index by
        // its first column alone but not by its second alone.
        for (const auto& name : QByteArray(key).split(';'))
            indexed << quoted(name);
        // Index names are shared by the whole database, hence the table's name in front. IF NOT
        // EXISTS compares only the name, so a changed index under an old name would not be
        // rebuilt.
        const auto index = QString("%1_%2").arg(table.name, QString(key).replace(';', '_'));
        statements << "CREATE INDEX IF NOT EXISTS " + quoted(index.toLatin1()) + " ON " + quoted(table.name)
                          + " (" + indexed.join(", ") + ")";
    }
    return statements;
}

} // namespace SiteSchema
