/*
 * Turns queries over the site database into plain records of equipment, terminals, measurements
 * and temporary elements. Lambdas and row loops map columns to fields by position, so a query's
 * column list and the code that reads it must change together. A failed query hands its failure to
 * the caller in place of rows, while one that matches nothing succeeds with an empty vector.
 * Nothing is cached: calling a reader again runs its query again.
 */
#include "server/solver/TNetworkTables.h"

#include "server/CSiteDatabase.h"

namespace {

// The left join keeps an equipment that has no "IdentifiedObject" row; its class name then reads
// as empty.
const QString equipmentQuery = R"(SELECT e."KeyLink", i."ClassName", e."normalyInService", e."isSource"
    FROM "Equipment" e LEFT JOIN "IdentifiedObject" i ON i."KeyLink" = e."KeyLink")";

const QString terminalQuery = R"(SELECT "ConductingEquipmentKey", "sequencenumber", "ConnectivityNodeKey"
    FROM "Terminal")";

// A measurement without a "Discrete" or "Analog" row is kept too: the columns of the absent row
// come back NULL and read as false or 0.
const QString measurementQuery = R"(SELECT m."KeyLink", m."PowerSystemResourceKey", m."locId", m."measClass",
    m."signalKind", m."type_loc", m."inService", d."normalSet", d."normalValue", a."limitsOn1", a."limitsOn2",
    a."limit1a", a."limit1b", a."limit2a", a."limit2b"
    FROM "Measurement" m LEFT JOIN "Discrete" d ON d."KeyLink" = m."KeyLink"
    LEFT JOIN "Analog" a ON a."KeyLink" = m."KeyLink")";

/// The reference tables that the network is made of.
const QSet<QByteArray> networkTables{"IdentifiedObject", "Equipment", "Terminal",
                                     "Measurement",      "Discrete",  "Analog"};

/// The network keeps a key of each of a hundred thousand rows: each takes the room of its bytes, not the
/// three a character that a conversion to UTF-8 sets aside.
QByteArray text(const QSqlQuery& query, int column)
{
    QByteArray utf8 = query.value(column).toString().toUtf8();
    utf8.squeeze();
    return utf8;
}

bool flag(const QSqlQuery& query, int column, bool byDefault)
{
    // NULL has to be told from a stored 0: with a default of true, NULL gives true but 0 gives
    // false.
    const auto value = query.value(column);
    return value.isNull() ? byDefault : value.toLongLong() != 0;
}

TMeasRole roleOf(int measClass, int signalKind, const QByteArray& typeLoc)
{
    // This test comes first because it overrides the numbers: class 3 with type "state" is State,
    // not Analog. Class 1 with a signal kind other than 1 or 2 falls through to Other.
    if (typeLoc == "state")
        return TMeasRole::State;
    if (measClass == 1 && signalKind == 1)
        return TMeasRole::Position;
    if (measClass == 1 && signalKind == 2)
        return TMeasRole::Trolley;
    if (measClass == 3)
        return TMeasRole::Analog;
    return TMeasRole::Other;
}

/// Runs the query, narrowed to one key when there is one, and reads each row with `read`.
template <class Row, class Read>
TResult<std::vector<Row>> rows(CSiteDatabase& db, QString query, const QString& keyColumn,
                               const QByteArray& key, const QString& order, Read read)
{
    QVariantList values;
    // An empty key means every row, so it cannot be used to look for a row whose key is empty. The
    // column name is joined into the text because a placeholder can stand only for a value; the
    // key itself is bound.
    if (!key.isEmpty()) {
        query += " WHERE " + keyColumn + " = ?";
        values << QString::fromUtf8(key);
    }
    auto found = db.run(query + order, values);
    if (!found)
        return found.failure();
    std::vector<Row> result;
    while (found->next())
        result.push_back(read(*found));
    return result;
}

} // namespace

namespace NetworkTables {

TResult<std::vector<TEquipmentRow>> equipment(CSiteDatabase& db, const QByteArray& key)
{
    // Both joined tables have a "KeyLink", so the condition has to name the alias or the database
    // would find it ambiguous.
    return rows<TEquipmentRow>(db, equipmentQuery, R"(e."KeyLink")", key, {}, [](const QSqlQuery& q) {
        return TEquipmentRow{text(q, 0), text(q, 1), flag(q, 2, true), flag(q, 3, false)};
    });
}

TResult<std::vector<TTerminalRow>> terminals(CSiteDatabase& db)
{
    // No order is asked for, so callers may not rely on the sequence of the rows.
    return rows<TTerminalRow>(db, terminalQuery, {}, {}, {}, [](const QSqlQuery& q) {
        return TTerminalRow{text(q, 0), q.value(1).toInt(), text(q, 2)};
    });
}

TResult<std::vector<TMeasurementRow>> measurements(CSiteDatabase& db, const QByteArray& key)
{
    // In the order written, so that the first state measurement of an equipment is the one that every
    // other reader of the tables takes.
    return rows<TMeasurementRow>(
        db, measurementQuery, R"(m."KeyLink")", key, " ORDER BY m.rowid", [](const QSqlQuery& q) {
            // Columns 7 and 8 come from "Discrete" and 9 to 14 from "Analog". The flags tell a
            // normal value or limit of 0 from one that is not set, since both read as 0 here.
            return TMeasurementRow{text(q, 0), text(q, 1),
                                   TNetworkMeasurement{
                                       .id = q.value(2).toInt(),
                                       .role = roleOf(q.value(3).toInt(), q.value(4).toInt(), text(q, 5)),
                                       .inService = flag(q, 6, true),
                                       .normalSet = flag(q, 7, false),
                                       .normalValue = q.value(8).toInt(),
                                       .limitsOn1 = flag(q, 9, false),
                                       .limitsOn2 = flag(q, 10, false),
                                       .limit1a = q.value(11).toDouble(),
                                       .limit1b = q.value(12).toDouble(),
                                       .limit2a = q.value(13).toDouble(),
                                       .limit2b = q.value(14).toDouble(),
                                   }};
        });
}

TResult<std::vector<std::pair<QByteArray, TTerminalRow>>> keyedTerminals(CSiteDatabase& db)
{
    // The terminal's own key takes column 0, which moves the other fields one column on from
    // `terminalQuery`: the sequence number is column 2 here and column 1 there.
    auto found =
        db.run(R"(SELECT "KeyLink", "ConductingEquipmentKey", "sequencenumber", "ConnectivityNodeKey" )"
               R"(FROM "Terminal" ORDER BY rowid)");
    if (!found)
        return found.failure();
    std::vector<std::pair<QByteArray, TTerminalRow>> result;
    while (found->next())
        result.push_back({text(*found, 0), {text(*found, 1), found->value(2).toInt(), text(*found, 3)}});
    return result;
}

TResult<std::vector<TTemporaryRow>> temporaryElements(CSiteDatabase& db)
{
    // A row counts as in place until its "Destructor" is filled in. A NULL terminal key comes out
    // as an empty array.
    auto found = db.run(R"(SELECT "typeTempElem", "EquipmentKey1", "TerminalKey1", "TerminalKey2" )"
                        R"(FROM "TemporaryElementsLog" WHERE "Destructor" IS NULL OR "Destructor" = '' )"
                        R"(ORDER BY rowid)");
    if (!found)
        return found.failure();
    std::vector<TTemporaryRow> result;
    while (found->next())
        result.push_back({found->value(0).toInt(), text(*found, 1), text(*found, 2), text(*found, 3)});
    return result;
}

bool isNetworkTable(const QByteArray& table)
{
    // Names are compared exactly, case included, so "equipment" is not taken for "Equipment".
    return networkTables.contains(table) || table == temporaryTable;
}

} // namespace NetworkTables
