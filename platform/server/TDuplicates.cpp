/*
 * Serves signals that are measured twice, in two ways. `records` queries the database for one
 * signal and its duplicates and joins the current values from the value store. `mirrorsOf` answers
 * from a map of ids read whole at the first call and kept until forget() drops it.
 */
#include "server/TDuplicates.h"

#include "data/Packing.h"
#include "data/ServerText.h"
#include "server/CSiteDatabase.h"
#include "server/TValueStore.h"

namespace {

// `row` in `records` must follow this order. It differs from the query, whose column 4 is the
// locId used to find the value and whose column 5 only sorts.
const NURField rowFields[] = {
    {"KeyLink", NURFieldType::Char, 32, 0}, {"name_", NURFieldType::Memo, 0, 1},
    {"channel", NURFieldType::Memo, 0, 2},  {"measClass", NURFieldType::Int32, 0, 3},
    {"value", NURFieldType::Double, 0, 4},  {"time", NURFieldType::Double, 0, 5},
};

// The signal first, then its duplicates; a duplicate's key finds the same group.
const QString groupQuery = R"(
    WITH main AS (SELECT COALESCE((SELECT "MeasurementKey" FROM "Duplicate" WHERE "DuplicateKey" = ?), ?) AS key)
    SELECT m."KeyLink", o."name_", '', m."measClass", m."locId", 0 FROM "Measurement" m
        LEFT JOIN "IdentifiedObject" o ON o."KeyLink" = m."KeyLink"
        WHERE m."KeyLink" = (SELECT key FROM main)
    UNION ALL
    SELECT m."KeyLink", o."name_", d."channel", m."measClass", m."locId", 1 FROM "Duplicate" d
        JOIN "Measurement" m ON m."KeyLink" = d."DuplicateKey"
        LEFT JOIN "IdentifiedObject" o ON o."KeyLink" = m."KeyLink"
        WHERE d."MeasurementKey" = (SELECT key FROM main)
    ORDER BY 6, 3, 1)";

} // namespace

TReply TDuplicates::records(TRequestContext& context)
{
    const QString key = fromServerText(context.request.payload.trimmed());
    if (key.isEmpty())
        return refusal(ReplyMalformed, "Дубли сигнала: нужен ключ сигнала");
    // The key is bound twice: first to look it up as a duplicate, then as the fallback. A
    // duplicate D of S gives S; S itself, being no duplicate, gives S.
    auto found = m_db.run(groupQuery, {key, key});
    if (!found)
        return refusal(ReplyFailed, found.error());
    CTablePacker packer(rowFields);
    int rows = 0;
    while (found->next()) {
        const auto value = m_values.valueAt(found->value(4).toInt(), 0.0);
        // A value may be present but null: its time is then sent with a null value. Without an
        // entry both are null.
        const bool measured = value && !value->value.isNull();
        const NURVar row[] = {NURVar(found->value(0).toString()),
                              NURVar(found->value(1).toString()),
                              NURVar(found->value(2).toString()),
                              NURVar(found->value(3).toInt()),
                              measured ? NURVar(value->value.toDouble()) : NURVar(),
                              value ? NURVar(value->time) : NURVar()};
        packer.append(row);
        ++rows;
    }
    // A signal without duplicates still gives its own row, so no rows at all means an unknown key.
    if (rows == 0)
        return refusal(ReplyNotFound, QString("Нет сигнала %1").arg(key));
    return answer(packer.finish());
}

// The way is from signal to duplicates only. The reference points into the map, so it must not be
// kept past forget().
const std::vector<int>& TDuplicates::mirrorsOf(int id)
{
    static const std::vector<int> none;
    if (!m_mirrors) {
        // The map is made before the query, so a failed read leaves it empty and is not repeated
        // on every call, only after forget().
        m_mirrors.emplace();
        // Pairs (7, 12) and (7, 15) give 7 -> {12, 15}. Measurements without a positive locId, and
        // pairs whose ids are equal, are left out.
        auto pairs = m_db.run(R"(SELECT s."locId", c."locId" FROM "Duplicate" d
            JOIN "Measurement" s ON s."KeyLink" = d."MeasurementKey"
            JOIN "Measurement" c ON c."KeyLink" = d."DuplicateKey"
            WHERE s."locId" > 0 AND c."locId" > 0 AND c."locId" <> s."locId")");
        if (!pairs)
            qWarning("VorServer: the duplicated signals are not read: %s", qPrintable(pairs.error()));
        else
            while (pairs->next())
                (*m_mirrors)[pairs->value(0).toInt()].push_back(pairs->value(1).toInt());
    }
    const auto found = m_mirrors->find(id);
    return found == m_mirrors->end() ? none : found->second;
}
