#pragma once

#include "data/TResult.h"
#include "data/protocol/Messages.h"
#include "server/TRequestContext.h"

class CSiteDatabase;
class TUserRights;
class TValueStore;

/// Decides whether a session may enter a measurement's value by hand, and turns an entered value into
/// the value that the server publishes. A measurement may be entered when it is in service, is not an
/// equipment's state (which only the server works out) and the user holds the right to manual input.
/// Accident flags are such measurements too, one of each line and substation. Holds the database, the
/// rights and the values.
class TManualInput
{
public:
    TManualInput(CSiteDatabase& db, TUserRights& rights, TValueStore& values)
        : m_db(db), m_rights(rights), m_values(values)
    {}

    /// A decimal id -> "1" when allowed, else "0" with the reason as the reply's text.
    TReply test(TRequestContext& context);
    /// "<id>;<value>" -> the value to publish, flagged as entered by hand, or why not.
    TResult<TMeasValue> value(const TRequestContext& context);
    /// Keys joined by "," -> the accident flags of their lines and substations (see `Packet::measAlarm`).
    TReply measAlarm(TRequestContext& context);

private:
    struct Target {
        int id = 0;
        int measClass = 0;
    };
    /// The measurement, when this session may enter it; else the reason.
    TResult<Target> allowed(const TRequestContext& context, int id);
    /// The line or substation whose accident flag speaks for the object of the key; empty for none.
    QByteArray flagOwner(const QByteArray& key);

    CSiteDatabase& m_db;
    TUserRights& m_rights;
    TValueStore& m_values;
};
