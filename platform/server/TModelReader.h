#pragma once

#include "data/TResult.h"

#include <QSqlQuery>
#include <QVariantList>

#include <functional>
#include <vector>

class CSiteDatabase;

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
                   const std::function<void(const QSqlQuery&)>& take);
    TResult<> each(const QString& sql, const QString& column, const QStringList& texts,
                   const std::function<void(const QSqlQuery&)>& take);
    /// Runs `sql`, whose "%1" stands for the table "asked" of the texts, with the columns "at", the
    /// position of a text in `texts`, and "value", the text; repeats are asked for again. A reply that
    /// answers a list in place joins the model to it and finds each row's place without a look-up.
    TResult<> eachAsked(const QString& sql, const QStringList& texts,
                        const std::function<void(const QSqlQuery&)>& take);
    TResult<> eachAsked(const QString& sql, const std::vector<int>& numbers,
                        const std::function<void(const QSqlQuery&)>& take);

private:
    TResult<> read(const QString& sql, const QString& list,
                   const std::function<void(const QSqlQuery&)>& take);

    CSiteDatabase& m_db;
};
