/*
 * Makes and opens a site's SQLite file, runs statements on its writing connection and converts
 * values between column types and SQLite. Creation fills the new file in one transaction and
 * deletes it again on failure. Opening checks the file and its tables on the writer, brings its
 * indexes up to date, and only then opens the reader. Failures come back as a `TResult` whose text
 * mostly comes from `databaseFailure`.
 */
#include "server/CSiteDatabase.h"

#include "data/ServerText.h"
#include "server/TArchView.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

#include <atomic>

namespace {

// Qt keeps connections in a process-wide registry, where adding a name again replaces the earlier
// connection. The atomic counter keeps names distinct across threads: "vor-site-1", then
// "vor-site-2".
QString newConnectionName()
{
    static std::atomic<int> counter{0};
    return QString("vor-site-%1").arg(++counter);
}

QSqlDatabase connection(const QString& path, bool readOnly)
{
    auto db = QSqlDatabase::addDatabase("QSQLITE", newConnectionName());
    db.setDatabaseName(path);
    // The timeout is in milliseconds: a statement that meets another connection's lock retries for
    // up to ten seconds before it fails.
    db.setConnectOptions(readOnly ? "QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000"
                                  : "QSQLITE_BUSY_TIMEOUT=10000");
    return db;
}

// Qt wants no handle left on a connection when it is removed, so `db` is emptied first. The name
// is read before that, because an empty handle no longer has it. Queries on the connection must be
// gone by now too.
void drop(QSqlDatabase& db)
{
    const auto name = db.connectionName();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

TResult<> execOn(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        return databaseFailure(sql, query.lastError());
    return {};
}

/// Our schema, column by column and in order; anything else is another program's file.
TResult<> checkSchema(QSqlDatabase& db)
{
    for (const auto& table : SiteSchema::tables()) {
        QSqlQuery query(db);
        if (!query.exec("PRAGMA table_info(" + SiteSchema::quoted(table.name) + ")"))
            return databaseFailure(table.name, query.lastError());
        std::size_t index = 0;
        for (; query.next(); ++index)
            if (index >= table.columns.size() || query.value(1).toByteArray() != table.columns[index].name)
                return TFailure{QString("В базе площадки таблица %1 устроена иначе").arg(table.name)};
        if (index != table.columns.size())
            return TFailure{QString("В базе площадки нет таблицы %1 или её полей").arg(table.name)};
    }
    return {};
}

} // namespace

TFailure databaseFailure(const QString& what, const QSqlError& error)
{
    return TFailure{QString("Ошибка базы данных (%1): %2").arg(what, error.text())};
}

TResult<> CSiteDatabase::create(const QString& path)
{
    // Also protects an existing site from the removal at the end, which deletes whatever is at
    // `path` after a failure.
    if (QFileInfo::exists(path))
        return TFailure{QString("База площадки уже есть: %1").arg(path)};
    auto db = connection(path, false);
    // Run as a lambda so that every early return still reaches `drop` below, and so that the
    // queries made inside are destroyed before the connection is removed.
    auto made = [&]() -> TResult<> {
        if (!db.open())
            return databaseFailure(path, db.lastError());
        if (auto wal = execOn(db, "PRAGMA journal_mode=WAL"); !wal)
            return wal;
        // Begun after the journal mode is set, since SQLite cannot switch to WAL inside a
        // transaction. Tables, settings and the defaults of `TArchView` are then committed
        // together.
        db.transaction();
        for (const auto& table : SiteSchema::tables())
            for (const auto& statement : SiteSchema::createStatements(table))
                if (auto done = execOn(db, statement); !done) {
                    db.rollback();
                    return done;
                }
        for (const auto& [key, value] : SiteSchema::defaultSettings()) {
            QSqlQuery insert(db);
            insert.prepare("INSERT INTO \"Settings\" (\"KeyLink\", \"SVALUE\") VALUES (?, ?)");
            insert.addBindValue(QString::fromUtf8(key));
            insert.addBindValue(QString::fromUtf8(value));
            if (!insert.exec()) {
                db.rollback();
                return databaseFailure("Settings", insert.lastError());
            }
        }
        if (auto done = TArchView::writeDefaults(db); !done) {
            db.rollback();
            return done;
        }
        if (!db.commit())
            return databaseFailure(path, db.lastError());
        return {};
    }();
    drop(db);
    // Removed only after `drop` has closed the file, which matters on Windows, where an open file
    // may refuse deletion.
    if (!made)
        QFile::remove(path);
    return made;
}

TResult<std::unique_ptr<CSiteDatabase>> CSiteDatabase::open(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return TFailure{QString("Нет базы площадки: %1").arg(path)};
    auto writer = connection(path, false);
    auto reader = connection(path, true);
    auto opened = [&]() -> TResult<> {
        if (!writer.open())
            return databaseFailure(path, writer.lastError());
        // Operator writes are on the disk before they are confirmed.
        QSqlQuery check(writer);
        // A sound file gives the single row "ok"; otherwise the rows describe the problems, so any
        // other first row counts as damage.
        if (!check.exec("PRAGMA quick_check") || !check.next() || check.value(0).toString() != "ok")
            return TFailure{QString("База площадки повреждена: %1").arg(path)};
        check.finish();
        for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"})
            if (auto done = execOn(writer, pragma); !done)
                return done;
        // A scheme load reads the objects of tens of thousands of keys from all over the file, step by
        // step: the pages of the model stay in memory from one step, and one load, to the next.
        if (auto cached = execOn(writer, "PRAGMA cache_size=-16384"); !cached)
            return cached;
        // Comes before the index statements, so that no index is added to a file whose tables
        // differ from the schema.
        if (auto schema = checkSchema(writer); !schema)
            return schema;
        // A site made before an index was added gets it now.
        for (const auto& table : SiteSchema::tables())
            for (const auto& statement : SiteSchema::indexStatements(table))
                if (auto done = execOn(writer, statement); !done)
                    return done;
        // Opened last, when the writer has already set the journal mode and the indexes, neither
        // of which a read-only connection could do.
        if (!reader.open())
            return databaseFailure(path, reader.lastError());
        return execOn(reader, "PRAGMA query_only=1");
    }();
    // Both connections were registered before either was opened, so both are dropped here, even if
    // the reader never got as far as opening.
    if (!opened) {
        drop(reader);
        drop(writer);
        return opened.failure();
    }
    return std::unique_ptr<CSiteDatabase>(new CSiteDatabase(writer, reader));
}

CSiteDatabase::CSiteDatabase(const QSqlDatabase& writer, const QSqlDatabase& reader)
    : m_writer(writer), m_reader(reader)
{}

// A query handed out by `run` still refers to the writer, so callers must let go of theirs before
// this object is destroyed.
CSiteDatabase::~CSiteDatabase()
{
    drop(m_reader);
    drop(m_writer);
}

// The returned query has already been executed and stands before its first row: the caller steps
// with `next()`. Being forward only, it cannot go back to an earlier row.
TResult<QSqlQuery> CSiteDatabase::run(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(m_writer);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return databaseFailure(sql, query.lastError());
    for (const auto& value : values)
        query.addBindValue(value);
    if (!query.exec())
        return databaseFailure(sql, query.lastError());
    return query;
}

// The query dies with this call, which ends its statement; any rows it produced are lost, so this
// suits statements without a result.
TResult<> CSiteDatabase::exec(const QString& sql, const QVariantList& values)
{
    auto done = run(sql, values);
    if (!done)
        return done.failure();
    return {};
}

void CSiteDatabase::rollback()
{
    // The outcome is ignored: with no transaction open SQLite merely reports an error and changes
    // nothing.
    QSqlQuery(m_writer).exec("ROLLBACK");
}

// Two kinds of empty result must be kept apart: a null value gives a filled optional holding a
// null `QVariant`, whatever the column type, while `nullopt` means a misfit, such as text for an
// Int32 column.
std::optional<QVariant> toSql(const NURVar& value, const TColumnDef& column)
{
    if (value.isNull())
        return QVariant();
    switch (column.type) {
    case NURFieldType::Bool:
        return value.isNumber() ? std::optional<QVariant>(int(value.toBool())) : std::nullopt;
    case NURFieldType::Byte:
    case NURFieldType::Int32:
        return value.isNumber() ? std::optional<QVariant>(value.toInt()) : std::nullopt;
    case NURFieldType::Double:
        return value.isNumber() ? std::optional<QVariant>(value.toDouble()) : std::nullopt;
    case NURFieldType::Char:
        // The size limit counts bytes in the server's encoding, before conversion to Unicode, and
        // 0 means no limit. With size 40, a text of 41 bytes is refused rather than cut.
        if (!value.isText() || (column.size && value.toBytes().size() > column.size))
            return std::nullopt;
        return fromServerText(value.toBytes());
    case NURFieldType::Memo:
        return value.isText() ? std::optional<QVariant>(fromServerText(value.toBytes())) : std::nullopt;
    case NURFieldType::Binary:
        // Anything that is not a number is taken, so a text is stored here as its raw bytes,
        // without conversion.
        return value.isNumber() ? std::nullopt : std::optional<QVariant>(value.toBytes());
    case NURFieldType::None:
        break;
    }
    return std::nullopt;
}

// Trusts the column type and checks nothing, unlike `toSql`. A null keeps its type, and for a Bool
// any number but 0 reads as true.
NURVar fromSql(const QVariant& value, NURFieldType type)
{
    if (value.isNull())
        return NURVar::null(type);
    switch (type) {
    case NURFieldType::Bool:
        return NURVar(value.toLongLong() != 0);
    case NURFieldType::Byte:
    case NURFieldType::Int32:
        return NURVar(int(value.toLongLong()));
    case NURFieldType::Double:
        return NURVar(value.toDouble());
    case NURFieldType::Char:
    case NURFieldType::Memo:
        return NURVar(toServerText(value.toString()));
    case NURFieldType::Binary:
        return NURVar::binary(value.toByteArray());
    case NURFieldType::None:
        break;
    }
    return NURVar::null(type);
}
