#include "server/TSchemePackets.h"

#include "data/Keys.h"
#include "data/Packing.h"
#include "data/ServerText.h"
#include "server/CSiteDatabase.h"
#include "server/TArchView.h"
#include "server/TPlacedTable.h"

#include <QtEndian>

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

// Read by number, in this order; only "KeyLink" is also looked for by name.
const TReplyColumn formMeasColumns[] = {
    {"inService", B, "m.inService"},
    {"telemechanics", B, "m.telemechanics"},
    {"measType", I, "m.measType"},
    {"signalKind", I, "m.signalKind"},
    {"measClass", I, "m.measClass"},
    {"controllable", B, "m.controllable"},
    {"normalValue", I, "COALESCE(d.normalValue, c.normalValue)"},
    {"limitsOn1", B, "COALESCE(a.limitsOn1, c.limitsOn1)"},
    {"limit1a", D, "COALESCE(a.limit1a, c.limit1a)"},
    {"limit1b", D, "COALESCE(a.limit1b, c.limit1b)"},
    {"limitsOn2", B, "COALESCE(a.limitsOn2, c.limitsOn2)"},
    {"limit2a", D, "COALESCE(a.limit2a, c.limit2a)"},
    {"limit2b", D, "COALESCE(a.limit2b, c.limit2b)"},
    {"normalSet", B, "COALESCE(d.normalSet, c.normalSet)"},
    {"KeyLink", C, "m.KeyLink"},
    {"duplicable", B, "m.duplicable"},
    {"textGroup", S, "m.textGroup"},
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

template <std::size_t N>
std::vector<NURField> fieldsOf(const TReplyColumn (&columns)[N])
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
    // Answered in place; of two measurements under one id, the first written counts.
    TPlacedTable table(fields, ids.size());
    std::vector<qlonglong> written(ids.size(), -1);
    std::vector<NURVar> values(fields.size());
    const auto read = m_reader.eachAsked(
        "SELECT asked.at, m.rowid, " + selectList(formMeasColumns)
            + " FROM %1 CROSS JOIN Measurement m ON m.locId = asked.value "
              "LEFT JOIN Discrete d ON d.KeyLink = m.KeyLink LEFT JOIN Analog a ON a.KeyLink = m.KeyLink "
              "LEFT JOIN Accumulator c ON c.KeyLink = m.KeyLink WHERE m.locId <> 0",
        ids,
        [&](const TModelRow& row, std::size_t at) {
            const qlonglong rowid = row.integer(1);
            if (written[at] >= 0 && written[at] < rowid)
                return;
            written[at] = rowid;
            for (const auto& field : fields)
                values[std::size_t(field.number)] = row.field(field.number + 2, field.type);
            table.place(at, values);
        },
        [&](std::size_t at, std::size_t first) { table.repeat(at, first); });
    if (!read)
        return refusal(ReplyFailed, read.error());
    return answer(table.finish(nulls(fields)));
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
