#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

/// Reads a built site's database straight from its file, as nothing in the program may: tests look at
/// what was written without a server in between.
class TSiteDatabase
{
public:
    explicit TSiteDatabase(const QString& siteFolder);
    ~TSiteDatabase();

    int count(const QString& table, const QString& where = {});
    /// The first column of every row, in order.
    QVariantList column(const QString& sql);
    QVariant value(const QString& sql);

private:
    QString m_name;
};
