#pragma once

#include "data/NURVar.h"
#include "data/TResult.h"

#include <QVariantList>

#include <functional>
#include <vector>

class CSiteDatabase;
struct sqlite3_stmt;

/// A row of a model read, column by column as SQLite holds it: a list of a hundred thousand rows makes no
/// value of the toolkit's for each of its fields.
class TModelRow
{
public:
    explicit TModelRow(sqlite3_stmt* statement) : m_statement(statement) {}

    /// As the toolkit's query would give it.
    QVariant value(int column) const;
    qlonglong integer(int column) const;
    /// Whether the column holds exactly `text`, as `value` would give it, without making a value of it.
    bool holds(int column, QLatin1String text) const;
    /// The value as a reply's field of `type` holds it, the same as `fromSql` makes of `value`.
    NURVar field(int column, NURFieldType type) const;

private:
    sqlite3_stmt* m_statement;
};

/// Reads rows of the model for many objects at once, as a scheme load asks for them: a site of tens of
/// thousands of elements must not cost a query for each. Holds only the database.
class TModelReader
{
public:
    explicit TModelReader(CSiteDatabase& db) : m_db(db) {}

    /// Runs `sql`, whose "%1" stands for the condition "<column> IN (<values>)", and gives each row to
    /// `take`: only rows of those values, in one query for any number of them. Values are bound, never
    /// spelled into the text. No values, no query.
    TResult<> each(const QString& sql, const QString& column, const QVariantList& values,
                   const std::function<void(const TModelRow&)>& take);
    /// The texts as the server writes them, such as the keys of a request: a list of a hundred thousand
    /// keys is asked without a text of the toolkit's for each.
    TResult<> each(const QString& sql, const QString& column, const QList<QByteArray>& texts,
                   const std::function<void(const TModelRow&)>& take);
    /// Runs `sql`, whose "%1" stands for the table "asked" of the texts, with the columns "at", the
    /// position of a text in `texts`, and "value", the text; repeats are asked for again. A reply that
    /// answers a list in place joins the model to it and finds each row's place without a look-up.
    TResult<> eachAsked(const QString& sql, const QList<QByteArray>& texts,
                        const std::function<void(const TModelRow&)>& take);
    TResult<> eachAsked(const QString& sql, const std::vector<int>& numbers,
                        const std::function<void(const TModelRow&)>& take);

private:
    /// `list` is the JSON of the values, in UTF-8.
    TResult<> read(const QString& sql, const QByteArray& list,
                   const std::function<void(const TModelRow&)>& take);

    CSiteDatabase& m_db;
};
