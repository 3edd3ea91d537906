#include "server/TModelReader.h"

#include "server/CSiteDatabase.h"

namespace {

// Well below SQLite's limit of bound values, and where a whole table begins to cost less.
constexpr int longList = 500;

} // namespace

TResult<> TModelReader::each(const QString& sql, const QString& column, const QVariantList& values,
                             const std::function<void(const QSqlQuery&)>& take)
{
    if (values.isEmpty())
        return {};
    const auto run = [&](const QString& condition, const QVariantList& bound) -> TResult<> {
        auto query = m_db.run(sql.arg(condition), bound);
        if (!query)
            return query.failure();
        while (query->next())
            take(*query);
        return {};
    };
    if (values.size() > longList)
        return run(QStringLiteral("1"), {});
    return run(column + " IN (" + SiteSchema::placeholders(int(values.size())) + ")", values);
}
