#include "server/TModelReader.h"

#include "server/CSiteDatabase.h"

namespace {

constexpr int part = 500; // well below SQLite's limit of bound values

} // namespace

TResult<> TModelReader::each(const QString& sql, const QString& column, const QVariantList& values,
                             bool indexed, const std::function<void(const QSqlQuery&)>& take)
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
    if (values.size() > part && !indexed)
        return run(QStringLiteral("1"), {});
    for (qsizetype first = 0; first < values.size(); first += part) {
        const auto bound = values.mid(first, part);
        const auto condition = column + " IN (" + SiteSchema::placeholders(int(bound.size())) + ")";
        if (auto done = run(condition, bound); !done)
            return done;
    }
    return {};
}
