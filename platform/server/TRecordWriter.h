#pragma once

#include "server/TRequestContext.h"

class CSiteDatabase;
class TRecordStore;
struct TTableDef;

/// Writes the records of `SqlUpdate` into a reference table and announces each written row as a change
/// event. It checks every name against the schema and binds every value.
class TRecordWriter
{
public:
    TRecordWriter(CSiteDatabase& db, TRecordStore& store) : m_db(db), m_store(store) {}

    TReply sqlUpdate(TRequestContext& context);

private:
    struct Layout;
    TReply insert(TRequestContext& context, const Layout& layout, const NURData& rec);
    TReply update(TRequestContext& context, const Layout& layout, const NURData& rec);

    CSiteDatabase& m_db;
    TRecordStore& m_store;
};
