#include "server/TSchemePackets.h"

#include "data/Keys.h"
#include "data/Packing.h"
#include "data/ServerText.h"
#include "server/CSiteDatabase.h"
#include "server/TArchView.h"
#include "server/TPlacedTable.h"

#include <QtEndian>

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

using std::bind_front;

namespace {

constexpr auto B = NURFieldType::Bool;
constexpr auto I = NURFieldType::Int32;
constexpr auto D = NURFieldType::Double;
constexpr auto S = NURFieldType::Memo;
constexpr auto C = NURFieldType::Char;

/// A field of a reply and the SQL that reads it.
struct TReplyColumn {
    const char* name;
    NURFieldType type;
    const char* sql;
};

/// Where a field of "FormMeas" is read: the column of that name of the measurement, or of the row of its
/// kind, discrete or analog, which an accumulator's row stands in for.
enum class TKind { Measurement, Discrete, Analog };

struct TMeasColumn {
    const char* name;
    NURFieldType type;
    TKind kind;
};

// Read by number, in this order; only "KeyLink" is also looked for by name.
// clang-format off
const TMeasColumn formMeasColumns[] = {
    {"inService", B, TKind::Measurement},
    {"telemechanics", B, TKind::Measurement},
    {"measType", I, TKind::Measurement},
    {"signalKind", I, TKind::Measurement},
    {"measClass", I, TKind::Measurement},
    {"controllable", B, TKind::Measurement},
    {"normalValue", I, TKind::Discrete},
    {"limitsOn1", B, TKind::Analog},
    {"limit1a", D, TKind::Analog},
    {"limit1b", D, TKind::Analog},
    {"limitsOn2", B, TKind::Analog},
    {"limit2a", D, TKind::Analog},
    {"limit2b", D, TKind::Analog},
    {"normalSet", B, TKind::Discrete},
    {"KeyLink", C, TKind::Measurement},
    {"duplicable", B, TKind::Measurement},
    {"textGroup", S, TKind::Measurement},
};
// clang-format on

QString formMeasSql(const TMeasColumn& column)
{
    const QString name = QString::fromLatin1(column.name);
    switch (column.kind) {
    case TKind::Measurement:
        return "m." + name;
    case TKind::Discrete:
        return QString("COALESCE(d.%1, c.%1)").arg(name);
    case TKind::Analog:
        return QString("COALESCE(a.%1, c.%1)").arg(name);
    }
    return {};
}

/// The rows of the tables of the kinds of measurement, discrete, analog and accumulator, by the key of the
/// measurement as SQLite holds it, with the fields of "FormMeas" that each gives. They are small beside the
/// measurements, and a list that asks for a good share of the measurements reads them whole once instead
/// of looking up three rows for each measurement.
class TKindTables
{
public:
    /// The first value of the row of a measurement in each table, or null.
    using TRows = std::array<const NURVar*, 3>;

    TResult<> read(TModelReader& reader)
    {
        for (std::size_t t = 0; t < m_tables.size(); ++t) {
            Table& table = m_tables[t];
            QStringList columns{"KeyLink"};
            for (std::size_t i = 0; i < fieldCount; ++i)
                if (table.gives(formMeasColumns[i].kind)) {
                    table.fieldAt[i] = int(columns.size()) - 1;
                    columns << QString::fromLatin1(formMeasColumns[i].name);
                }
            table.width = std::size_t(columns.size()) - 1;
            auto read = reader.each(
                "SELECT " + columns.join(", ") + " FROM " + table.name, [&](const TModelRow& row) {
                    const std::string_view key = row.utf8(0);
                    std::size_t entry = m_places.find(key);
                    if (entry == TTextPlaces::none) {
                        entry = m_entries.size();
                        m_places.add(m_keys.emplace_back(key), entry);
                        m_entries.push_back(noRows());
                    }
                    m_entries[entry][t] = table.values.size() / std::max<std::size_t>(table.width, 1);
                    for (std::size_t i = 0; i < fieldCount; ++i)
                        if (table.fieldAt[i] >= 0)
                            table.values.push_back(row.field(table.fieldAt[i] + 1, formMeasColumns[i].type));
                });
            if (!read)
                return read;
        }
        return {};
    }

    TRows rowsOf(std::string_view key) const
    {
        TRows rows{};
        const std::size_t entry = m_places.find(key);
        if (entry == TTextPlaces::none)
            return rows;
        for (std::size_t t = 0; t < m_tables.size(); ++t)
            if (const std::size_t row = m_entries[entry][t]; row != TTextPlaces::none)
                rows[t] = &m_tables[t].values[row * m_tables[t].width];
        return rows;
    }

    /// The field `i` of a kind from the rows of a measurement, as the query's COALESCE would give it.
    NURVar value(std::size_t i, const TRows& rows) const
    {
        for (std::size_t t = 0; t < m_tables.size(); ++t)
            if (rows[t] && m_tables[t].fieldAt[i] >= 0)
                if (const NURVar& value = rows[t][m_tables[t].fieldAt[i]]; !value.isNull())
                    return value;
        return NURVar::null(formMeasColumns[i].type);
    }

private:
    static constexpr std::size_t fieldCount = std::size(formMeasColumns);

    struct Table {
        const char* name;
        /// None for the accumulator's, which gives the fields of either kind.
        std::optional<TKind> kind;
        /// The place of each field among the values of a row, or -1.
        std::array<int, fieldCount> fieldAt = [] {
            std::array<int, fieldCount> none;
            none.fill(-1);
            return none;
        }();
        std::size_t width = 0;
        /// The rows one after another.
        std::vector<NURVar> values;

        bool gives(TKind of) const { return of != TKind::Measurement && (!kind || *kind == of); }
    };

    static std::array<std::size_t, 3> noRows()
    {
        return {TTextPlaces::none, TTextPlaces::none, TTextPlaces::none};
    }

    // The accumulator's row comes last, as the second choice of the query's COALESCE.
    std::array<Table, 3> m_tables{
        {{"Discrete", TKind::Discrete}, {"Analog", TKind::Analog}, {"Accumulator", {}}}};
    /// The keys of measurements that have a row in any table, and for each its row in each.
    std::deque<std::string> m_keys;
    TTextPlaces m_places{1024};
    std::vector<std::array<std::size_t, 3>> m_entries;
};

// The lines of "MeasParams", in this order; "auto" follows them.
const TReplyColumn measParamsLines[] = {
    {"locId", I, "m.locId"},
    {"KeyLink", C, "m.KeyLink"},
    {"name", S, "mo.name_"},
    {"measClass", I, "m.measClass"},
    {"measType", I, "m.measType"},
    {"signalKind", I, "m.signalKind"},
    {"telemechanics", B, "m.telemechanics"},
    {"controllable", B, "m.controllable"},
    {"textGroup", S, "m.textGroup"},
    {"equipment", C, "m.PowerSystemResourceKey"},
    {"equipmentName", S, "eo.name_"},
    {"equipmentClass", S, "eo.ClassName"},
};

constexpr int signalClass = 1;
constexpr int switchPosition = 1;

template <class Column, std::size_t N>
std::vector<NURField> fieldsOf(const Column (&columns)[N])
{
    std::vector<NURField> fields;
    for (const auto& column : columns)
        fields.push_back(
            {column.name, column.type, quint8(column.type == C ? keyLength : 0), int(fields.size())});
    return fields;
}

template <std::size_t N>
QString selectList(const TReplyColumn (&columns)[N])
{
    QStringList list;
    for (const auto& column : columns)
        list << QString::fromLatin1(column.sql);
    return list.join(", ");
}

std::vector<NURVar> nulls(const std::vector<NURField>& fields)
{
    std::vector<NURVar> values;
    values.reserve(fields.size());
    for (const auto& field : fields)
        values.push_back(NURVar::null(field.type));
    return values;
}

/// The keys of a list joined by ","; nothing when one is longer than a key can be.
std::optional<QList<QByteArray>> keyList(const QByteArray& payload)
{
    if (payload.isEmpty())
        return QList<QByteArray>();
    const auto keys = payload.split(',');
    for (const auto& key : keys)
        if (key.size() > keyLength)
            return std::nullopt;
    return keys;
}

TReply badKeys(const char* packet)
{
    return refusal(
        ReplyMalformed,
        QString("%1: ключи через запятую, не длиннее %2 знаков").arg(QLatin1String(packet)).arg(keyLength));
}

/// A line's value: numbers in decimal, bools as 0 and 1, nothing for null; a text keeps to its line.
QByteArray lineValue(const NURVar& value)
{
    if (value.isNull())
        return {};
    if (value.isText())
        return QByteArray(value.toBytes()).replace('\n', ' ').replace('\r', ' ');
    if (value.type() == B)
        return value.toBool() ? "1" : "0";
    return QByteArray::number(value.toInt());
}

} // namespace

void TSchemePackets::addTo(std::map<QByteArray, Handler>& packets, CSiteDatabase& db)
{
    const auto scheme = std::make_shared<TSchemePackets>(db);
    const auto archView = std::make_shared<TArchView>(db);
    packets[Packet::equiState] = [scheme](TRequestContext& c) { return scheme->equiState(c); };
    packets[Packet::formMeas] = [scheme](TRequestContext& c) { return scheme->formMeas(c); };
    packets[Packet::objNames] = [scheme](TRequestContext& c) { return scheme->objNames(c); };
    packets[Packet::measParams] = [scheme](TRequestContext& c) { return scheme->measParams(c); };
    packets[Packet::archView] = [archView](TRequestContext& c) { return archView->archView(c); };
}

TReply TSchemePackets::equiState(TRequestContext& context)
{
    const auto keys = keyList(context.request.payload);
    if (!keys)
        return badKeys(Packet::equiState);
    struct Equipment {
        bool known = false;
        NURVar className = NURVar::null(S);
        NURVar inService = NURVar::null(B);
    };
    struct State {
        NURVar id = NURVar::null(I);
        bool positionSettable = false;
    };
    const auto whole = m_reader.readsWhole(std::size_t(keys->size()), "IdentifiedObject");
    if (!whole)
        return refusal(ReplyFailed, whole.error());
    const std::size_t size = std::size_t(keys->size());
    std::vector<Equipment> equipment(size);
    std::vector<State> states(size);
    const TModelReader::TListed listed(*keys);
    const auto readTablesWhole = [&]() -> TResult<> {
        auto read = m_reader.eachListed("SELECT o.KeyLink, o.ClassName FROM IdentifiedObject o", listed,
                                        [&](const TModelRow& row, std::size_t at) {
                                            equipment[at] = {true, row.field(1, S), NURVar::null(B)};
                                        });
        if (!read)
            return read;
        return m_reader.eachListed("SELECT e.KeyLink, e.normalyInService FROM Equipment e", listed,
                                   [&](const TModelRow& row, std::size_t at) {
                                       if (equipment[at].known)
                                           equipment[at].inService = row.field(1, B);
                                   });
    };
    const auto lookUp = [&] {
        return m_reader.eachAsked(
            "SELECT asked.at, o.ClassName, e.normalyInService FROM %1 CROSS JOIN IdentifiedObject o ON "
            "o.KeyLink = asked.value LEFT JOIN Equipment e ON e.KeyLink = o.KeyLink",
            *keys,
            [&](const TModelRow& row, std::size_t at) {
                equipment[at] = {true, row.field(1, S), row.field(2, B)};
            },
            [](std::size_t, std::size_t) {});
    };
    auto read = *whole ? readTablesWhole() : lookUp();
    // The measurements are read whole, as SQLite would read them for any list.
    if (read && size > 0)
        // The first state measurement counts, should an object have two; a normal position is set on the
        // discrete value of a position signal, which is a signal of a switch as the network solver reads it.
        read = m_reader.eachListed(
            "SELECT m.PowerSystemResourceKey, m.type_loc, m.locId, CASE WHEN m.type_loc = 'state' THEN 0 "
            "ELSE EXISTS (SELECT 1 FROM Discrete d WHERE d.KeyLink = m.KeyLink) END FROM Measurement m "
            "WHERE m.type_loc = 'state' OR (m.measClass = 1 AND m.signalKind = 1) ORDER BY m.rowid",
            listed, [&](const TModelRow& row, std::size_t at) {
                State& state = states[at];
                if (row.holds(1, QLatin1String("state"))) {
                    if (state.id.isNull())
                        state.id = row.field(2, I);
                } else if (row.integer(3) != 0) {
                    state.positionSettable = true;
                }
            });
    if (!read)
        return refusal(ReplyFailed, read.error());
    listed.repeats([&](std::size_t at, std::size_t first) {
        equipment[at] = equipment[first];
        states[at] = states[first];
    });

    const NURField fields[] = {
        {"stateId", I, 0, 0},
        {"ClassName", S, 0, 1},
        {"normalyInService", B, 0, 2},
        {"normalPosEditable", B, 0, 3},
    };
    CTablePacker packer(fields);
    for (int i = 0; i < keys->size(); ++i) {
        // A reader takes an empty last field for "may be set", so an unknown key says no outright.
        const Equipment& one = equipment[std::size_t(i)];
        const State state = one.known ? states[std::size_t(i)] : State();
        const NURVar row[] = {state.id, one.className, one.inService, NURVar(state.positionSettable)};
        packer.append(row);
    }
    return answer(packer.finish());
}

TReply TSchemePackets::formMeas(TRequestContext& context)
{
    const auto& payload = context.request.payload;
    if (payload.size() % 4 != 0)
        return refusal(ReplyMalformed, "FormMeas: номера измерений должны быть по 4 байта");
    std::vector<int> ids;
    for (qsizetype at = 0; at < payload.size(); at += 4)
        ids.push_back(qFromLittleEndian<qint32>(payload.constData() + at));

    const auto fields = fieldsOf(formMeasColumns);
    const auto whole = m_reader.readsWhole(ids.size(), "Measurement");
    if (!whole)
        return refusal(ReplyFailed, whole.error());
    // Answered in place; of two measurements under one id, the first written counts.
    TPlacedTable table(fields, ids.size());
    const auto read = *whole ? formMeasWhole(ids, table) : formMeasLookedUp(ids, table);
    if (!read)
        return refusal(ReplyFailed, read.error());
    return answer(table.finish(nulls(fields)));
}

TResult<> TSchemePackets::formMeasLookedUp(const std::vector<int>& ids, TPlacedTable& table)
{
    QStringList columns;
    for (const auto& column : formMeasColumns)
        columns << formMeasSql(column);
    std::vector<qlonglong> written(ids.size(), -1);
    std::vector<NURVar> values(std::size(formMeasColumns));
    return m_reader.eachAsked(
        "SELECT asked.at, m.rowid, " + columns.join(", ")
            + " FROM %1 CROSS JOIN Measurement m ON m.locId = asked.value "
              "LEFT JOIN Discrete d ON d.KeyLink = m.KeyLink LEFT JOIN Analog a ON a.KeyLink = m.KeyLink "
              "LEFT JOIN Accumulator c ON c.KeyLink = m.KeyLink WHERE m.locId <> 0",
        ids,
        [&](const TModelRow& row, std::size_t at) {
            const qlonglong rowid = row.integer(1);
            if (written[at] >= 0 && written[at] < rowid)
                return;
            written[at] = rowid;
            for (std::size_t i = 0; i < values.size(); ++i)
                values[i] = row.field(int(i) + 2, formMeasColumns[i].type);
            table.place(at, values);
        },
        [&](std::size_t at, std::size_t first) { table.repeat(at, first); });
}

TResult<> TSchemePackets::formMeasWhole(const std::vector<int>& ids, TPlacedTable& table)
{
    TKindTables kinds;
    if (auto read = kinds.read(m_reader); !read)
        return read;
    std::unordered_map<int, std::size_t> places;
    places.reserve(ids.size());
    std::vector<std::size_t> first(ids.size());
    for (std::size_t at = 0; at < ids.size(); ++at)
        first[at] = places.try_emplace(ids[at], at).first->second;
    QStringList columns{"m.locId", "m.KeyLink"};
    for (const auto& column : formMeasColumns)
        if (column.kind == TKind::Measurement)
            columns << formMeasSql(column);
    std::vector<bool> placed(ids.size());
    std::vector<NURVar> values(std::size(formMeasColumns));
    auto read = m_reader.each("SELECT " + columns.join(", ")
                                  + " FROM Measurement m WHERE m.locId <> 0 ORDER BY m.rowid",
                              [&](const TModelRow& row) {
                                  const auto place = places.find(int(row.integer(0)));
                                  if (place == places.end() || placed[place->second])
                                      return;
                                  placed[place->second] = true;
                                  const auto rows = kinds.rowsOf(row.utf8(1));
                                  int column = 2;
                                  for (std::size_t i = 0; i < values.size(); ++i)
                                      values[i] = formMeasColumns[i].kind == TKind::Measurement
                                                      ? row.field(column++, formMeasColumns[i].type)
                                                      : kinds.value(i, rows);
                                  table.place(place->second, values);
                              });
    if (!read)
        return read;
    for (std::size_t at = 0; at < ids.size(); ++at)
        if (first[at] != at)
            table.repeat(at, first[at]);
    return {};
}

TReply TSchemePackets::objNames(TRequestContext& context)
{
    const auto keys = keyList(context.request.payload);
    if (!keys)
        return badKeys(Packet::objNames);
    const NURField fields[] = {{TTableDef::keyColumn, C, keyLength, 0}, {"name_", S, 0, 1}};
    TPlacedTable table(fields, std::size_t(keys->size()));
    const auto take = [&](const TModelRow& row, std::size_t at) {
        const NURVar values[] = {NURVar::fixedText(keys->at(int(at))), row.field(1, S)};
        table.place(at, values);
    };
    const auto repeat = [&](std::size_t at, std::size_t first) { table.repeat(at, first); };
    // A scheme asks for the names of most of the site's objects.
    const auto whole = m_reader.readsWhole(std::size_t(keys->size()), "IdentifiedObject");
    if (!whole)
        return refusal(ReplyFailed, whole.error());
    TResult<> read;
    if (*whole) {
        const TModelReader::TListed listed(*keys);
        read = m_reader.eachListed("SELECT o.KeyLink, o.name_ FROM IdentifiedObject o", listed, take);
        listed.repeats(repeat);
    } else {
        read = m_reader.eachAsked(
            "SELECT asked.at, o.name_ FROM %1 CROSS JOIN IdentifiedObject o ON o.KeyLink = asked.value",
            *keys, take, repeat);
    }
    if (!read)
        return refusal(ReplyFailed, read.error());
    return answer(table.finishPlaced());
}

TReply TSchemePackets::measParams(TRequestContext& context)
{
    const auto& payload = context.request.payload;
    bool number = payload.startsWith("locId=");
    const int id = number ? payload.mid(6).toInt(&number) : 0;
    if (!number)
        return refusal(ReplyMalformed, "MeasParams: нужно locId=<номер измерения>");

    const auto fields = fieldsOf(measParamsLines);
    std::vector<NURVar> measurement;
    const auto read =
        m_reader.each("SELECT " + selectList(measParamsLines)
                          + " FROM Measurement m LEFT JOIN IdentifiedObject mo ON mo.KeyLink = m.KeyLink "
                            "LEFT JOIN IdentifiedObject eo ON eo.KeyLink = m.PowerSystemResourceKey "
                            "WHERE %1 ORDER BY m.rowid LIMIT 1",
                      "m.locId", {id}, [&](const TModelRow& row) {
                          for (const auto& field : fields)
                              measurement.push_back(row.field(field.number, field.type));
                      });
    if (!read)
        return refusal(ReplyFailed, read.error());
    if (measurement.empty() || id == 0)
        return refusal(ReplyNotFound, QString("Нет измерения %1").arg(id));

    QByteArray text;
    for (const auto& field : fields)
        text += field.name + '=' + lineValue(measurement[field.number]) + '\n';
    const auto line = [&](const char* name) {
        return measurement[std::find_if(fields.begin(), fields.end(), [&](const auto& f) {
                               return f.name == name;
                           })->number];
    };
    // A switch position has two values, so a pop-up may toggle it without asking which.
    const bool toggled =
        line("measClass").toInt() == signalClass && line("signalKind").toInt() == switchPosition;
    text += QByteArray("auto=") + (toggled ? "1" : "0") + '\n';
    return answer(text);
}
