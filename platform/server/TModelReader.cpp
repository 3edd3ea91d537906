#include "server/TModelReader.h"

#include "data/ServerText.h"
#include "server/CSiteDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>

namespace {

/// The list asked of, as a table: each entry's position "at" and the entry "value". The list comes as a
/// JSON object of the entries by their positions, in the order of the entries, so that the join walks the
/// model's index from one end to the other instead of jumping about it.
const QLatin1String askedTable("(SELECT CAST(key AS INTEGER) AS at, value FROM json_each(?)) asked");

/// The list's JSON is written in UTF-8 straight away, as SQLite takes it: for a hundred thousand keys a
/// text of the toolkit's and its conversion would take several times the room of the list itself.
void appendJsonUtf8(QByteArray& json, const QByteArray& utf8)
{
    json += '"';
    for (const char c : utf8) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (uchar(c) < 0x20) {
            json += "\\u00";
            json += "0123456789abcdef"[uchar(c) >> 4];
            json += "0123456789abcdef"[uchar(c) & 0xF];
        } else {
            json += c;
        }
    }
    json += '"';
}

void appendJsonText(QByteArray& json, const QString& text)
{
    appendJsonUtf8(json, text.toUtf8());
}

/// A text as the server writes it: plain ASCII, which keys are, is the same in UTF-8.
void appendJsonServerText(QByteArray& json, const QByteArray& text)
{
    const bool plain =
        std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x80 && c != '&'; });
    appendJsonUtf8(json, plain ? text : fromServerText(text).toUtf8());
}

void appendJsonNumber(QByteArray& json, qlonglong number)
{
    json += QByteArray::number(number);
}

/// The room that an entry takes in a list's JSON, its position included, so that the JSON of a hundred
/// thousand keys is written into the room it needs rather than grown into up to twice it.
int jsonRoom(const QByteArray& text)
{
    return int(text.size()) + 16;
}

int jsonRoom(const QVariant&)
{
    return 24;
}

int jsonRoom(int)
{
    return 24;
}

template <typename List>
int jsonRoom(const List& items)
{
    int room = 2;
    for (const auto& item : items)
        room += jsonRoom(item);
    return room;
}

/// A JSON array of the items, each written out by `write`: the list may hold a key of each of a
/// hundred thousand objects.
template <typename List, typename Write>
QByteArray jsonArray(const List& items, Write write)
{
    QByteArray json;
    json.reserve(jsonRoom(items));
    json += '[';
    for (const auto& item : items) {
        if (json.size() > 1)
            json += ',';
        write(json, item);
    }
    json += ']';
    return json;
}

/// Numbers and texts, which is what the model's keys are, are written out directly; anything else
/// through the JSON document.
QByteArray jsonList(const QVariantList& values)
{
    const bool plain = std::all_of(values.begin(), values.end(), [](const QVariant& value) {
        const int type = value.userType();
        return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::QString;
    });
    if (!plain)
        return QJsonDocument(QJsonArray::fromVariantList(values)).toJson(QJsonDocument::Compact);
    return jsonArray(values, [](QByteArray& json, const QVariant& value) {
        if (value.userType() == QMetaType::QString)
            appendJsonText(json, value.toString());
        else
            appendJsonNumber(json, value.toLongLong());
    });
}

struct TStatementEnd {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

TFailure sqliteFailure(const QString& sql, sqlite3* db)
{
    return databaseFailure(sql, QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(db)),
                                          QSqlError::StatementError,
                                          QString::number(sqlite3_extended_errcode(db))));
}

QString utf8Text(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
}

/// A JSON object of the items by their positions in `items`, in the order of the items; `write` writes an
/// item as JSON.
template <typename List, typename Write>
QByteArray jsonByPosition(const List& items, Write write)
{
    std::vector<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return items[a] < items[b]; });
    QByteArray json;
    json.reserve(jsonRoom(items));
    json += '{';
    for (const int at : order) {
        if (json.size() > 1)
            json += ',';
        json += '"';
        appendJsonNumber(json, at);
        json += "\":";
        write(json, items[at]);
    }
    json += '}';
    return json;
}

} // namespace

QVariant TModelRow::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    case SQLITE_NULL:
        return QVariant(QVariant::String);
    default:
        return utf8Text(m_statement, column);
    }
}

qlonglong TModelRow::integer(int column) const
{
    if (sqlite3_column_type(m_statement, column) == SQLITE_INTEGER)
        return sqlite3_column_int64(m_statement, column);
    return value(column).toLongLong();
}

bool TModelRow::holds(int column, QLatin1String text) const
{
    const int stored = sqlite3_column_type(m_statement, column);
    if (stored != SQLITE_TEXT && stored != SQLITE_BLOB)
        return value(column).toString() == text;
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    return size == text.size() && (size == 0 || std::memcmp(bytes, text.data(), std::size_t(size)) == 0);
}

NURVar TModelRow::field(int column, NURFieldType type) const
{
    const int stored = sqlite3_column_type(m_statement, column);
    if (stored == SQLITE_NULL)
        return NURVar::null(type);
    const bool text = type == NURFieldType::Char || type == NURFieldType::Memo;
    // What a column commonly holds is read straight; any other pairing of value and field goes the long way.
    if (stored == SQLITE_INTEGER && !text && type != NURFieldType::Binary) {
        const qint64 number = sqlite3_column_int64(m_statement, column);
        if (type == NURFieldType::Bool)
            return NURVar(number != 0);
        if (type == NURFieldType::Double)
            return NURVar(double(number));
        return NURVar(int(number));
    }
    if (stored == SQLITE_TEXT && text) {
        const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return NURVar(toServerText(utf8, sqlite3_column_bytes(m_statement, column)));
    }
    return fromSql(value(column), type);
}

TResult<> TModelReader::each(const QString& sql, const QString& column, const QVariantList& values,
                             const std::function<void(const TModelRow&)>& take)
{
    if (values.isEmpty())
        return {};
    // One bound text carries the whole list, so the query looks up only the rows asked for on the
    // column's index, however long the list is.
    return read(sql.arg(column + " IN (SELECT value FROM json_each(?))"), jsonList(values), take);
}

TResult<> TModelReader::each(const QString& sql, const QString& column, const QList<QByteArray>& texts,
                             const std::function<void(const TModelRow&)>& take)
{
    if (texts.isEmpty())
        return {};
    return read(sql.arg(column + " IN (SELECT value FROM json_each(?))"),
                jsonArray(texts, appendJsonServerText), take);
}

TResult<> TModelReader::eachAsked(const QString& sql, const QList<QByteArray>& texts,
                                  const std::function<void(const TModelRow&)>& take)
{
    if (texts.isEmpty())
        return {};
    return read(sql.arg(askedTable), jsonByPosition(texts, appendJsonServerText), take);
}

TResult<> TModelReader::eachAsked(const QString& sql, const std::vector<int>& numbers,
                                  const std::function<void(const TModelRow&)>& take)
{
    if (numbers.empty())
        return {};
    return read(sql.arg(askedTable), jsonByPosition(numbers, appendJsonNumber), take);
}

TResult<> TModelReader::read(const QString& sql, const QByteArray& list,
                             const std::function<void(const TModelRow&)>& take)
{
    // The rows are stepped through SQLite itself, on the connection that the toolkit keeps.
    const QVariant handle = m_db.writer().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return TFailure{QString("Ошибка базы данных (%1): нет соединения").arg(sql)};
    sqlite3* db = *static_cast<sqlite3* const*>(handle.constData());
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &prepared, nullptr) != SQLITE_OK)
        return sqliteFailure(sql, db);
    const std::unique_ptr<sqlite3_stmt, TStatementEnd> statement(prepared);
    if (sqlite3_bind_text(prepared, 1, list.constData(), int(list.size()), SQLITE_STATIC) != SQLITE_OK)
        return sqliteFailure(sql, db);
    const TModelRow row(prepared);
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(prepared)) == SQLITE_ROW)
        take(row);
    if (stepped != SQLITE_DONE)
        return sqliteFailure(sql, db);
    return {};
}
