#pragma once

#include "server/TRequestContext.h"

class CSiteDatabase;
class TRecordStore;
class TUserRights;
struct TTableDef;

/// Writes the records of `SqlUpdate` into a reference table and announces each written row as a change
/// event. It checks every name against the schema and binds every value, and refuses a rename to a user
/// without the right to it.
class TRecordWriter
{
public:
    TRecordWriter(CSiteDatabase& db, TRecordStore& store, TUserRights& rights)
        : m_db(db), m_store(store), m_rights(rights)
    {}

    TReply sqlUpdate(TRequestContext& context);

private:
    struct Layout;
    TReply insert(TRequestContext& context, const Layout& layout, const NURData& rec);
    TReply update(TRequestContext& context, const Layout& layout, const NURData& rec);

    CSiteDatabase& m_db;
    TRecordStore& m_store;
    TUserRights& m_rights;
};
