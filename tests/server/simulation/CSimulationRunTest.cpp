/*
 * Runs the simulation inside a real server. A feeder is written straight into the site's SQLite
 * file, the server is reopened so that it starts with those rows, and the results are read as a
 * client sees them: archived values, live values, events and the alarm journal. The setting row
 * decides whether anything is simulated, and the second test shows a site left alone when it is
 * off. Time is moved by shifting the clock of the whole process, so the shift has to be undone
 * after the test.
 */
#include "server/TServerFixture.h"

#include "data/NuxTime.h"
#include "server/simulation/CSimulationRun.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtEndian>

namespace {

// These are the locId numbers in the Measurement rows below and must change together with them.
constexpr int position = 11;
constexpr int trolley = 12;
constexpr int current = 13;

/// One withdrawable feeder breaker with its current, written straight into the site's database, with
/// the starting position that a new site publishes.
void writeFeeder(const QString& database, bool simulated)
{
    // A connection with its own name leaves Qt's default connection alone. The ASSERT macros used
    // here need a function that returns void.
    auto db = QSqlDatabase::addDatabase("QSQLITE", "simulation-test");
    db.setDatabaseName(database);
    ASSERT_TRUE(db.open());
    // The position, trolley, current and state (14) all belong to the one breaker. The current
    // warns above 300 and alarms above 400. The only archived value is the position at time 1000,
    // which the second test expects to find untouched.
    const char* statements[] = {
        R"(INSERT INTO "IdentifiedObject" ("KeyLink", "ClassName", "name_") VALUES ('K-BR', 'Breaker', 'В Ф-1'))",
        R"(INSERT INTO "Measurement" ("KeyLink", "locId", "PowerSystemResourceKey", "measType", "signalKind",
               "measClass", "type_loc") VALUES ('K-POS', 11, 'K-BR', 1, 1, 1, 'position'),
               ('K-TR', 12, 'K-BR', 1, 2, 1, 'trolley'), ('K-I', 13, 'K-BR', 0, 0, 3, 'current'),
               ('K-ST', 14, 'K-BR', 0, 0, 1, 'state'))",
        R"(INSERT INTO "Discrete" ("KeyLink", "normalValue") VALUES ('K-POS', 1), ('K-TR', 1))",
        R"(INSERT INTO "Analog" ("KeyLink", "limitsOn1", "limitsOn2", "limit1a", "limit1b", "limit2a",
               "limit2b") VALUES ('K-I', 1, 1, 0, 300, 0, 400))",
        R"(INSERT INTO "ValueArchive" ("id", "time", "kind", "value", "flags", "dtcp")
               VALUES (11, 1000, 1, 1, 0, 1000))",
    };
    // The SQLite driver runs one statement per query, so the statements stand apart in a list.
    for (const char* sql : statements) {
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
    }
    QSqlQuery setting(db);
    ASSERT_TRUE(setting.prepare(R"(INSERT INTO "Settings" ("KeyLink", "SVALUE") VALUES (?, ?))"));
    setting.addBindValue(QString(CSimulationRun::setting));
    setting.addBindValue(simulated ? "1" : "0");
    ASSERT_TRUE(setting.exec());
    db.close();
    // Qt wants no QSqlDatabase object left on a connection that is removed, so the handle is
    // emptied first. Removing the name lets the next test add it again.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("simulation-test");
}

// Kind 0 marks a read that failed; the kinds expected in the tests are 1, 3 and 4, so a failure
// cannot pass for a value.
struct TRead {
    quint8 kind = 0;
    double time = 0;
    QByteArray value;
};

// Sends one 13-byte entry and decodes the 42-byte answer. A time of 0 asks for the latest value.
TRead readAt(TTestSession& session, int id, double time)
{
    char entry[13];
    entry[0] = 11;
    qToLittleEndian(qint32(id), entry + 1);
    qToLittleEndian(time, entry + 5);
    const auto reply = session.send({RequestKind::MeasRead, {}, QByteArray(entry, 13)});
    if (reply.code != ReplyOk || reply.payload.size() != 42)
        return {};
    const char* e = reply.payload.constData();
    return {quint8(e[13]), qFromLittleEndian<double>(e + 14), QByteArray(e + 34, 8)};
}

/// Moves the process's clock on, and puts it back however the test ends.
class TClockShift
{
public:
    // Shifts add up, and their sum is taken back in one step: after three advances of 600 the
    // clock goes back by 1800. As a destructor it also runs when an ASSERT leaves the test early.
    ~TClockShift() { CTimeShift(-m_moved); }
    void advance(double seconds)
    {
        CTimeShift(seconds);
        m_moved += seconds;
    }

private:
    double m_moved = 0;
};

using SimulationRun = TServerFixture;

} // namespace

TEST_F(SimulationRun, ASiteThatAsksForItGetsItsPastHourAndLiveValuesAndAlarms)
{
    writeFeeder(sitePath(CVorServer::databaseName), true);
    reopen();
    const double now = CTimeUTC();

    // The local name hides the constant, hence the :: before it. The clock was read after the
    // reopening, so 3595 seconds back lies at least five seconds inside the simulated hour.
    const auto position = readAt(*ivan, ::position, now - 3595);
    EXPECT_EQ(position.kind, 1) << "a bool, in its normal position since the hour began";
    EXPECT_EQ(position.value[0], 1);
    const auto earlier = readAt(*ivan, current, now - 1800);
    ASSERT_EQ(earlier.kind, 3);
    const double amperes = qFromLittleEndian<double>(earlier.value.constData());
    EXPECT_TRUE(amperes >= 0 && amperes <= 420) << amperes; // an excursion may be under way
    EXPECT_EQ(readAt(*ivan, 14, 0).kind, 4) << "the state measurement is the server's, not the simulation's";

    ASSERT_EQ(ivan->send(subscribe(RequestKind::SubParam, {current})).code, ReplyOk);
    ASSERT_EQ(ivan->send(subscribe(RequestKind::SubEvent, {201, 202, 205, 206, 207, 208}, 1)).code, ReplyOk);
    // Makes a condition for waitFor: a value of the current at or after the given time has come.
    // The time is captured by copy because the condition outlives the call that makes it.
    const auto valueSince = [](double since) {
        return [since](const std::vector<TTestSession::Message>& messages) {
            return std::any_of(messages.begin(), messages.end(), [since](const auto& m) {
                const auto value = readValue(m.message);
                return value && value->id == current && value->time >= since;
            });
        };
    };
    ASSERT_TRUE(ivan->waitFor(valueSince(now)));
    // Ten minutes of the clock at a time, each taken by a step of the simulation, until a feeder
    // opening or a limit crossed raises an alarm: the dice decide when, never whether.
    TClockShift clock;
    // At most 60 jumps of 600 seconds, ten hours of simulated time, ending at the first event.
    for (int step = 0; step < 60 && ivan->events().empty(); ++step) {
        clock.advance(600);
        // The last value before a jump is about 600 seconds old by the new clock, so only one made
        // after the jump satisfies this. Without the wait, several jumps could fall into one step.
        ASSERT_TRUE(ivan->waitFor(valueSince(CTimeUTC() - 5)));
    }
    const auto events = ivan->events();
    ASSERT_FALSE(events.empty());
    for (const auto& event : events) {
        EXPECT_TRUE(event.caption.startsWith("id=11,") || event.caption.startsWith("id=13,"))
            << event.caption.toStdString();
        EXPECT_TRUE(event.kwit);
        EXPECT_EQ(event.obj, "K-BR");
    }
    // At least as many, because more alarms may be journaled after the events were copied.
    const auto alarms = replyTable(ivan->send(packet(Packet::alarms)));
    EXPECT_GE(alarms.size(), int(events.size())) << "journaled, waiting for an acknowledgement";
}

TEST_F(SimulationRun, IsOffUnlessTheSiteAsksForIt)
{
    writeFeeder(sitePath(CVorServer::databaseName), false);
    reopen();
    // Neither has a row in the archive, so any value found here would have come from a simulation.
    for (const int id : {trolley, current})
        EXPECT_EQ(readAt(*ivan, id, 0).kind, 4) << id;
    EXPECT_EQ(readAt(*ivan, ::position, 0).time, 1000) << "no one moved it";
}
