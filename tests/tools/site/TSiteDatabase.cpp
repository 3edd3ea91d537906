/*
 * Opens a built site's SQLite file under a connection of its own; values and counts both go
 * through the column query, so a failed statement is reported in one place and the test runs on.
 */
#include "TSiteDatabase.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

TSiteDatabase::TSiteDatabase(const QString& siteFolder)
{
    static int opened = 0;
    // Adding a connection under a name already in use would replace the earlier one, hence the
    // counter.
    m_name = QString("site-test-%1").arg(++opened);
    auto db = QSqlDatabase::addDatabase("QSQLITE", m_name);
    db.setDatabaseName(QDir(siteFolder).filePath("site.sqlite"));
    db.setConnectOptions("QSQLITE_OPEN_READONLY");
    if (!db.open())
        ADD_FAILURE() << db.lastError().text().toStdString();
}

TSiteDatabase::~TSiteDatabase()
{
    // No handle is kept in a variable, since one still alive would be in use when the connection
    // is removed.
    QSqlDatabase::database(m_name).close();
    QSqlDatabase::removeDatabase(m_name);
}

QVariantList TSiteDatabase::column(const QString& sql)
{
    QSqlQuery query(QSqlDatabase::database(m_name));
    if (!query.exec(sql))
        ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
    QVariantList values;
    while (query.next())
        values << query.value(0);
    return values;
}

QVariant TSiteDatabase::value(const QString& sql)
{
    // With no row this is an invalid QVariant, which a count turns into 0.
    return column(sql).value(0);
}

int TSiteDatabase::count(const QString& table, const QString& where)
{
    return value(
               QString("SELECT COUNT(*) FROM \"%1\"%2").arg(table, where.isEmpty() ? "" : " WHERE " + where))
        .toInt();
}
