#pragma once

#include "data/TResult.h"
#include "server/TRequestContext.h"

class CSiteDatabase;
struct TTableDef;

/// The journal of events: what sessions post, the alarms among them and who acknowledged them. Holds
/// only the database; the events themselves go out through the outbox.
class TEventJournal
{
public:
    explicit TEventJournal(CSiteDatabase& db) : m_db(db) {}

    TReply eventNew(TRequestContext& context);
    /// An event of the server's own, raised with no session behind it: journaled as a session's
    /// would be, with a new key, the time now when it has none, and the server's rule for alarms.
    TResult<TEvent> record(TEvent event);
    TReply kwitEvent(TRequestContext& context);
    /// The unacknowledged alarms, oldest first, as a table of event records.
    TReply alarms(TRequestContext& context);

    /// The change event of a reference row: its key as the object, "tbl=<Table>," as the caption and the
    /// packed row, whose marks tell what changed.
    static TEvent rowChange(int code, const TTableDef& table, const NURData& row, const QByteArray& user);

private:
    CSiteDatabase& m_db;
};
