#pragma once

#include "server/TRequestContext.h"

class CSiteDatabase;
class TValueStore;

/// The hint of objects: for each key asked, the object with its containers and its measurements, each
/// with its value at the time asked, that value's text, unit and colour and the flags it carries, as
/// XML. Holds only the database and the values.
class TObjectHint
{
public:
    TObjectHint(CSiteDatabase& db, TValueStore& values) : m_db(db), m_values(values) {}

    /// "time;key,key" (seconds since 1970, 0 for now; empty keys keep their place) -> the XML in UTF-8.
    /// An equipment lists all its measurements; a measurement asked for along with its equipment is
    /// not listed again. Unknown keys are left out.
    TReply objectHint(TRequestContext& context);

private:
    CSiteDatabase& m_db;
    TValueStore& m_values;
};
