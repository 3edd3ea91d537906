/*
 * Turns a "key;name" request into a packed one-row update of "IdentifiedObject" and hands it to
 * the record writer, whose reply is returned as it is.
 */
#include "server/TObjectRename.h"

#include "data/CNUArray.h"
#include "data/Keys.h"
#include "data/Packing.h"
#include "server/TRecordWriter.h"

TReply TObjectRename::rename(TRequestContext& context)
{
    const QByteArray& payload = context.request.payload;
    // Only the first semicolon splits, so a name may hold more: "K;A;B" names the object "A;B".
    // Without one, both parts stay empty and are refused below.
    const int split = payload.indexOf(';');
    const QByteArray key = split < 0 ? QByteArray() : payload.left(split).trimmed();
    const QByteArray name = split < 0 ? QByteArray() : payload.mid(split + 1).trimmed();
    if (key.isEmpty() || key.size() > keyLength || name.isEmpty())
        return refusal(ReplyMalformed, "Переименование: нужно \"ключ;новое имя\"");
    CNUArray row{{"KeyLink", NURFieldType::Char, keyLength}, {"name_", NURFieldType::Memo}};
    NURData* rec = row.RecNew();
    row.SetVal(rec, "KeyLink", NURVar(key));
    row.SetValF(rec, "name_", NURVar(name));
    NURSetFlags(rec, NURFlags::Changed);
    row.RecPost(rec);
    const TRequest write{RequestKind::SqlUpdate, "IdentifiedObject", NUXArrayPack(row.handle),
                         context.request.subscriber};
    // The inner request runs under the caller's session and outbox, so the writer acts for the
    // same user and its messages join the caller's.
    TRequestContext written{context.session, write, context.outbox};
    return m_writer.sqlUpdate(written);
}
