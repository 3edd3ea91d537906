#include "server/TModelReader.h"

#include "server/CSiteDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {

/// The list asked of, as a table: each entry's position "at" and the entry "value".
const QLatin1String askedTable("(SELECT key AS at, value FROM json_each(?)) asked");

void appendJsonText(QString& json, const QString& text)
{
    json += QLatin1Char('"');
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            json += QLatin1Char('\\');
            json += c;
        } else if (c.unicode() < 0x20) {
            json += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            json += c;
        }
    }
    json += QLatin1Char('"');
}

/// A JSON array of the items, each written out by `write`: the list may hold a key of each of a
/// hundred thousand objects.
template <typename List, typename Write>
QString jsonArray(const List& items, Write write)
{
    QString json;
    json.reserve(2 + int(items.size()) * 12);
    json += QLatin1Char('[');
    for (const auto& item : items) {
        if (json.size() > 1)
            json += QLatin1Char(',');
        write(json, item);
    }
    json += QLatin1Char(']');
    return json;
}

/// Numbers and texts, which is what the model's keys are, are written out directly; anything else
/// through the JSON document.
QString jsonList(const QVariantList& values)
{
    const bool plain = std::all_of(values.begin(), values.end(), [](const QVariant& value) {
        const int type = value.userType();
        return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::QString;
    });
    if (!plain)
        return QString::fromUtf8(
            QJsonDocument(QJsonArray::fromVariantList(values)).toJson(QJsonDocument::Compact));
    return jsonArray(values, [](QString& json, const QVariant& value) {
        if (value.userType() == QMetaType::QString)
            appendJsonText(json, value.toString());
        else
            json += QString::number(value.toLongLong());
    });
}

} // namespace

TResult<> TModelReader::each(const QString& sql, const QString& column, const QVariantList& values,
                             const std::function<void(const QSqlQuery&)>& take)
{
    if (values.isEmpty())
        return {};
    // One bound text carries the whole list, so the query looks up only the rows asked for on the
    // column's index, however long the list is.
    return read(sql.arg(column + " IN (SELECT value FROM json_each(?))"), jsonList(values), take);
}

TResult<> TModelReader::each(const QString& sql, const QString& column, const QStringList& texts,
                             const std::function<void(const QSqlQuery&)>& take)
{
    if (texts.isEmpty())
        return {};
    return read(sql.arg(column + " IN (SELECT value FROM json_each(?))"), jsonArray(texts, appendJsonText),
                take);
}

TResult<> TModelReader::eachAsked(const QString& sql, const QStringList& texts,
                                  const std::function<void(const QSqlQuery&)>& take)
{
    if (texts.isEmpty())
        return {};
    return read(sql.arg(askedTable), jsonArray(texts, appendJsonText), take);
}

TResult<> TModelReader::eachAsked(const QString& sql, const std::vector<int>& numbers,
                                  const std::function<void(const QSqlQuery&)>& take)
{
    if (numbers.empty())
        return {};
    return read(sql.arg(askedTable),
                jsonArray(numbers, [](QString& json, int number) { json += QString::number(number); }), take);
}

TResult<> TModelReader::read(const QString& sql, const QString& list,
                             const std::function<void(const QSqlQuery&)>& take)
{
    auto query = m_db.run(sql, {list});
    if (!query)
        return query.failure();
    while (query->next())
        take(*query);
    return {};
}
