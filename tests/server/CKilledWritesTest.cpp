/*
 * Runs rounds of start, kill and check on one site folder. The parent test creates the site,
 * starts this executable again and hands it the folder and the round number through environment
 * variables. The writer sends requests in an endless loop and prints a line for what was accepted;
 * take() collects those lines and queryOf() turns them into counts. After the kill the site is
 * opened through the server, let go, and its SQLite file queried directly. The list of claims
 * grows over the rounds, so a write that vanishes later is noticed too.
 */
#include "TTestSession.h"

#include "data/ServerText.h"
#include "server/CVorServer.h"
#include "support/TestRecords.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>

// A writer that is killed in the middle of its writes, again and again: the site must open each time,
// whole, with every write that the server confirmed. The writer is this test program, run again in a
// process of its own on the test below.

namespace {

using F = NURFieldType;
const NURField key{"KeyLink", F::Char, 32};
// The number links three places that must agree: locId of the measurement, the ManualInput request
// and the id looked up in ValueArchive.
constexpr int analog = 202;

quint32 setting(const char* name, quint32 fallback)
{
    bool ok = false;
    const quint32 value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

CNUArray markRow(const QByteArray& mark)
{
    return recordsOf({key, {"MarkType", F::Char, 32}, {"Equip", F::Char, 32}, {"Text_", F::Memo}},
                     {{mark, "poster", "breaker", toServerText("Работать здесь")}});
}

CNUArray tempRow(const QByteArray& element)
{
    return recordsOf({key, {"typeTempElem", F::Int32}, {"EquipmentKey1", F::Char, 32}, {"comment", F::Memo}},
                     {{element, 1, "line", toServerText("Бригада 2")}});
}

/// The site the writer works on: a breaker and a line with an analog that may be entered by hand, and a
/// user with the rights to enter values and write the log.
void makeSite(const QString& folder)
{
    // A failed ASSERT leaves only this helper, so the caller has to look at HasFatalFailure()
    // before it goes on.
    ASSERT_TRUE(CVorServer::createSite(folder));
    // Server and session are locals: both are gone on return, before another process opens the
    // folder.
    auto server = CVorServer::open(folder);
    ASSERT_TRUE(server);
    ASSERT_TRUE((*server)->addUser("writer", "W", "", "Writer", "secret-3"));
    ASSERT_TRUE((*server)->grantRight("writer", "ManualInput"));
    ASSERT_TRUE((*server)->grantRight("writer", "OperLog"));
    auto transport = (*server)->connect("writer");
    ASSERT_TRUE(transport);
    TTestSession session(std::move(*transport));
    ASSERT_EQ(session
                  .send(sqlUpdate("IdentifiedObject",
                                  recordsOf({key, {"ClassName", F::Memo}},
                                            {{"breaker", "Breaker"}, {"line", "ACLineSegment"}})))
                  .code,
              ReplyOk);
    ASSERT_EQ(session
                  .send(sqlUpdate("Measurement", recordsOf({key,
                                                            {"locId", F::Int32},
                                                            {"PowerSystemResourceKey", F::Char, 32},
                                                            {"measClass", F::Int32},
                                                            {"inService", F::Bool}},
                                                           {{"p-202", analog, "line", 3, true}})))
                  .code,
              ReplyOk);
}

/// What a confirmation line claims, as a query that finds it: the count must be at least one.
QString queryOf(const QString& line)
{
    // The kind ends at the first space and the rest is taken whole: "mark mark-3-10" gives "mark"
    // and "mark-3-10".
    const QString kind = line.section(' ', 0, 0);
    const QString what = line.section(' ', 1);
    if (kind == "mark")
        return QStringLiteral("SELECT COUNT(*) FROM \"Mark\" WHERE \"KeyLink\" = '%1'").arg(what);
    if (kind == "temporary")
        return QStringLiteral("SELECT COUNT(*) FROM \"TemporaryElementsLog\" WHERE \"KeyLink\" = '%1'")
            .arg(what);
    if (kind == "log")
        return QStringLiteral("SELECT COUNT(*) FROM \"OperLog\" WHERE \"text_\" = '%1'").arg(what);
    if (kind == "value")
        return QStringLiteral("SELECT COUNT(*) FROM \"ValueArchive\" WHERE \"id\" = %1 AND \"value\" = %2")
            .arg(analog)
            .arg(what.toInt());
    return {};
}

/// Keeps the write that a line of the writer confirms; the test runner's own lines are not.
int take(const QByteArray& line, QStringList& confirmed)
{
    static const QByteArray prefix = "confirmed ";
    if (!line.startsWith(prefix))
        return 0;
    // trimmed() drops the line end that readLine() leaves, so "confirmed log log-2-7" is kept as
    // "log log-2-7".
    confirmed << QString::fromUtf8(line.mid(prefix.size()).trimmed());
    return 1;
}

} // namespace

TEST(KilledWrites, Writer)
{
    const QString folder = qEnvironmentVariable("VOR_WRITER_SITE");
    if (folder.isEmpty())
        GTEST_SKIP() << "the writer of the test below, run by it in a process of its own";
    // Each round counts n from 0 again, so the round number in the name keeps the keys apart:
    // round 3 writes mark-3-0 where round 2 wrote mark-2-0.
    const QByteArray run = qgetenv("VOR_WRITER_RUN");
    auto server = CVorServer::open(folder);
    ASSERT_TRUE(server) << server.error().toStdString();
    auto transport = (*server)->connect("writer");
    ASSERT_TRUE(transport);
    TTestSession session(std::move(*transport));
    // Each confirmation goes out the moment its reply has come, and the writer goes on at once.
    auto confirm = [](const QByteArray& line) {
        // Standard output is a pipe here and so buffered; without the flush a kill would take
        // confirmations along that the parent never saw.
        std::fputs(("confirmed " + line + '\n').constData(), stdout);
        std::fflush(stdout);
    };
    // There is no way out of the loop, so the process runs until it is killed. A reply other than
    // ReplyOk prints nothing, and the parent then makes no claim on that write.
    for (int n = 0;; ++n) {
        const QByteArray name = run + '-' + QByteArray::number(n);
        switch (n % 5) {
        case 0:
            if (session.send(sqlUpdate("Mark", markRow("mark-" + name))).code == ReplyOk)
                confirm("mark mark-" + name);
            break;
        case 1:
            if (session.send(sqlUpdate("TemporaryElementsLog", tempRow("temp-" + name))).code == ReplyOk)
                confirm("temporary temp-" + name);
            break;
        case 2:
            if (session.send(packet("OperLogRecord", "breaker;log-" + name)).code == ReplyOk)
                confirm("log log-" + name);
            break;
        case 3: {
            // Distinct over the rounds as long as n stays below 100000: round 3 with n = 13 sends
            // 300013.
            const QByteArray value = QByteArray::number(run.toInt() * 100000 + n);
            if (session.send(packet("ManualInput", QByteArray::number(analog) + ';' + value)).code == ReplyOk)
                confirm("value " + value);
            break;
        }
        default: {
            // A block of two writes: one transaction, confirmed together.
            const auto replies = session.send({sqlUpdate("Mark", markRow("mark-" + name)),
                                               sqlUpdate("TemporaryElementsLog", tempRow("temp-" + name))});
            if (replies.size() == 2 && replies[0].code == ReplyOk && replies[1].code == ReplyOk) {
                confirm("mark mark-" + name);
                confirm("temporary temp-" + name);
            }
        }
        }
    }
}

TEST(KilledWrites, TheSiteOpensWholeWithEveryConfirmedWrite)
{
    QTemporaryDir temporary;
    const QString folder = temporary.filePath("site");
    makeSite(folder);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // Drawn anew unless the variable gives one. The same seed repeats the series of kill counts,
    // not the exact moment of a kill.
    const quint32 seed = setting("VOR_KILLED_SEED", QRandomGenerator::global()->generate());
    QRandomGenerator random(seed);
    QStringList confirmed;
    const int kills = int(setting("VOR_KILLS", 30));
    for (int kill = 1; kill <= kills; ++kill) {
        SCOPED_TRACE(QStringLiteral("kill %1 of seed %2").arg(kill).arg(seed).toStdString());
        QProcess writer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VOR_WRITER_SITE", folder);
        environment.insert("VOR_WRITER_RUN", QString::number(kill));
        writer.setProcessEnvironment(environment);
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Without the filter the child would run this test as well and start children of its own.
        writer.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=KilledWrites.Writer"});
        ASSERT_TRUE(writer.waitForStarted());
        // Killed after a random number of confirmations, some of them before the first.
        const int after = int(random.bounded(30u));
        // The target is 0 to 29; at 0 the loop is skipped and the kill may hit a writer that is
        // still opening the site. The count can pass the target, because waiting lines are drained
        // together: with a target of 5 and 8 lines at hand it ends at 8.
        int seen = 0;
        while (seen < after && writer.state() == QProcess::Running) {
            if (!writer.canReadLine() && !writer.waitForReadyRead(10000))
                break;
            while (writer.canReadLine())
                seen += take(writer.readLine(), confirmed);
        }
        ASSERT_EQ(writer.state(), QProcess::Running) << "the writer ended by itself";
        writer.kill();
        // The writer must be gone before the site is opened, and the rest of its output must have
        // arrived.
        ASSERT_TRUE(writer.waitForFinished(10000));
        // What came before the kill was confirmed too.
        for (const QByteArray& line : writer.readAllStandardOutput().split('\n'))
            take(line, confirmed);

        auto opened = CVorServer::open(folder);
        ASSERT_TRUE(opened) << opened.error().toStdString();
        opened->reset();
        {
            // The block ends the query and the handle before removeDatabase(), which needs the
            // connection to be out of use.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "killed");
            db.setDatabaseName(folder + '/' + CVorServer::databaseName);
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            // SQLite answers with the single row "ok" for a sound file and with descriptions of
            // the damage otherwise, so the first row decides.
            ASSERT_TRUE(query.exec("PRAGMA integrity_check") && query.next());
            EXPECT_EQ(query.value(0).toString(), "ok");
            for (const QString& line : confirmed) {
                const QString sql = queryOf(line);
                ASSERT_FALSE(sql.isEmpty()) << line.toStdString();
                ASSERT_TRUE(query.exec(sql) && query.next()) << sql.toStdString();
                EXPECT_GE(query.value(0).toInt(), 1) << "lost: " << line.toStdString();
            }
            query.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase("killed");
        // A lost write is only an EXPECT, so one round lists its losses in full; this then stops
        // before the next round.
        ASSERT_FALSE(HasFailure());
    }
    std::cerr << kills << " kills, " << confirmed.size() << " confirmed writes kept, seed " << seed << '\n';
    // Keeps the test from passing on an almost empty list: 30 kills need at least 31 confirmed
    // writes.
    EXPECT_GT(confirmed.size(), kills) << "the writer hardly wrote";
}
