#pragma once

#include "data/CNUArray.h"
#include "server/TRequestContext.h"

#include <optional>

class CSiteDatabase;
struct TTableDef;

/// Reads the site's tables for sessions and for the calculator: SQL text on the connection that cannot
/// write, and whole tables or rows by key, always typed by the schema. Holds only the database.
class TRecordStore
{
public:
    explicit TRecordStore(CSiteDatabase& db) : m_db(db) {}

    TReply sqlRequest(TRequestContext& context);
    /// "Table,field,field": those fields of every row.
    TReply tableRecords(TRequestContext& context);
    /// One key: a row of every field that the object has in any table, or no row.
    TReply recByKeyLink(TRequestContext& context);
    /// "field,field;key,key": those fields of every key found, from whichever table holds each.
    TReply recsByKeyLinks(TRequestContext& context);

    /// A copy of a reference table, key 0 on "KeyLink" and its own keys after it; nothing for a name
    /// that is not one.
    std::optional<CNUArray> modelTable(const QByteArray& name);
    /// The row with this key, every field marked; nothing when there is none.
    std::optional<NURData> row(const TTableDef& table, const QByteArray& key);

private:
    CSiteDatabase& m_db;
};
