#include "server/TUserRights.h"

#include "data/ServerText.h"
#include "server/CSiteDatabase.h"
#include "server/TSession.h"
#include "server/TSiteSchema.h"

TResult<> TUserRights::grant(const QByteArray& userKey, const QByteArray& right)
{
    if (has(userKey, right))
        return {};
    return m_db.exec("INSERT INTO \"UserRights\" (\"UserKey\", \"right_\") VALUES (?, ?)",
                     {QString::fromLatin1(userKey), QString::fromLatin1(right)});
}

bool TUserRights::has(const QByteArray& userKey, const QByteArray& right)
{
    auto found = m_db.run("SELECT 1 FROM \"UserRights\" WHERE \"UserKey\" = ? AND \"right_\" = ?",
                          {QString::fromLatin1(userKey), QString::fromLatin1(right)});
    return found && found->next();
}

TReply TUserRights::permission(TRequestContext& context)
{
    const QList<QByteArray> parts = context.request.payload.split(';');
    if (parts.size() != 3)
        return refusal(ReplyMalformed, "Запрос права: нужно \"пользователь;право;ключ\"");
    // A session learns its own rights only: whose they are is the server's to know, not the asker's to say.
    if (!parts[0].isEmpty() && parts[0] != context.session.login)
        return refusal(ReplyRefused, "Права другого пользователя не сообщаются");
    if (!has(context.session.userKey, parts[1]))
        return answer("0");
    // A right that is not held for one object in particular, such as writing in the log.
    if (parts[2].isEmpty())
        return answer("1");
    auto object =
        m_db.run("SELECT 1 FROM \"IdentifiedObject\" WHERE \"KeyLink\" = ?", {fromServerText(parts[2])});
    return answer(object && object->next() ? "1" : "0");
}
