#include "server/TModelReader.h"

#include "data/ServerText.h"
#include "server/CSiteDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <numeric>
#include <string_view>

namespace {

/// The list asked of, as a table: each entry's position "at" and the entry "value". The list comes as a
/// JSON object of its distinct entries by their positions (see `jsonOfDistinct`).
const QLatin1String askedTable("(SELECT CAST(key AS INTEGER) AS at, value FROM json_each(?)) asked");

/// The list's JSON is written in UTF-8 straight away, as SQLite takes it: for a hundred thousand keys a
/// text of the toolkit's and its conversion would take several times the room of the list itself.
void appendJsonUtf8(QByteArray& json, const char* utf8, qsizetype size)
{
    json += '"';
    const char* const end = utf8 + size;
    for (const char* run = utf8; run != end;) {
        // A key is a single run, which goes in whole.
        const char* const special =
            std::find_if(run, end, [](char c) { return c == '"' || c == '\\' || uchar(c) < 0x20; });
        json.append(run, int(special - run));
        if (special == end)
            break;
        const uchar c = uchar(*special);
        if (c >= 0x20) {
            json += '\\';
            json += char(c);
        } else {
            json += "\\u00";
            json += "0123456789abcdef"[c >> 4];
            json += "0123456789abcdef"[c & 0xF];
        }
        run = special + 1;
    }
    json += '"';
}

void appendJsonText(QByteArray& json, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    appendJsonUtf8(json, utf8.constData(), utf8.size());
}

std::string_view viewOf(const QByteArray& text)
{
    return {text.constData(), std::size_t(text.size())};
}

/// Plain ASCII, which keys are, is the same in UTF-8 and as the server writes it.
bool isPlain(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x80 && c != '&'; });
}

bool isPlain(const QByteArray& text)
{
    return isPlain(viewOf(text));
}

/// A text as the server writes it.
void appendJsonServerText(QByteArray& json, const QByteArray& text)
{
    if (isPlain(text))
        appendJsonUtf8(json, text.constData(), text.size());
    else
        appendJsonText(json, fromServerText(text));
}

void appendJsonNumber(QByteArray& json, qlonglong number)
{
    char digits[24];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), number);
    json.append(digits, int(written.ptr - digits));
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

/// The JSON object of the distinct items by the place where each first stands, in the order of the
/// items, and for each place the place of its item's first. `keyOf` gives an item's key, by which items
/// are ordered and compared, and `write` writes an item as JSON. The order lets the join walk the model's
/// index from one end to the other instead of jumping about it, and a repeat, common in a scheme's lists,
/// costs no second look-up.
template <typename List, typename KeyOf, typename Write>
void jsonOfDistinct(const List& items, KeyOf keyOf, Write write, QByteArray& json,
                    std::vector<std::size_t>& first)
{
    // The keys are sorted beside their places, which a hundred thousand comparisons reach without
    // going through the list.
    std::vector<std::pair<decltype(keyOf(items[0])), std::size_t>> order;
    order.reserve(std::size_t(items.size()));
    for (std::size_t at = 0; at < std::size_t(items.size()); ++at)
        order.emplace_back(keyOf(items[at]), at);
    std::sort(order.begin(), order.end());
    first.assign(order.size(), 0);
    json.reserve(jsonRoom(items));
    json += '{';
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto& [key, at] = order[i];
        if (i > 0 && order[i - 1].first == key) {
            first[at] = first[order[i - 1].second];
            continue;
        }
        first[at] = at;
        if (json.size() > 1)
            json += ',';
        json += '"';
        appendJsonNumber(json, qlonglong(at));
        json += "\":";
        write(json, items[at]);
    }
    json += '}';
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

std::string_view TModelRow::utf8(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return {text ? text : "", std::size_t(sqlite3_column_bytes(m_statement, column))};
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
    const QByteArray list = jsonList(values);
    return read(sql.arg(column + " IN (SELECT value FROM json_each(?))"), &list, take);
}

TResult<> TModelReader::each(const QString& sql, const QString& column, const QList<QByteArray>& texts,
                             const std::function<void(const TModelRow&)>& take)
{
    if (texts.isEmpty())
        return {};
    const QByteArray list = jsonArray(texts, appendJsonServerText);
    return read(sql.arg(column + " IN (SELECT value FROM json_each(?))"), &list, take);
}

TResult<> TModelReader::each(const QString& sql, const std::function<void(const TModelRow&)>& take)
{
    return read(sql, nullptr, take);
}

TModelReader::TAsked TModelReader::asked(const QList<QByteArray>& texts)
{
    TAsked asked;
    jsonOfDistinct(
        texts,
        [](const QByteArray& text) { return std::string_view(text.constData(), std::size_t(text.size())); },
        appendJsonServerText, asked.json, asked.first);
    return asked;
}

TModelReader::TAsked TModelReader::asked(const std::vector<int>& numbers)
{
    TAsked asked;
    jsonOfDistinct(
        numbers, [](int number) { return number; }, appendJsonNumber, asked.json, asked.first);
    return asked;
}

TResult<> TModelReader::readAsked(const QString& sql, const TAsked& asked,
                                  const std::function<void(const TModelRow&, std::size_t)>& take,
                                  const std::function<void(std::size_t, std::size_t)>& repeat)
{
    const std::size_t size = asked.first.size();
    if (size == 0)
        return {};
    auto read = this->read(sql.arg(askedTable), &asked.json, [&](const TModelRow& row) {
        const qlonglong at = row.integer(0);
        if (at >= 0 && at < qlonglong(size))
            take(row, std::size_t(at));
    });
    if (!read)
        return read;
    for (std::size_t at = 0; at < size; ++at)
        if (asked.first[at] != at)
            repeat(at, asked.first[at]);
    return {};
}

TModelReader::TListed::TListed(const QList<QByteArray>& texts)
    : m_written(std::size_t(texts.size())), m_first(m_written.size()),
      m_next(m_written.size(), TTextPlaces::none), m_places(m_written.size())
{
    for (std::size_t at = 0; at < m_written.size(); ++at) {
        const QByteArray& text = texts[int(at)];
        if (isPlain(text)) {
            m_written[at] = viewOf(text);
        } else {
            m_rewritten.push_back(toServerText(fromServerText(text)));
            m_written[at] = viewOf(m_rewritten.back());
        }
        m_first[at] = at;
        for (std::size_t other = m_places.add(m_written[at], at); other != at; other = m_next[other])
            if (texts[int(other)] == text) {
                m_first[at] = other;
                break;
            } else if (m_next[other] == TTextPlaces::none) {
                m_next[other] = at;
                break;
            }
    }
}

void TModelReader::TListed::match(std::string_view utf8, const std::function<void(std::size_t)>& take) const
{
    QByteArray rewritten;
    std::string_view text = utf8;
    if (!isPlain(utf8)) {
        rewritten = toServerText(utf8.data(), qsizetype(utf8.size()));
        text = viewOf(rewritten);
    }
    for (std::size_t at = m_places.find(text); at != TTextPlaces::none; at = m_next[at])
        take(at);
}

void TModelReader::TListed::repeats(const std::function<void(std::size_t, std::size_t)>& repeat) const
{
    for (std::size_t at = 0; at < m_first.size(); ++at)
        if (m_first[at] != at)
            repeat(at, m_first[at]);
}

TResult<> TModelReader::eachListed(const QString& sql, const TListed& list,
                                   const std::function<void(const TModelRow&, std::size_t)>& take)
{
    return read(sql, nullptr, [&](const TModelRow& row) {
        list.match(row.utf8(0), [&](std::size_t at) { take(row, at); });
    });
}

TResult<bool> TModelReader::readsWhole(std::size_t entries, const QString& table)
{
    if (entries == 0)
        return false;
    // Row numbers only grow, so the last is at least the count, and SQLite finds it at the end of the
    // table without walking it.
    qlonglong rows = 0;
    auto read = this->read("SELECT max(rowid) FROM " + table, nullptr,
                           [&](const TModelRow& row) { rows = row.integer(0); });
    if (!read)
        return read.failure();
    return qlonglong(entries) * 4 >= rows;
}

TResult<> TModelReader::read(const QString& sql, const QByteArray* list,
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
    if (list
        && sqlite3_bind_text(prepared, 1, list->constData(), int(list->size()), SQLITE_STATIC) != SQLITE_OK)
        return sqliteFailure(sql, db);
    const TModelRow row(prepared);
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(prepared)) == SQLITE_ROW)
        take(row);
    if (stepped != SQLITE_DONE)
        return sqliteFailure(sql, db);
    return {};
}
