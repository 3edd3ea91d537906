/*
 * Adds records to the log of an object and reads the latest ones back as a packed table. An entry
 * passes its checks in turn, form, right, then existence of the object, and the first that fails
 * decides the refusal, so nothing is inserted before all have passed.
 */
#include "server/TOperLog.h"

#include "data/Keys.h"
#include "data/NuxTime.h"
#include "data/Packing.h"
#include "data/ServerText.h"
#include "server/CSiteDatabase.h"
#include "server/TSession.h"
#include "server/TUserRights.h"

namespace {

// The order of the columns is the order of the values in each row that `records` appends; change
// both together.
const NURField recordFields[] = {
    {"TimeCreate", NURFieldType::Double, 0, 0},
    {"author", NURFieldType::Memo, 0, 1},
    {"text_", NURFieldType::Memo, 0, 2},
};

/// The records of one object that a window shows at most.
constexpr int shownRecords = 200;

} // namespace

TReply TOperLog::add(TRequestContext& context)
{
    const QByteArray& payload = context.request.payload;
    const int split = payload.indexOf(';');
    const QByteArray key = split < 0 ? QByteArray() : payload.left(split).trimmed();
    // Only the first semicolon splits, so the text may hold others. It is trimmed after decoding,
    // and one of blanks alone counts as empty.
    const QString text = split < 0 ? QString() : fromServerText(payload.mid(split + 1)).trimmed();
    if (key.isEmpty() || key.size() > keyLength || text.isEmpty())
        return refusal(ReplyMalformed, "Запись журнала: нужно \"ключ;текст\"");
    if (!m_rights.has(context.session.userKey, TUserRights::operLog))
        return refusal(ReplyRefused, "Нет права делать записи в оперативном журнале");
    auto object = m_db.run("SELECT 1 FROM \"IdentifiedObject\" WHERE \"KeyLink\" = ?", {fromServerText(key)});
    if (!object)
        return refusal(ReplyFailed, object.error());
    if (!object->next())
        return refusal(ReplyNotFound, QString("Нет объекта %1").arg(QString::fromLatin1(key)));
    // The author and the time come from the session and the server's clock, never from the
    // payload.
    const auto written =
        m_db.exec("INSERT INTO \"OperLog\" (\"KeyLink\", \"ObjectKey\", \"text_\", \"Creator\", "
                  "\"TimeCreate\") VALUES (?, ?, ?, ?, ?)",
                  {QString::fromLatin1(GenGuid32()), fromServerText(key), text,
                   fromServerText(context.session.userKey), CTimeUTC()});
    if (!written)
        return refusal(ReplyFailed, written.error());
    return answer();
}

TReply TOperLog::records(TRequestContext& context)
{
    const QByteArray key = context.request.payload.trimmed();
    // The left join keeps records whose author is not in "Users". The limit applies after the
    // sorting, so of 250 records the 50 oldest are left out. An object without records gives an
    // empty table, not a refusal.
    auto found =
        m_db.run("SELECT l.\"TimeCreate\", u.\"lastName\", u.\"firstName\", u.\"login_\", l.\"text_\" "
                 "FROM \"OperLog\" l LEFT JOIN \"Users\" u ON u.\"KeyLink\" = l.\"Creator\" "
                 "WHERE l.\"ObjectKey\" = ? ORDER BY l.\"TimeCreate\" DESC, l.rowid DESC LIMIT ?",
                 {fromServerText(key), shownRecords});
    if (!found)
        return refusal(ReplyFailed, found.error());
    CTablePacker packer(recordFields);
    while (found->next()) {
        // Trimming drops the space left by a missing first or last name; with both missing, the
        // login stands in.
        QString author =
            QStringLiteral("%1 %2").arg(found->value(1).toString(), found->value(2).toString()).trimmed();
        if (author.isEmpty())
            author = found->value(3).toString();
        const NURVar row[] = {NURVar(found->value(0).toDouble()), NURVar(author),
                              NURVar(found->value(4).toString())};
        packer.append(row);
    }
    return answer(packer.finish());
}
