/*
 * Checks what one workstation sees of another's work, and what the server answers to writes,
 * archive reads, scripts and a delayed request. Each test gets its own TTestSite from the fixture,
 * which hands out a listening module or a session by workstation number. The helpers turn
 * asynchronous calls into plain ones: they make a TCliReply on the session, pass its slot to the
 * call and wait before reading the code, text or payload. Transport faults are injected just
 * before the call they are meant to hit.
 */
#include "client/CVorCliAbo.h"
#include "client/CVorCliMod.h"
#include "client/CVorCliSes.h"
#include "data/Keys.h"
#include "data/NuxTime.h"
#include "data/Packing.h"
#include "data/ServerText.h"
#include "data/protocol/EventCodes.h"
#include "data/protocol/Messages.h"
#include "host/CWorkstation.h"
#include "server/CVorServer.h"
#include "support/TTestSite.h"
#include "support/TestSession.h"
#include "support/ViewerScripts.h"

#include <QCoreApplication>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

// Two dispatchers' workstations on one site, through the whole road: module, session, transport, server.

namespace {

/// A module that listens to the site's events and keeps the ones it gets.
class Listener : public CVorCliMod
{
public:
    using CVorCliMod::CVorCliMod;

    // The base start comes first, and a failure there skips the subscription, so abo() is used
    // only by a module that has started.
    bool ModuleStart() override
    {
        const int codes[] = {EventCode::switchedOff, EventCode::switchedOn};
        return CVorCliMod::ModuleStart() && abo()->SubEvent(codes, std::size(codes));
    }
    // A record that does not read as an event is passed over, and the answer is true either way.
    bool MessageData(NUXCliParam* prm) override
    {
        if (auto event = readEvent(prm->rec))
            events.push_back(*event);
        return true;
    }

    // Searches everything received since the module was opened, as nothing removes events. A test
    // that writes repeatedly therefore needs a new key each time, or an earlier event would answer
    // for a later one.
    bool heard(int code, const QByteArray& obj) const
    {
        return std::any_of(events.begin(), events.end(),
                           [&](const TEvent& event) { return event.code == code && event.obj == obj; });
    }

    std::vector<TEvent> events;
};

// The requested module name is ignored, so every module made through this factory is a Listener.
// The cast in SharedSite::listener() depends on that.
ModuleFactory listeners()
{
    return [](CVorCliApp* app, const char*) -> CVorCliMod* { return new Listener(app); };
}

struct SharedSite : testing::Test {
    // Opens the module on the first call and returns the same one afterwards. Tests call it before
    // the write whose event they look for, so that the module is already listening.
    Listener& listener(int number)
    {
        CWorkstation& workstation = site.workstation(number, listeners());
        if (workstation.openModules().isEmpty())
            workstation.openModule(QStringLiteral("schView"));
        return *static_cast<Listener*>(workstation.openModules().front());
    }
    // Passes the same factory as listener(), so a test may call either of the two first.
    CVorCliSes& session(int number) { return *site.workstation(number, listeners()).session(); }

    TTestSite site;
};

/// New rows of a table, with every given field marked as changed.
CNUArray newRows(CVorCliSes& session, const QByteArray& table,
                 std::initializer_list<std::initializer_list<std::pair<const char*, NURVar>>> rows)
{
    // The condition holds for no row, so the query brings the table's fields and no data; the new
    // rows are then added to that set.
    CNUArray records = selectRecords(session, "SELECT * FROM " + table + " WHERE 0");
    for (const auto& row : rows) {
        NURData* rec = records.RecNew();
        for (const auto& [name, value] : row)
            records.SetValF(rec, name, value);
        NURSetFlags(rec, NURFlags::New);
        records.RecPost(rec);
    }
    return records;
}

// The code stays -1 when the request was not sent or no reply came, so 0 can only come from a
// reply.
struct TWrite {
    bool sent = false;
    int code = -1;
    QString text;
};

TWrite write(CVorCliSes& session, const QByteArray& table, const CNUArray& records)
{
    TCliReply reply(&session);
    TWrite result;
    result.sent = session.SqlUpdate(table, records.handle, true, reply.slot());
    if (result.sent && reply.wait()) {
        result.code = reply.code();
        result.text = fromServerText(reply.text());
    }
    return result;
}

// The result stays as constructed when the script is not sent, no reply comes or the code is not
// 0; the payload is decoded only after all three have gone well.
CVar calculate(CVorCliSes& session, const QByteArray& script)
{
    TCliReply reply(&session);
    CVar result;
    if (session.CalcExec(script, nullptr, reply.slot()) && reply.wait() && reply.code() == 0)
        CVarFromBuff(&result, reply.payload());
    return result;
}

TEST_F(SharedSite, AWriteByOneReachesBothAndOutlivesARestart)
{
    const QByteArray key = GenGuid32();
    Listener& mine = listener(1);
    Listener& theirs = listener(2);
    const CNUArray rows =
        newRows(session(1), "IdentifiedObject",
                {{{"KeyLink", key}, {"ClassName", "Breaker"}, {"name_", QString("Выключатель Q1")}}});

    const TWrite written = write(session(1), "IdentifiedObject", rows);
    ASSERT_TRUE(written.sent);
    ASSERT_EQ(written.code, 0) << written.text.toStdString();
    // Events arrive through the event loop, so the check is repeated while the loop runs instead
    // of being made once.
    QTRY_VERIFY(mine.heard(EventCode::rowInserted, key));
    QTRY_VERIFY(theirs.heard(EventCode::rowInserted, key));

    site.restart();
    // Read by the workstation that did not write the row, after the restart, so the row has to
    // come from what the site stored.
    const CNUArray stored = selectRecords(session(2), "SELECT * FROM IdentifiedObject");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.at(0)->operator[]("KeyLink").toBytes(), key);
    EXPECT_EQ(stored.at(0)->operator[]("name_").toString(), "Выключатель Q1");
}

TEST_F(SharedSite, AFailedWriteChangesNothingAndSaysWhy)
{
    enum class Way { Table, Field, Damaged, NotSent };
    const struct {
        const char* what;
        Way way;
    } cases[] = {
        {"a table the site does not have", Way::Table},
        {"a field the table does not have", Way::Field},
        {"records damaged on the way", Way::Damaged},
        {"a server that cannot be reached", Way::NotSent},
    };
    // One site serves all four cases, so the row count of 0 at the end of each case also covers
    // the cases before it.
    Listener& theirs = listener(2);
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const QByteArray key = GenGuid32();
        CNUArray rows = newRows(session(1), "IdentifiedObject", {{{"KeyLink", key}, {"name_", "Q2"}}});
        QByteArray table = "IdentifiedObject";
        if (each.way == Way::Table)
            table = "NoSuchTable";
        if (each.way == Way::Field) {
            // The table's own fields cannot supply an unknown one, so this set is built by hand
            // instead of by newRows(), and its row has to be flagged as new here.
            rows = CNUArray{{"KeyLink", NURFieldType::Char, 32}, {"noSuchField", NURFieldType::Memo}};
            rows.append({key, "x"});
            NURSetFlags(rows.at(0), NURFlags::New);
        }
        // The fault goes in only after the rows are built, because newRows() sends a query of its
        // own through the same transport.
        if (each.way == Way::Damaged)
            site.transport(1).inject(1, CFaultyTransport::Fault::Damaged);
        if (each.way == Way::NotSent)
            site.transport(1).inject(1, CFaultyTransport::Fault::NotSent);

        const TWrite written = write(session(1), table, rows);
        if (each.way == Way::NotSent)
            EXPECT_FALSE(written.sent);
        else {
            EXPECT_NE(written.code, 0);
            EXPECT_FALSE(written.text.isEmpty());
        }
        // The server sends a write's events before its reply, so they would be waiting by now.
        QCoreApplication::processEvents();
        EXPECT_EQ(theirs.abo()->waitingCount(), 0);
        EXPECT_FALSE(theirs.heard(EventCode::rowInserted, key));
        EXPECT_EQ(selectRecords(session(2), "SELECT * FROM IdentifiedObject").size(), 0);
    }
}

TEST_F(SharedSite, AnArchiveReadGivesTheValueOfThatTime)
{
    constexpr int id = 4711;
    const double first = CTimeUTC();
    site.server().publish({id, 1.5, 0, first, first});
    // Puts a minute between the two values, so that first + 30 falls after the first and before
    // the second.
    site.advanceClock(60);
    const double second = CTimeUTC();
    site.server().publish({id, 2.5, 0, second, second});

    // Asks for one value at one time. The entry takes 1 + 4 + 8 = 13 bytes: a leading byte, the id
    // from offset 1 and the time from offset 5, the numbers little-endian.
    const auto read = [&](double time) {
        QByteArray entry(13, '\0');
        entry[0] = 11;
        qToLittleEndian<qint32>(id, entry.data() + 1);
        qToLittleEndian<double>(time, entry.data() + 5);
        TCliReply reply(&session(1));
        EXPECT_TRUE(session(1).MeasRead(entry.constData(), entry.size(), reply.slot()) && reply.wait());
        const QByteArray answer = reply.payload();
        EXPECT_EQ(answer.size(), 42);
        // The size is checked again before indexing, so an answer of another length becomes "kind
        // -1" instead of a read past its end. The value is the last eight bytes, 34 to 41 of 42.
        const int kind = answer.size() == 42 ? answer[13] : -1;
        return kind == 3 ? QString::number(qFromLittleEndian<double>(answer.constData() + 34))
                         : QString("kind %1").arg(kind);
    };
    // Thirty seconds before the first value there is no number to give, only kind 4. Between the
    // two the earlier value still holds, and time 0 gives the latest one.
    EXPECT_EQ(read(first - 30), "kind 4");
    EXPECT_EQ(read(first + 30), "1.5");
    EXPECT_EQ(read(second + 1), "2.5");
    EXPECT_EQ(read(0.0), "2.5");
}

TEST_F(SharedSite, TheServersProbeAndTemplateScriptsRunWordForWord)
{
    // Both keys are made up front because the EventExt row refers to the event code and the
    // template by key.
    const QByteArray templateKey = GenGuid32();
    const QByteArray codeKey = GenGuid32();
    ASSERT_EQ(write(session(1), "Calculations",
                    newRows(session(1), "Calculations",
                            {{{"KeyLink", GenGuid32()}, {"name", "GetMenuForEquipment"}, {"pnum", 2}}}))
                  .code,
              0);
    ASSERT_EQ(write(session(1), "EventCod",
                    newRows(session(1), "EventCod", {{{"KeyLink", codeKey}, {"code", 4001}}}))
                  .code,
              0);
    ASSERT_EQ(
        write(session(1), "EventExt",
              newRows(session(1), "EventExt",
                      {{{"KeyLink", GenGuid32()}, {"EventCodKey", codeKey}, {"TemplateKey", templateKey}}}))
            .code,
        0);
    ASSERT_EQ(write(session(1), "Templates",
                    newRows(session(1), "Templates",
                            {{{"KeyLink", templateKey}, {"html", QString("<p>Заземление</p>")}}}))
                  .code,
              0);

    const CVar pnum = calculate(session(1), ViewerScripts::menuProbe());
    EXPECT_EQ(pnum.type(), CVarType::Int);
    EXPECT_EQ(pnum.toInt(), 2);
    const CVar geoSap = calculate(session(2), ViewerScripts::geoProbe());
    EXPECT_EQ(geoSap.type(), CVarType::Int);
    EXPECT_EQ(geoSap.toInt(), 0);
    // Code 4001 leads to its EventCod row, from there through EventExt to the template key, and so
    // to the html. No row has code 4002, so the last lookup comes back empty.
    const CVar html = calculate(session(1), ViewerScripts::templateLookup(4001));
    EXPECT_EQ(html.type(), CVarType::Str);
    EXPECT_EQ(html.toString(), "<p>Заземление</p>");
    EXPECT_EQ(calculate(session(1), ViewerScripts::templateLookup(4002)).type(), CVarType::Empty);
}

TEST_F(SharedSite, AHeldRequestKeepsItsWaiterUntilItArrives)
{
    site.transport(1).inject(1, CFaultyTransport::Fault::Held);
    TCliReply reply(&session(1));
    ASSERT_TRUE(session(1).SqlRequest("SELECT * FROM IdentifiedObject", reply.slot()));
    // A wait that runs out must not give up the request: the same reply object is waited on again
    // after the release and has to receive its answer.
    EXPECT_FALSE(reply.wait(0));
    EXPECT_EQ(site.transport(1).heldCount(), 1);
    site.transport(1).release();
    ASSERT_TRUE(reply.wait());
    EXPECT_EQ(reply.code(), 0);
}

} // namespace
