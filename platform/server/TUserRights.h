#pragma once

#include "data/TResult.h"
#include "server/TRequestContext.h"

class CSiteDatabase;

/// The rights of the site's users, kept in a table of the server's own, which no session writes: a user
/// holds a right by name, for every object. It answers a session that asks about its own rights, and the
/// writers ask it before a write that needs one.
class TUserRights
{
public:
    /// Renaming an object: a change of its "name_".
    static constexpr char rename[] = "Resolution";
    /// Entering the value of a measurement by hand.
    static constexpr char manualInput[] = "ManualInput";
    /// Writing records in the operational log.
    static constexpr char operLog[] = "OperLog";
    /// Commanding switch positions by telecontrol.
    static constexpr char remoteControl[] = "RemoteControl";

    explicit TUserRights(CSiteDatabase& db) : m_db(db) {}

    TResult<> grant(const QByteArray& userKey, const QByteArray& right);
    bool has(const QByteArray& userKey, const QByteArray& right);

    /// "user;right;key", the user empty for the session's own -> "1" when the user holds the right and
    /// the object exists, or with an empty key when the user holds the right, else "0".
    TReply permission(TRequestContext& context);

private:
    CSiteDatabase& m_db;
};
