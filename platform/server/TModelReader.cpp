#include "server/TModelReader.h"

#include "server/CSiteDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>

TResult<> TModelReader::each(const QString& sql, const QString& column, const QVariantList& values,
                             const std::function<void(const QSqlQuery&)>& take)
{
    if (values.isEmpty())
        return {};
    // One bound text carries the whole list, so the query looks up only the rows asked for on the
    // column's index, however long the list is.
    const auto list = QJsonDocument(QJsonArray::fromVariantList(values)).toJson(QJsonDocument::Compact);
    auto query =
        m_db.run(sql.arg(column + " IN (SELECT value FROM json_each(?))"), {QString::fromUtf8(list)});
    if (!query)
        return query.failure();
    while (query->next())
        take(*query);
    return {};
}
