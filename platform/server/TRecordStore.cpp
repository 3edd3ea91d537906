#include "server/TRecordStore.h"

#include "data/Keys.h"
#include "data/Packing.h"
#include "data/ServerText.h"
#include "server/CSiteDatabase.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace {

/// The schema's type for a column of a result; a computed column is typed by its first value.
NURField resultField(const QSqlField& field, const QVariant& sample, int number)
{
    const auto name = field.name().toUtf8();
    const TTableDef* table = SiteSchema::table(field.tableName().toUtf8());
    if (!table || table->column(name) < 0) {
        const auto& all = SiteSchema::tables();
        const auto holder =
            std::find_if(all.begin(), all.end(), [&](const auto& t) { return t.column(name) >= 0; });
        table = holder != all.end() ? &*holder : nullptr;
    }
    if (table) {
        const auto& column = table->columns[table->column(name)];
        return {toServerText(field.name()), column.type, column.size, number};
    }
    auto type = NURFieldType::Memo;
    switch (sample.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        type = NURFieldType::Int32;
        break;
    case QMetaType::Double:
        type = NURFieldType::Double;
        break;
    case QMetaType::QByteArray:
        type = NURFieldType::Binary;
        break;
    }
    return {toServerText(field.name()), type, 0, number};
}

QList<QByteArray> names(const QByteArray& list)
{
    QList<QByteArray> names;
    for (const auto& name : list.split(','))
        if (const auto trimmed = name.trimmed(); !trimmed.isEmpty())
            names << trimmed;
    return names;
}

TReply noTable(const QByteArray& name)
{
    return refusal(ReplyNotFound, QString("Нет таблицы %1").arg(QString::fromUtf8(name)));
}

TReply noField(const QByteArray& table, const QByteArray& field)
{
    return refusal(ReplyNotFound, QString("В таблице %1 нет поля %2").arg(table, field));
}

} // namespace

TReply TRecordStore::sqlRequest(TRequestContext& context)
{
    const auto sql = QString::fromUtf8(context.request.payload).trimmed();
    // The connection cannot write anyway; this only says so plainly.
    static const QRegularExpression read("^\\(*\\s*(SELECT|WITH)\\b",
                                         QRegularExpression::CaseInsensitiveOption);
    if (!read.match(sql).hasMatch())
        return refusal(ReplyRefused, "Запрос SQL может только читать (SELECT)");
    // The reading connection sees every table, but the password hashes are for the server alone. An
    // identifier cannot be spelled in SQL without its letters, so the name is enough to look for.
    if (sql.contains(QLatin1String(SiteSchema::passwords), Qt::CaseInsensitive))
        return refusal(ReplyRefused, "Таблица паролей недоступна запросам SQL");
    QSqlQuery query(m_db.reader());
    query.setForwardOnly(true);
    if (!query.exec(sql))
        return refusal(ReplyFailed, "Запрос SQL не выполнен: " + query.lastError().text());
    const bool any = query.next();
    const auto record = query.record();
    std::vector<NURField> fields;
    fields.reserve(size_t(record.count()));
    for (int i = 0; i < record.count(); ++i)
        fields.push_back(resultField(record.field(i), any ? query.value(i) : QVariant(), i));
    CTablePacker packer(fields);
    std::vector<NURVar> values(fields.size());
    for (bool more = any; more; more = query.next()) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            values[i] = fromSql(query.value(int(i)), fields[i].type);
        packer.append(values);
    }
    if (query.lastError().isValid())
        return refusal(ReplyFailed, "Запрос SQL не выполнен: " + query.lastError().text());
    return answer(packer.finish());
}

TReply TRecordStore::tableRecords(TRequestContext& context)
{
    const auto list = names(context.request.payload);
    const TTableDef* table = list.isEmpty() ? nullptr : SiteSchema::table(list.front());
    if (!table || table->use != TableUse::Reference)
        return noTable(list.value(0));
    std::vector<int> positions;
    for (const auto& name : list.mid(1)) {
        const int position = table->column(name);
        if (position < 0)
            return noField(table->name, name);
        positions.push_back(position);
    }
    if (positions.empty())
        for (const auto& column : table->columns)
            positions.push_back(column.position);

    std::vector<NURField> fields;
    for (const int position : positions) {
        const auto& column = table->columns[position];
        fields.push_back({column.name, column.type, column.size, int(fields.size())});
    }
    auto query = m_db.run("SELECT " + SiteSchema::columnList(*table, positions) + " FROM "
                          + SiteSchema::quoted(table->name) + " ORDER BY rowid");
    if (!query)
        return refusal(ReplyFailed, query.error());
    CTablePacker packer(fields);
    std::vector<NURVar> values(fields.size());
    while (query->next()) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            values[i] = fromSql(query->value(int(i)), fields[i].type);
        packer.append(values);
    }
    return answer(packer.finish());
}

TReply TRecordStore::recByKeyLink(TRequestContext& context)
{
    const auto key = context.request.payload.trimmed();
    std::vector<NURField> fields;
    std::vector<NURVar> values;
    QSet<QByteArray> names;
    for (const auto& table : SiteSchema::tables()) {
        if (table.use != TableUse::Reference)
            continue;
        const auto rec = row(table, key);
        if (!rec)
            continue;
        // A name held by two tables of the object is read from the first.
        for (const auto& column : table.columns)
            if (!names.contains(column.name.toLower())) {
                names.insert(column.name.toLower());
                fields.push_back({column.name, column.type, column.size, int(fields.size())});
                values.push_back(rec->values[column.position]);
            }
    }
    CTablePacker packer(fields);
    if (!values.empty())
        packer.append(values);
    return answer(packer.finish());
}

TReply TRecordStore::recsByKeyLinks(TRequestContext& context)
{
    const auto& payload = context.request.payload;
    const int split = payload.indexOf(';');
    if (split < 0)
        return refusal(ReplyMalformed, "Запрос записей: нужно \"поля;ключи\"");
    const auto fieldNames = names(payload.left(split));
    const auto keys = names(payload.mid(split + 1));

    // Each field is read from the first table, in the schema's order, that holds it and the key.
    const auto& tables = SiteSchema::tables();
    std::vector<NURField> fields;
    std::map<std::size_t, std::vector<std::pair<int, int>>> reads; // table -> (field, column)
    for (const auto& name : fieldNames) {
        const int field = int(fields.size());
        if (name.compare(TTableDef::keyColumn, Qt::CaseInsensitive) == 0) {
            fields.push_back({TTableDef::keyColumn, NURFieldType::Char, keyLength, field});
            continue;
        }
        for (std::size_t t = 0; t < tables.size(); ++t)
            if (const int position = tables[t].column(name);
                position >= 0 && tables[t].use == TableUse::Reference) {
                if (int(fields.size()) == field) {
                    const auto& column = tables[t].columns[position];
                    fields.push_back({column.name, column.type, column.size, field});
                }
                reads[t].push_back({field, position});
            }
        if (int(fields.size()) == field)
            return noField("*", name);
    }

    struct Found {
        std::vector<NURVar> values;
        std::vector<bool> set;
    };
    QHash<QByteArray, Found> found;
    QVariantList bound; // as texts: SQLite never finds a text by a blob
    for (const auto& key : QSet<QByteArray>(keys.begin(), keys.end()))
        bound << fromServerText(key);
    constexpr int chunk = 500; // well below SQLite's limit of bound values
    for (const auto& [t, columns] : reads) {
        const auto& table = tables[t];
        std::vector<int> positions{0};
        for (const auto& read : columns)
            positions.push_back(read.second);
        for (int first = 0; first < bound.size(); first += chunk) {
            const auto part = bound.mid(first, chunk);
            auto query = m_db.run("SELECT " + SiteSchema::columnList(table, positions) + " FROM "
                                      + SiteSchema::quoted(table.name) + " WHERE \"KeyLink\" IN ("
                                      + SiteSchema::placeholders(int(part.size())) + ")",
                                  part);
            if (!query)
                return refusal(ReplyFailed, query.error());
            while (query->next()) {
                auto& row = found[toServerText(query->value(0).toString())];
                row.values.resize(fields.size());
                row.set.resize(fields.size());
                for (std::size_t i = 0; i < columns.size(); ++i) {
                    const int field = columns[i].first;
                    if (!row.set[field]) {
                        row.values[field] = fromSql(query->value(int(i) + 1), fields[field].type);
                        row.set[field] = true;
                    }
                }
            }
        }
    }

    CTablePacker packer(fields);
    for (const auto& key : keys) {
        const auto row = found.constFind(key);
        if (row == found.constEnd())
            continue;
        auto values = row->values;
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name == TTableDef::keyColumn)
                values[i] = NURVar(key);
            else if (!row->set[i])
                values[i] = NURVar::null(fields[i].type);
        packer.append(values);
    }
    return answer(packer.finish());
}

std::optional<CNUArray> TRecordStore::modelTable(const QByteArray& name)
{
    const auto* table = SiteSchema::table(name);
    if (!table || table->use != TableUse::Reference)
        return std::nullopt;
    auto query = m_db.run("SELECT " + SiteSchema::columnList(*table) + " FROM "
                          + SiteSchema::quoted(table->name) + " ORDER BY rowid");
    if (!query)
        return std::nullopt;
    CNUArray array(table->fields());
    array.KeyAdd(TTableDef::keyColumn);
    for (const char* key : table->keys)
        array.KeyAdd(key);
    std::vector<NURVar> values(table->columns.size());
    while (query->next()) {
        for (const auto& column : table->columns)
            values[column.position] = fromSql(query->value(column.position), column.type);
        array.append(values);
    }
    return array;
}

std::optional<NURData> TRecordStore::row(const TTableDef& table, const QByteArray& key)
{
    auto query = m_db.run("SELECT " + SiteSchema::columnList(table) + " FROM "
                              + SiteSchema::quoted(table.name) + " WHERE \"KeyLink\" = ?",
                          {fromServerText(key)});
    if (!query || !query->next())
        return std::nullopt;
    NURData rec(table.rowType());
    for (const auto& column : table.columns) {
        const auto* field = NURFldByNum(rec.type, column.position);
        NURSetVal(field, &rec, fromSql(query->value(column.position), column.type));
        NURSetUser(field, &rec, true);
    }
    return rec;
}
