#include "server/TModelReader.h"

#include "server/CSiteDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>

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

/// The list as a JSON array. Numbers and texts, which is what the model's keys are, are written out
/// directly, for the list may hold a key of each of a hundred thousand objects.
QString jsonList(const QVariantList& values)
{
    QString json;
    json.reserve(2 + values.size() * 12);
    json += QLatin1Char('[');
    for (const QVariant& value : values) {
        if (json.size() > 1)
            json += QLatin1Char(',');
        switch (value.userType()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            json += QString::number(value.toLongLong());
            break;
        case QMetaType::QString:
            appendJsonText(json, value.toString());
            break;
        default:
            return QString::fromUtf8(
                QJsonDocument(QJsonArray::fromVariantList(values)).toJson(QJsonDocument::Compact));
        }
    }
    json += QLatin1Char(']');
    return json;
}

QString jsonList(const QStringList& texts)
{
    QString json;
    json.reserve(2 + texts.size() * 12);
    json += QLatin1Char('[');
    for (const QString& text : texts) {
        if (json.size() > 1)
            json += QLatin1Char(',');
        appendJsonText(json, text);
    }
    json += QLatin1Char(']');
    return json;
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
    return read(sql.arg(column + " IN (SELECT value FROM json_each(?))"), jsonList(texts), take);
}

TResult<> TModelReader::eachAsked(const QString& sql, const QStringList& texts,
                                  const std::function<void(const QSqlQuery&)>& take)
{
    if (texts.isEmpty())
        return {};
    return read(sql.arg(askedTable), jsonList(texts), take);
}

TResult<> TModelReader::eachAsked(const QString& sql, const std::vector<int>& numbers,
                                  const std::function<void(const QSqlQuery&)>& take)
{
    if (numbers.empty())
        return {};
    QString json;
    json.reserve(2 + int(numbers.size()) * 8);
    json += QLatin1Char('[');
    for (const int number : numbers) {
        if (json.size() > 1)
            json += QLatin1Char(',');
        json += QString::number(number);
    }
    json += QLatin1Char(']');
    return read(sql.arg(askedTable), json, take);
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
