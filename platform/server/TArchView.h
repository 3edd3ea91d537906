#pragma once

#include "data/TResult.h"
#include "server/TRecordStore.h"

#include <QSqlDatabase>

/// How a site shows values by their text group: the text and colour of each value of a group, and the
/// colour and text of each limit flag, 14 to 17. The three tables are the site's own, so a site may
/// change them; a new site gets the defaults. Holds only the database.
class TArchView
{
public:
    explicit TArchView(CSiteDatabase& db) : m_records(db) {}

    /// Nothing -> a packed array of three whole tables: the groups, the value texts and the flags.
    TReply archView(TRequestContext& context);

    /// The rows of a new site: the position of a switch, the state of an equipment (live or not), and
    /// colours for the limit flags of every group.
    static TResult<> writeDefaults(QSqlDatabase& db);

private:
    TRecordStore m_records;
};
