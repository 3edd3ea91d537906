#pragma once

#include "data/TResult.h"
#include "server/TSiteSchema.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>
#include <optional>

/// The database of one site: a connection that writes and one that can only read. It belongs to the
/// thread that opened it, and it closes both connections when it goes.
class CSiteDatabase
{
public:
    /// Makes every table of the schema in a new database file; fails when the file exists.
    static TResult<> create(const QString& path);
    /// Refuses a missing or damaged file and one whose tables are not ours.
    static TResult<std::unique_ptr<CSiteDatabase>> open(const QString& path);
    ~CSiteDatabase();

    QSqlDatabase& writer() { return m_writer; }
    QSqlDatabase& reader() { return m_reader; }

    /// Prepares `sql` on the writing connection and binds the values in order.
    TResult<QSqlQuery> run(const QString& sql, const QVariantList& values = {});
    TResult<> exec(const QString& sql, const QVariantList& values = {});

    TResult<> begin() { return exec("BEGIN IMMEDIATE"); }
    TResult<> commit() { return exec("COMMIT"); }
    void rollback();

private:
    CSiteDatabase(const QSqlDatabase& writer, const QSqlDatabase& reader);
    QSqlDatabase m_writer;
    QSqlDatabase m_reader;
};

/// The value of a column as SQLite keeps it: texts in UTF-8, bools and times as numbers.
/// Nothing when the value does not fit the column.
std::optional<QVariant> toSql(const NURVar& value, const TColumnDef& column);
NURVar fromSql(const QVariant& value, NURFieldType type);

/// "Ошибка базы данных: ..." with the driver's own words.
TFailure databaseFailure(const QString& what, const QSqlError& error);
