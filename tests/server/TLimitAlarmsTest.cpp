#include "server/TServerFixture.h"

#include "data/ServerText.h"
#include "data/protocol/EventCodes.h"
#include "data/protocol/Requests.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int power = 21;

/// A line with its power, which warns outside 10 to 90 and alarms outside 0 to 100, written straight
/// into the site's database.
void writeLine(const QString& database)
{
    {
        auto db = QSqlDatabase::addDatabase("QSQLITE", "limit-test");
        db.setDatabaseName(database);
        ASSERT_TRUE(db.open());
        const char* statements[] = {
            R"(INSERT INTO "IdentifiedObject" ("KeyLink", "ClassName", "name_")
                   VALUES ('K-L', 'ACLineSegment', 'ВЛ-1'), ('K-P', 'Analog', 'P ВЛ-1'))",
            R"(INSERT INTO "Equipment" ("KeyLink", "normalyInService") VALUES ('K-L', 1))",
            R"(INSERT INTO "Measurement" ("KeyLink", "locId", "PowerSystemResourceKey", "measClass", "type_loc",
                   "inService") VALUES ('K-P', 21, 'K-L', 3, 'analog', 1))",
            R"(INSERT INTO "Analog" ("KeyLink", "limitsOn1", "limitsOn2", "limit1a", "limit1b", "limit2a",
                   "limit2b") VALUES ('K-P', 1, 1, 10, 90, 0, 100))",
        };
        for (const char* sql : statements) {
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(QString::fromUtf8(sql))) << query.lastError().text().toStdString();
        }
    }
    QSqlDatabase::removeDatabase("limit-test");
}

struct LimitAlarms : TServerFixture {
    void SetUp() override
    {
        TServerFixture::SetUp();
        writeLine(sitePath(CVorServer::databaseName));
        reopen();
        ASSERT_EQ(ivan->send(subscribe(RequestKind::SubEvent, {205, 206, 207, 208})).code, ReplyOk);
    }

    /// The codes of the alarms that the value raised, once the value itself is known to have gone out.
    std::vector<int> publish(double value, quint32 flags = 0)
    {
        const std::size_t before = ivan->events().size();
        const double time = 1'800'000'000 + double(++step);
        server->publish({power, NURVar(value), flags, time, time});
        // A value read back is a value published: its alarms went out before it was answered.
        EXPECT_EQ(countOf(*ivan, "SELECT 1"), 1);
        std::vector<int> codes;
        const auto events = ivan->events();
        for (std::size_t i = before; i < events.size(); ++i)
            codes.push_back(events[i].code);
        return codes;
    }

    int step = 0;
};

TEST_F(LimitAlarms, aValueGoingIntoAWorseBandRaisesItsAlarms)
{
    using namespace EventCode;
    const struct {
        double value;
        quint32 flags;
        std::vector<int> codes;
    } steps[] = {
        {50, 0, {}},
        {95, 0, {warningHigh}},
        {120, 0, {alarmHigh}},
        {96, 0, {}},
        {97, 0, {}},
        {50, 0, {}},
        {150, 0, {warningHigh, alarmHigh}},
        {-5, 0, {}}, // from one alarm band to the other: no worse
        {50, 0, {}},
        {500, 1, {}}, // invalid: it lies in no band
        {5, 0, {warningLow}},
        {-1, 0, {alarmLow}},
    };
    for (const auto& s : steps)
        EXPECT_EQ(publish(s.value, s.flags), s.codes) << s.value;

    const auto events = ivan->events();
    ASSERT_FALSE(events.empty());
    const TEvent& first = events.front();
    EXPECT_EQ(fromServerText(first.caption), QStringLiteral("id=21,P ВЛ-1: Выше предупредительного предела"));
    EXPECT_EQ(first.obj, "K-L");
    EXPECT_TRUE(first.kwit);
    EXPECT_EQ(first.dt, 1'800'000'002);
    EXPECT_EQ(fromServerText(events[1].comment), QStringLiteral("Значение 120.00, предел 100.00"));
    // Each one waits in the journal for its acknowledgement.
    EXPECT_EQ(replyTable(olga->send(packet(Packet::alarms))).size(), int(events.size()));
}

} // namespace
