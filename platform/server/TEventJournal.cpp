/*
 * Stores events in the "Events" table, marks them acknowledged and lists the alarms still waiting.
 * A posted event goes from eventNew through record to the table, and only then to the outbox.
 * `record` itself sends nothing, so a caller that uses it directly must announce the event. An
 * event waits while its kwit is set and its kwittime is null or zero; kwitEvent ends that by
 * writing the time.
 */
#include "server/TEventJournal.h"

#include "data/Keys.h"
#include "data/NuxTime.h"
#include "data/Packing.h"
#include "data/ServerText.h"
#include "data/protocol/EventCodes.h"
#include "server/CSiteDatabase.h"
#include "server/TSession.h"

namespace {

const TTableDef& journal()
{
    return SiteSchema::own(SiteSchema::events);
}

/// The journal's columns, in the order of an event record.
std::vector<NURVar> eventValues(const TEvent& event)
{
    // Each value must stand at the index its column gives as `position`; a column added to the
    // table needs its value added here too.
    return {NURVar(event.keyLink),     NURVar(event.code),         NURVar(event.dt),
            NURVar(event.dtcp),        NURVar(event.obj),          NURVar(event.caption),
            NURVar(event.comment),     NURVar::binary(event.data), NURVar(event.user),
            NURVar(event.kwit),        NURVar(event.kwitUser),     NURVar(event.kwitTime),
            NURVar(event.templateText)};
}

/// The journal's columns of an event as SQLite keeps them, or which of them does not fit.
TResult<QVariantList> bound(const TEvent& event)
{
    const auto values = eventValues(event);
    QVariantList bound;
    // Values are picked by position but listed in the order of the definition, which the column
    // list of the INSERT has to share.
    for (const auto& column : journal().columns) {
        const auto value = toSql(values[column.position], column);
        if (!value)
            return TFailure{QString("Поле %1 события слишком длинное").arg(QString::fromLatin1(column.name))};
        bound << *value;
    }
    return bound;
}

} // namespace

TReply TEventJournal::eventNew(TRequestContext& context)
{
    NURType type;
    NURData rec;
    if (NURRecSet(&rec, &type, context.request.payload) != NUOk)
        return refusal(ReplyMalformed, "Запись события повреждена");
    auto event = readEvent(rec);
    if (!event)
        return refusal(ReplyMalformed, "Запись события неполна или не того вида");

    // The user is taken from the session, whatever the sender wrote in the record.
    event->user = context.session.userKey;
    // Checked before recording so that a field too long is answered as a malformed request; the
    // same failure inside `record` would come back as ReplyFailed.
    if (const auto fits = bound(*event); !fits)
        return refusal(ReplyMalformed, fits.error());
    auto recorded = record(std::move(*event));
    if (!recorded)
        return refusal(ReplyFailed, recorded.error());
    // The recorded copy is sent, not the one received: it has the new key, the times filled in and
    // the server's kwit.
    context.outbox.add(*recorded);
    return answer(recorded->keyLink);
}

TResult<TEvent> TEventJournal::record(TEvent event)
{
    // One reading serves both times, so an event that brings neither gets two equal ones. Zero
    // means missing: with dt 0 and dtcp set, only dt is filled.
    const double now = CTimeUTC();
    event.keyLink = GenGuid32();
    if (event.dt == 0)
        event.dt = now;
    if (event.dtcp == 0)
        event.dtcp = now;
    // Whether an event waits for an acknowledgement is the server's rule, not the sender's.
    event.kwit = EventCode::isAlarm(event.code);
    // Whatever acknowledgement the sender filled in is cleared, so that a new alarm cannot arrive
    // already acknowledged.
    event.kwitUser.clear();
    event.kwitTime = 0;

    const auto values = bound(event);
    if (!values)
        return values.failure();
    const auto done = m_db.exec("INSERT INTO \"Events\" (" + SiteSchema::columnList(journal()) + ") VALUES ("
                                    + SiteSchema::placeholders(int(values->size())) + ")",
                                *values);
    if (!done)
        return done.failure();
    return event;
}

// Acknowledges one event, named by its key and its code. Both must match the stored row, and a
// repeated request succeeds without changing the first user and time or announcing anything.
TReply TEventJournal::kwitEvent(TRequestContext& context)
{
    CNUArray request;
    if (NUXArrayUnPack(request.handle, context.request.payload) != NUOk || request.isEmpty()
        || request.fieldCount() < 2)
        return refusal(ReplyMalformed, "Квитирование: нужны ключ события и его код");
    NURVar keyValue, code;
    request.GetVal(request.at(0), 0, keyValue);
    request.GetVal(request.at(0), 1, code);
    const auto key = keyValue.toBytes();
    // The code may come as text or as a number: "17" and 17 are the same.
    const int codeValue = code.isText() ? code.toBytes().toInt() : code.toInt();

    auto found = m_db.run("SELECT \"code\", \"kwit\", \"kwittime\" FROM \"Events\" WHERE \"KeyLink\" = ?",
                          {fromServerText(key)});
    if (!found)
        return refusal(ReplyFailed, found.error());
    if (!found->next() || found->value(0).toInt() != codeValue)
        return refusal(ReplyNotFound, "Нет такого события");
    // An event that needs none, or that is acknowledged already, stays as it is.
    if (!found->value(1).toBool() || found->value(2).toDouble() != 0)
        return answer();
    // Ends the SELECT, so that it is not still open on the table when the UPDATE writes to it.
    found->finish();

    const auto done =
        m_db.exec("UPDATE \"Events\" SET \"kwituser\" = ?, \"kwittime\" = ? WHERE \"KeyLink\" = ?",
                  {fromServerText(context.session.userKey), CTimeUTC(), fromServerText(key)});
    if (!done)
        return refusal(ReplyFailed, done.error());
    // Reached only when the row was really updated, so other sessions hear of an acknowledgement
    // once.
    context.outbox.add(TOutbox::Kwit{key});
    return answer();
}

TReply TEventJournal::alarms(TRequestContext&)
{
    const auto& table = journal();
    // Events of the same time are ordered by rowid, which keeps their order the same from one
    // request to the next.
    auto query =
        m_db.run("SELECT " + SiteSchema::columnList(table)
                 + " FROM \"Events\" WHERE \"kwit\" = 1 AND (\"kwittime\" IS NULL OR \"kwittime\" = 0)"
                   " ORDER BY \"dt\", rowid");
    if (!query)
        return refusal(ReplyFailed, query.error());
    CTablePacker packer(EventFields);
    std::vector<NURVar> values(EventFields.size());
    while (query->next()) {
        // Column i of the query is read as EventFields[i], so the table definition and EventFields
        // must list the fields in the same order.
        for (std::size_t i = 0; i < EventFields.size(); ++i)
            values[i] = fromSql(query->value(int(i)), EventFields[i].type);
        packer.append(values);
    }
    return answer(packer.finish());
}

// Only builds the event; storing or sending it is left to the caller. Field 0 of the row must be
// its key, as it becomes the event's object. A row of table "Breaker" gets the caption
// "tbl=Breaker,".
TEvent TEventJournal::rowChange(int code, const TTableDef& table, const NURData& row, const QByteArray& user)
{
    TEvent event;
    event.keyLink = GenGuid32();
    event.code = code;
    event.dt = event.dtcp = CTimeUTC();
    event.obj = NURGetTextRef(NURFldByNum(row.type, 0), &row);
    event.caption = "tbl=" + QByteArray(table.name) + ",";
    event.data = NURRecPack(&row);
    event.user = user;
    return event;
}
