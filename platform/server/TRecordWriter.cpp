#include "server/TRecordWriter.h"

#include "data/Packing.h"
#include "data/ServerText.h"
#include "data/protocol/EventCodes.h"
#include "server/CSiteDatabase.h"
#include "server/TEventJournal.h"
#include "server/TRecordStore.h"
#include "server/TSession.h"
#include "server/TUserRights.h"

/// Which column of the table each field of the written array is.
struct TRecordWriter::Layout {
    const TTableDef& table;
    const NURType* type;
    std::vector<int> columns; ///< By field index of `type`.
    int keyField = -1;

    const TColumnDef& column(std::size_t field) const { return table.columns[columns[field]]; }
};

namespace {

QString tableText(const TTableDef& table)
{
    return QString::fromLatin1(table.name);
}

/// The name that the dispatcher sees; changing it is renaming the object.
bool isName(const TTableDef& table, const TColumnDef& column)
{
    return QByteArray(table.name) == "IdentifiedObject" && column.name == "name_";
}

TReply badValue(const TTableDef& table, const TColumnDef& column)
{
    return refusal(
        ReplyMalformed,
        QString("Значение поля %1 таблицы %2 не подходит к полю").arg(column.name, tableText(table)));
}

} // namespace

TReply TRecordWriter::sqlUpdate(TRequestContext& context)
{
    const auto* table = SiteSchema::table(context.request.name);
    if (!table || table->use != TableUse::Reference)
        return refusal(ReplyNotFound, QString("Нет таблицы %1").arg(QString::fromUtf8(context.request.name)));
    CNUArray records;
    if (NUXArrayUnPack(records.handle, context.request.payload) != NUOk)
        return refusal(ReplyMalformed, "Записи для таблицы повреждены");

    Layout layout{*table, records.type(), {}};
    QSet<int> seen;
    for (std::size_t i = 0; i < layout.type->fields.size(); ++i) {
        const auto& name = layout.type->fields[i].name;
        const int position = table->column(name);
        if (position < 0 || seen.contains(position))
            return refusal(ReplyNotFound, QString("В таблице %1 нет поля %2").arg(tableText(*table), name));
        seen.insert(position);
        layout.columns.push_back(position);
        if (position == 0)
            layout.keyField = int(i);
    }
    if (layout.keyField < 0)
        return refusal(ReplyMalformed,
                       QString("В записях для таблицы %1 нет ключа KeyLink").arg(tableText(*table)));

    for (const NURData* rec : records.records()) {
        TReply written;
        switch (rec->flags) {
        case NURFlags::None:
            continue; // read, not changed
        case NURFlags::New:
            written = insert(context, layout, *rec);
            break;
        case NURFlags::Changed:
            written = update(context, layout, *rec);
            break;
        default:
            return refusal(ReplyMalformed, QString("Неизвестный признак записи: %1").arg(int(rec->flags)));
        }
        if (written.code != ReplyOk)
            return written;
    }
    return answer();
}

TReply TRecordWriter::insert(TRequestContext& context, const Layout& layout, const NURData& rec)
{
    const auto& key = NURGetTextRef(&layout.type->fields[layout.keyField], &rec);
    if (key.isEmpty())
        return refusal(ReplyMalformed,
                       QString("Новая запись таблицы %1 без ключа").arg(tableText(layout.table)));
    QStringList names;
    QVariantList values;
    for (std::size_t i = 0; i < layout.columns.size(); ++i) {
        NURVar value;
        NURGetVal(&layout.type->fields[i], &rec, value);
        const auto bound = toSql(value, layout.column(i));
        if (!bound)
            return badValue(layout.table, layout.column(i));
        names << SiteSchema::quoted(layout.column(i).name);
        values << *bound;
    }
    const auto done =
        m_db.exec("INSERT INTO " + SiteSchema::quoted(layout.table.name) + " (" + names.join(", ")
                      + ") VALUES (" + SiteSchema::placeholders(int(values.size())) + ")",
                  values);
    if (!done)
        return refusal(ReplyRefused,
                       QString("Запись %1 в таблицу %2 не добавлена: %3")
                           .arg(QString::fromLatin1(key), tableText(layout.table), done.error()));
    const auto row = m_store.row(layout.table, key);
    if (!row)
        return refusal(ReplyFailed, "Добавленная запись не читается");
    context.outbox.add(
        TEventJournal::rowChange(EventCode::rowInserted, layout.table, *row, context.session.userKey));
    return answer();
}

TReply TRecordWriter::update(TRequestContext& context, const Layout& layout, const NURData& rec)
{
    const auto& key = NURGetTextRef(&layout.type->fields[layout.keyField], &rec);
    auto row = m_store.row(layout.table, key);
    if (!row)
        return refusal(
            ReplyNotFound,
            QString("Нет записи %1 в таблице %2").arg(QString::fromLatin1(key), tableText(layout.table)));
    QStringList assignments;
    QVariantList values;
    std::vector<int> written;
    for (std::size_t i = 0; i < layout.columns.size(); ++i) {
        const auto* field = &layout.type->fields[i];
        if (int(i) == layout.keyField || !NURIsUser(field, &rec))
            continue;
        if (isName(layout.table, layout.column(i))
            && !m_rights.has(context.session.userKey, TUserRights::rename))
            return refusal(ReplyRefused,
                           QString("Нет права переименовать объект %1").arg(QString::fromLatin1(key)));
        NURVar value;
        NURGetVal(field, &rec, value);
        const auto bound = toSql(value, layout.column(i));
        if (!bound)
            return badValue(layout.table, layout.column(i));
        assignments << SiteSchema::quoted(layout.column(i).name) + " = ?";
        values << *bound;
        written.push_back(layout.columns[i]);
    }
    if (written.empty())
        return answer();
    values << fromServerText(key);
    const auto done = m_db.exec("UPDATE " + SiteSchema::quoted(layout.table.name) + " SET "
                                    + assignments.join(", ") + " WHERE \"KeyLink\" = ?",
                                values);
    if (!done)
        return refusal(ReplyRefused,
                       QString("Запись %1 таблицы %2 не изменена: %3")
                           .arg(QString::fromLatin1(key), tableText(layout.table), done.error()));
    row = m_store.row(layout.table, key);
    if (!row)
        return refusal(ReplyFailed, "Изменённая запись не читается");
    for (const auto& column : layout.table.columns) {
        const bool changed = std::find(written.begin(), written.end(), column.position) != written.end();
        NURSetUser(NURFldByNum(row->type, column.position), &*row, changed);
    }
    context.outbox.add(
        TEventJournal::rowChange(EventCode::rowUpdated, layout.table, *row, context.session.userKey));
    return answer();
}
