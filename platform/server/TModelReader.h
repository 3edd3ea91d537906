#pragma once

#include "data/NURVar.h"
#include "data/TResult.h"
#include "data/TTextPlaces.h"

#include <QVariantList>

#include <deque>
#include <functional>
#include <string_view>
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
    /// The column's text in UTF-8 where SQLite holds it, until the next row; a number's digits.
    std::string_view utf8(int column) const;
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
    /// Runs `sql`, whose "%1" stands for the table "asked" of the distinct entries of `list`, with the
    /// columns "at", the place where an entry first stands in the list, and "value", the entry.
    /// `take(row, at)` answers the place `at` from a row, and `repeat(at, first)` then gives every repeat
    /// of an entry the answer of its first place. A reply that answers a list in place joins the model to
    /// it, so that each entry is looked up once and each row finds its place without a look-up.
    template <class List>
    TResult<> eachAsked(const QString& sql, const List& list,
                        const std::function<void(const TModelRow&, std::size_t)>& take,
                        const std::function<void(std::size_t, std::size_t)>& repeat)
    {
        return readAsked(sql, asked(list), take, repeat);
    }
    /// The same with an answer of `answers` for each entry: `take(row, answer)` fills the one at a row's
    /// place, and a repeat gets a copy of it.
    template <class T, class List, class Take>
    TResult<> eachAsked(const QString& sql, const List& list, std::vector<T>& answers, Take take)
    {
        answers.assign(std::size_t(list.size()), T());
        return readAsked(
            sql, asked(list), [&](const TModelRow& row, std::size_t at) { take(row, answers[at]); },
            [&](std::size_t at, std::size_t first) { answers[at] = answers[first]; });
    }
    /// Texts to match with the rows of whole tables. A list that asks for a good share of a table is read
    /// this way, matched in a hash, which costs a fraction of looking each entry up. Holds where each text
    /// is in the list, which must outlive it, and a hash of them.
    class TListed
    {
    public:
        explicit TListed(const QList<QByteArray>& texts);

        /// Calls `take(at)` for the first place of every entry that says the text that SQLite holds.
        void match(std::string_view utf8, const std::function<void(std::size_t)>& take) const;
        /// Calls `repeat(at, first)` for every entry that stands in the list before, at `first`.
        void repeats(const std::function<void(std::size_t, std::size_t)>& repeat) const;

    private:
        /// Each entry as the server writes it, which is one way only for each text that SQLite holds: the
        /// list's own text, or one of those rewritten.
        std::vector<std::string_view> m_written;
        std::deque<QByteArray> m_rewritten;
        std::vector<std::size_t> m_first;
        /// Entries written differently that say the same are no repeats of each other, for a reply may
        /// give back the entry: each holds the place of the next such.
        std::vector<std::size_t> m_next;
        TTextPlaces m_places;
    };
    /// Runs `sql`, which reads a table through with the text to match in column 0, and gives each row to
    /// `take(row, at)` at the first place of every entry of `list` that says its text.
    TResult<> eachListed(const QString& sql, const TListed& list,
                         const std::function<void(const TModelRow&, std::size_t)>& take);
    /// Whether a list of `entries` asks for a good share of `table`, a quarter of its rows or more, and
    /// so reads it whole rather than looking each entry up. Never for no entries.
    TResult<bool> readsWhole(std::size_t entries, const QString& table);
    /// Runs `sql` as it stands.
    TResult<> each(const QString& sql, const std::function<void(const TModelRow&)>& take);

private:
    /// A list as the model is asked it: the JSON of its distinct entries, and for each place of the list
    /// the place where its entry first stands.
    struct TAsked {
        QByteArray json;
        std::vector<std::size_t> first;
    };
    static TAsked asked(const QList<QByteArray>& texts);
    static TAsked asked(const std::vector<int>& numbers);

    TResult<> readAsked(const QString& sql, const TAsked& asked,
                        const std::function<void(const TModelRow&, std::size_t)>& take,
                        const std::function<void(std::size_t, std::size_t)>& repeat);
    /// `list` is the JSON of the values, in UTF-8, bound to the one parameter; none for a query of none.
    TResult<> read(const QString& sql, const QByteArray* list,
                   const std::function<void(const TModelRow&)>& take);

    CSiteDatabase& m_db;
};
