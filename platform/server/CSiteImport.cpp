/*
 * Loads rows into the reference tables of an existing site within one transaction. Each table gets
 * one statement, built from the schema, prepared once and executed for each row. The first
 * failure, in whichever table, also undoes the tables written before it.
 */
#include "server/CSiteImport.h"

#include "server/CSiteDatabase.h"
#include "server/CVorServer.h"

#include <QDir>
#include <QSqlError>

namespace {

TResult<QString> insertStatement(const TImportTable& rows)
{
    const auto* table = SiteSchema::table(rows.table);
    // Tables of any other use are refused just like unknown ones, with the same message.
    if (!table || table->use != TableUse::Reference)
        return TFailure{QString("Нет таблицы %1").arg(QString::fromLatin1(rows.table))};
    // Positions follow the caller's column order, not the schema's, because `writeTable` binds
    // values by their index in the row.
    std::vector<int> positions;
    for (const auto& name : rows.columns) {
        const int position = table->column(name);
        if (position < 0)
            return TFailure{QString("В таблице %1 нет поля %2")
                                .arg(QString::fromLatin1(rows.table), QString::fromLatin1(name))};
        positions.push_back(position);
    }
    return "INSERT OR REPLACE INTO " + SiteSchema::quoted(table->name) + " ("
           + SiteSchema::columnList(*table, positions) + ") VALUES ("
           + SiteSchema::placeholders(int(positions.size())) + ")";
}

TResult<> writeTable(CSiteDatabase& db, const TImportTable& rows)
{
    const auto statement = insertStatement(rows);
    if (!statement)
        return statement.failure();
    QSqlQuery query(db.writer());
    if (!query.prepare(*statement))
        return databaseFailure(*statement, query.lastError());
    for (const auto& row : rows.rows) {
        // Checked before binding, as the query is reused: a short row would otherwise keep the
        // previous row's values in its last places.
        if (row.size() != rows.columns.size())
            return TFailure{
                QString("Строка для таблицы %1 не того размера").arg(QString::fromLatin1(rows.table))};
        for (int i = 0; i < row.size(); ++i)
            query.bindValue(i, row[i]);
        if (!query.exec())
            return databaseFailure(QString::fromLatin1(rows.table), query.lastError());
    }
    return {};
}

} // namespace

TResult<> CSiteImport::write(const QString& siteFolder, const std::vector<TImportTable>& tables)
{
    auto db = CSiteDatabase::open(QDir(siteFolder).filePath(CVorServer::databaseName));
    if (!db)
        return db.failure();
    // The keys are hashes, so rows land all over the file: the whole of it should stay in memory.
    if (auto cached = (*db)->exec("PRAGMA cache_size = -262144"); !cached)
        return cached;
    // Taken before the first row, so that the tables share one commit instead of a disk sync for
    // each row.
    if (auto begun = (*db)->begin(); !begun)
        return begun;
    for (const auto& rows : tables)
        if (auto written = writeTable(**db, rows); !written) {
            (*db)->rollback();
            return written;
        }
    return (*db)->commit();
}
