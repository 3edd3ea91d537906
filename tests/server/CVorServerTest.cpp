/*
 * Checks the life of a site through the server's own interface and, where that cannot show enough,
 * by reading its SQLite file directly. The first tests make their own folders and try to open them
 * in good and broken states. The session tests take a running server and two connected users from
 * the fixture, and several reset the server midway to see what is left in the file or still
 * reaches the sessions.
 */
#include "TServerFixture.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <atomic>
#include <thread>

namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// A SQLite file of someone else's: a database, but not one of a site.
void writeForeignDatabase(const QString& path)
{
    {
        // The handle lives in an inner block because removeDatabase() needs the connection to be
        // out of use.
        auto db = QSqlDatabase::addDatabase("QSQLITE", "foreign");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec("CREATE TABLE Mark (KeyLink TEXT, colour INTEGER)");
    }
    QSqlDatabase::removeDatabase("foreign");
}

/// Runs one statement on a database of its own connection; the last column of its rows, joined.
QString onDatabase(const QString& path, const QString& sql)
{
    QString rows;
    {
        auto db = QSqlDatabase::addDatabase("QSQLITE", "direct");
        db.setDatabaseName(path);
        // EXPECT rather than ASSERT, since a fatal ASSERT returns without a value and does not
        // compile in a function that returns one.
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
        while (query.next())
            rows += query.value(query.record().count() - 1).toString();
    }
    QSqlDatabase::removeDatabase("direct");
    return rows;
}

} // namespace

TEST(CVorServer, OpensOnlyASiteOfItsOwn)
{
    const struct {
        const char* what;
        std::function<void(const QString& folder)> make;
    } cases[] = {
        {"a missing folder", [](const QString& folder) { QDir(folder).removeRecursively(); }},
        {"a folder without a database", [](const QString& folder) { QDir().mkpath(folder); }},
        {"a damaged database",
         [](const QString& folder) {
             QDir().mkpath(folder);
             writeBytes(folder + "/site.sqlite", QByteArray(8192, 'x'));
         }},
        {"a database cut short",
         [](const QString& folder) {
             ASSERT_TRUE(CVorServer::createSite(folder));
             QFile file(folder + "/site.sqlite");
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             file.resize(100);
         }},
        {"another program's database",
         [](const QString& folder) {
             QDir().mkpath(folder);
             writeForeignDatabase(folder + "/site.sqlite");
         }},
    };
    for (const auto& c : cases) {
        const QTemporaryDir temporary;
        const auto folder = temporary.filePath("site");
        c.make(folder);
        const auto opened = CVorServer::open(folder);
        ASSERT_FALSE(opened) << c.what;
        EXPECT_FALSE(opened.error().isEmpty()) << c.what;
    }
}

TEST(CVorServer, MakesANewSiteOnlyOnce)
{
    const QTemporaryDir temporary;
    const auto folder = temporary.filePath("new");
    ASSERT_TRUE(CVorServer::createSite(folder));
    EXPECT_TRUE(QFileInfo(folder + "/files").isDir());
    EXPECT_FALSE(CVorServer::createSite(folder));
    EXPECT_TRUE(CVorServer::open(folder));
}

// The server finds a measurement by its number for every first value it is sent; without the index
// that is a scan of the whole table, and a large site would take minutes over its first telemetry.
TEST(CVorServer, IndexesMeasurementNumbersAlsoOfASiteMadeWithout)
{
    const QTemporaryDir temporary;
    const auto folder = temporary.filePath("site");
    ASSERT_TRUE(CVorServer::createSite(folder));
    // The plan is only text: SQLite names the index it would use in the last column, which is what
    // onDatabase() returns, and does not run the SELECT.
    const QString lookUp = "EXPLAIN QUERY PLAN SELECT * FROM Measurement WHERE locId = 7";
    const std::string byIndex = "USING INDEX Measurement_locId";
    EXPECT_THAT(onDatabase(folder + "/site.sqlite", lookUp).toStdString(), ::testing::HasSubstr(byIndex));
    // Dropping the index turns this into a site made without one; the check that follows shows
    // that the plan's text does depend on it.
    onDatabase(folder + "/site.sqlite", "DROP INDEX Measurement_locId");
    EXPECT_THAT(onDatabase(folder + "/site.sqlite", lookUp).toStdString(),
                ::testing::Not(::testing::HasSubstr(byIndex)));
    // The server lives only for this statement; the index it made stays in the file.
    ASSERT_TRUE(CVorServer::open(folder));
    EXPECT_THAT(onDatabase(folder + "/site.sqlite", lookUp).toStdString(), ::testing::HasSubstr(byIndex));
}

using CVorServerSessions = TServerFixture;

TEST_F(CVorServerSessions, KnowsOnlyItsUsers)
{
    EXPECT_FALSE(server->connect("stranger"));
    // The name is taken, and the refused call must leave the old password valid, as the next check
    // shows.
    EXPECT_FALSE(server->addUser("olga", "", "", "", "other"));
    EXPECT_TRUE(server->checkPassword("olga", "secret-2"));
    EXPECT_FALSE(server->checkPassword("olga", "secret-3"));
    EXPECT_FALSE(server->checkPassword("nobody", "secret-2"));
    // Only a salted hash is kept: the password appears nowhere in the database.
    server.reset();
    QFile file(sitePath("site.sqlite"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("secret-2"));
}

TEST_F(CVorServerSessions, TakesBlocksFromAnyThread)
{
    constexpr int threads = 4;
    constexpr int blocks = 25;
    std::atomic<int> answered{0};
    std::vector<std::thread> senders;
    senders.reserve(threads);
    for (int t = 0; t < threads; ++t)
        senders.emplace_back([&, t] {
            // Four threads share two sessions, so each session is used by two of them. The number
            // t * 100 + b stays distinct while there are at most 100 blocks: thread 2 sends 200 to
            // 224.
            auto& session = t % 2 ? *ivan : *olga;
            for (int b = 0; b < blocks; ++b)
                if (session.send(eventNew(5101, QByteArray::number(t * 100 + b), "")).code == ReplyOk)
                    ++answered;
        });
    for (auto& sender : senders)
        sender.join();
    EXPECT_EQ(answered, threads * blocks);
    EXPECT_EQ(countOf(*ivan, "SELECT count(DISTINCT obj) FROM Events"), threads * blocks);
}

TEST_F(CVorServerSessions, AnswersEverythingBeforeItGoes)
{
    // These go straight to the transport without waiting for an answer, so replies may still be
    // due when the server is reset.
    for (quint64 block = 100; block < 120; ++block)
        ASSERT_TRUE(ivan->transport().send({block, {packet("Alarms")}}));
    server.reset();
    EXPECT_TRUE(ivan->waitLost());
    // Counted only after the connection is lost, when no further reply should come: blocks 100 to
    // 119 make 20.
    EXPECT_EQ(ivan->replyCount(), 20);
    EXPECT_FALSE(ivan->transport().send({200, {packet("Alarms")}}));
    EXPECT_TRUE(olga->waitLost());
}

TEST_F(CVorServerSessions, NeverCallsAListenerThatLetGo)
{
    ASSERT_EQ(olga->send(subscribe(RequestKind::SubEvent, {5101})).code, ReplyOk);
    // The listener goes without any unsubscribing, so the event below still matches what was
    // subscribed. The server is reset before the messages are looked at, which leaves a late
    // delivery time to show.
    olga->transport().setListener(nullptr);
    ASSERT_EQ(ivan->send(eventNew(5101, "mark", "")).code, ReplyOk);
    server.reset();
    EXPECT_TRUE(ivan->waitLost());
    EXPECT_TRUE(olga->messages().empty());
}
