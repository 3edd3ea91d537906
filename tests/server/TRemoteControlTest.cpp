/*
 * Drives remote commands to breakers from the request to the receipt, using a server clock that
 * the tests move by hand. SetUp stores the devices and their measurements, publishes their
 * positions, grants ivan the right and subscribes both sessions. A command raises event 901 when
 * it starts and then ends with 903 when done, 902 when it failed or 904 when it timed out.
 * advance() brings those ends about without waiting, and TearDown takes the shift back.
 */
#include "TServerFixture.h"

#include "data/Keys.h"
#include "data/NuxTime.h"
#include "data/ServerText.h"
#include "data/protocol/EventCodes.h"
#include "server/TRemoteControl.h"
#include "server/TUserRights.h"
#include "support/TestRecords.h"

#include <QtEndian>

namespace {

using F = NURFieldType;

const NURField key{"KeyLink", F::Char, 32};

/// Three breakers under telecontrol, all closed: one that moves, one that refuses and one that never
/// answers, as the site's settings say; and a disconnector that takes no command. Ivan holds the right
/// to command; both sessions hear the course of a command and the positions.
class RemoteControl : public TServerFixture
{
protected:
    // The keys are built from the short names q1, q2 and q3, the same names by which the settings
    // below list the devices that refuse or stay silent.
    const QByteArray moving = siteKey("equipment", "q1");
    const QByteArray refusing = siteKey("equipment", "q2");
    const QByteArray silent = siteKey("equipment", "q3");

    void SetUp() override
    {
        TServerFixture::SetUp();
        write("IdentifiedObject", {key, {"ClassName", F::Memo}, {"name_", F::Memo}},
              {{moving, "Breaker", "Q1"},
               {refusing, "Breaker", "Q2"},
               {silent, "Breaker", "Q3"},
               {"qs", "Disconnector", "QS"}});
        const std::initializer_list<NURField> fields{key,
                                                     {"locId", F::Int32},
                                                     {"PowerSystemResourceKey", F::Char, 32},
                                                     {"measClass", F::Int32},
                                                     {"signalKind", F::Int32},
                                                     {"controllable", F::Bool},
                                                     {"inService", F::Bool}};
        // pos-1 to pos-3 may be commanded. pos-4 is not controllable, and pos-5 is controllable
        // but out of service, though it belongs to the same breaker as pos-1; each therefore gives
        // its own reason for refusal.
        write("Measurement", fields,
              {{"pos-1", 1, moving, 1, 1, true, true},
               {"pos-2", 2, refusing, 1, 1, true, true},
               {"pos-3", 3, silent, 1, 1, true, true},
               {"pos-4", 4, QByteArray("qs"), 1, 1, false, true},
               {"pos-5", 5, moving, 1, 1, true, false}});
        // A setting may list several names with a comma and a space between them. q0 matches no
        // device here, so q2 has to be found as the second entry.
        write("Settings", {key, {"SVALUE", F::Memo}},
              {{TRemoteControl::refusingSetting, "q0, q2"}, {TRemoteControl::silentSetting, "q3"}});
        // Each position starts as true, which the replies show as "value=1". Publishing comes
        // before the subscriptions, so position() finds no value until a command moves something.
        for (const int id : {1, 2, 3, 4, 5})
            server->publish({id, NURVar(true), 0, 1000, 1000});
        ASSERT_TRUE(server->grantRight("ivanov", TUserRights::remoteControl));
        for (TTestSession* session : {ivan.get(), olga.get()}) {
            ASSERT_EQ(session->send(subscribe(RequestKind::SubEvent, {901, 902, 903, 904})).code, ReplyOk);
            ASSERT_EQ(session->send(subscribe(RequestKind::SubParam, {1, 2, 3})).code, ReplyOk);
        }
    }

    // CTimeShift adds to the shift already made, so the negative sum undoes every advance() of the
    // test; without it the next test in the same process would start with a moved clock.
    void TearDown() override
    {
        CTimeShift(-m_shifted);
        TServerFixture::TearDown();
    }

    void write(const QByteArray& table, std::initializer_list<NURField> fields,
               const std::vector<std::vector<NURVar>>& rows)
    {
        const auto reply = ivan->send(sqlUpdate(table, recordsOf(fields, rows)));
        ASSERT_EQ(reply.code, ReplyOk) << fromServerText(reply.text).toStdString();
    }

    // Any move of the clock has to go through here, or m_shifted would miss it and TearDown would
    // take back too little.
    void advance(double seconds)
    {
        CTimeShift(seconds);
        m_shifted += seconds;
    }

    TReply test(TTestSession& session, int id)
    {
        return session.send(packet("REMOTE_CONTROL_TEST", QByteArray::number(id)));
    }
    TReply command(TTestSession& session, const QByteArray& payload)
    {
        return session.send(packet("RemoteControl", payload));
    }

    /// The codes of the command events among messages, in order.
    static std::vector<int> codes(const std::vector<TTestSession::Message>& messages)
    {
        // The filter matters because a session also hears of record changes: a test that writes
        // marks after SetUp gets events that say nothing of a command.
        std::vector<int> codes;
        for (const auto& m : messages)
            if (m.message.kind() == MessageKind::Event)
                if (const auto event = readEvent(m.message.rec);
                    event && event->code >= 901 && event->code <= 904)
                    codes.push_back(event->code);
        return codes;
    }
    static std::vector<int> codes(TTestSession& session) { return codes(session.messages()); }
    // Looks through the whole list of messages, so a code that came before the call counts too. A
    // test that needs a second event of the same kind has to compare codes().
    static bool heard(TTestSession& session, int code)
    {
        return session.waitFor([&](const auto& messages) {
            const auto all = codes(messages);
            return std::find(all.begin(), all.end(), code) != all.end();
        });
    }
    /// The last value of a measurement that the session was sent.
    static std::optional<bool> position(TTestSession& session, int id)
    {
        // Empty means that no value was sent, which differs from a sent false. So
        // EXPECT_FALSE(position(...)) checks that nothing arrived, while EXPECT_EQ(position(...),
        // false) checks that the open position did.
        std::optional<bool> last;
        for (const auto& m : session.messages())
            if (const auto value = readValue(m.message); value && value->id == id)
                last = value->value.toInt() != 0;
        return last;
    }

private:
    double m_shifted = 0;
};

TEST_F(RemoteControl, TheTestAllowsAControllableInServicePositionToAUserWithTheRight)
{
    const auto allowed = test(*ivan, 1);
    EXPECT_EQ(allowed.code, ReplyOk);
    EXPECT_EQ(allowed.text, "value=1");

    // An empty text means that only the code is checked. "1x" and "0" are malformed as ids,
    // whereas 99 is a proper id that no measurement has and gives ReplyNotFound.
    const struct {
        const char* what;
        TTestSession* session;
        QByteArray id;
        int code;
        QString text;
    } refused[] = {
        {"no right", olga.get(), "1", ReplyRefused, "Нет права на телеуправление"},
        {"not controllable", ivan.get(), "4", ReplyRefused, "Аппарат не управляется телемеханикой"},
        {"out of service", ivan.get(), "5", ReplyRefused, "Измерение выведено из работы"},
        {"unknown", ivan.get(), "99", ReplyNotFound, "Нет измерения 99"},
        {"not a number", ivan.get(), "1x", ReplyMalformed, {}},
        {"zero", ivan.get(), "0", ReplyMalformed, {}},
    };
    for (const auto& c : refused) {
        const auto reply = c.session->send(packet("REMOTE_CONTROL_TEST", c.id));
        EXPECT_EQ(reply.code, c.code) << c.what;
        if (!c.text.isEmpty()) {
            EXPECT_EQ(fromServerText(reply.text), c.text) << c.what;
        }
    }
}

TEST_F(RemoteControl, ACommandMovesThePositionForEverySessionAndEndsWithItsReceipt)
{
    // The payload is the measurement id, the wanted value and the user's password, separated by
    // semicolons. Here 0 opens a breaker that starts closed.
    ASSERT_EQ(command(*ivan, "1;0;секрет-1").code, ReplyOk);
    // The event arrives apart from the reply to the command, so it has to be awaited before the
    // last event is read.
    ASSERT_TRUE(heard(*olga, EventCode::controlStarted));
    const TEvent started = olga->events().back();
    EXPECT_EQ(started.caption, "id=1,val=0");
    EXPECT_EQ(started.obj, moving);
    EXPECT_EQ(started.user, ivanKey);

    // While it runs, the position may not be commanded again, and the test says what is under way.
    EXPECT_EQ(test(*ivan, 1).text, "tuvalue=\"false\"");
    EXPECT_EQ(command(*ivan, "1;0;секрет-1").code, ReplyRefused);
    // Starting a command moves nothing yet: olga has been sent no value at all.
    EXPECT_FALSE(position(*olga, 1));

    // The breaker counts as moved once its travel time has passed on the shifted clock.
    advance(TRemoteControl::travelSeconds);
    ASSERT_TRUE(heard(*olga, EventCode::controlDone));
    ASSERT_TRUE(heard(*ivan, EventCode::controlDone));
    EXPECT_EQ(position(*olga, 1), false);
    // One start and one end: the command refused in between raised no event of its own.
    EXPECT_EQ(codes(*ivan), (std::vector<int>{901, 903}));
    EXPECT_EQ(test(*ivan, 1).text, "value=0");
    // The position is reached: the same command again has nothing to do.
    EXPECT_EQ(fromServerText(command(*ivan, "1;0;секрет-1").text), "Коммутационный аппарат уже отключён");
}

TEST_F(RemoteControl, ACommandThatFailsTheChecksChangesNothingAndSaysWhy)
{
    write("MarkType", {key, {"caption", F::Memo}, {"offTU", F::Bool}},
          {{"earth", "Заземлено", true}, {"info", "Инфо", false}});
    // Three marks, of which one blocks. m1 is of a type with offTU set and is still in place on
    // the refusing breaker; m2 is of the same type but was removed at 500; m3 is in place but its
    // type does not block.
    write("Mark", {key, {"MarkType", F::Char, 32}, {"Equip", F::Char, 32}, {"TimeDestroy", F::Double}},
          {{"m1", QByteArray("earth"), refusing, 0.0},
           {"m2", QByteArray("earth"), silent, 500.0},
           {"m3", QByteArray("info"), moving, 0.0}});
    // A password must be the session user's own: the one that olga's case gives as right is wrong
    // for ivan. olga is refused for the missing right even with it. A value of 2 and a missing
    // password part are malformed, while an empty password is simply wrong.
    const struct {
        const char* what;
        TTestSession* session;
        QByteArray payload;
        int code;
        QString text;
    } cases[] = {
        {"wrong password", ivan.get(), "1;0;секрет-2", ReplyRefused, "Неверный пароль"},
        {"empty password", ivan.get(), "1;0;", ReplyRefused, "Неверный пароль"},
        {"another's password", ivan.get(), "1;0;secret-2", ReplyRefused, "Неверный пароль"},
        {"no right, right password", olga.get(), "1;0;secret-2", ReplyRefused, "Нет права на телеуправление"},
        {"blocked by a mark", ivan.get(), "2;0;секрет-1", ReplyRefused, "Телеуправление запрещено плакатом"},
        {"not controllable", ivan.get(), "4;0;секрет-1", ReplyRefused,
         "Аппарат не управляется телемеханикой"},
        {"no value", ivan.get(), "1;2;секрет-1", ReplyMalformed, {}},
        {"no password part", ivan.get(), "1;0", ReplyMalformed, {}},
        {"nothing", ivan.get(), "", ReplyMalformed, {}},
    };
    for (const auto& c : cases) {
        const auto reply = c.session->send(packet("RemoteControl", c.payload));
        EXPECT_EQ(reply.code, c.code) << c.what;
        if (!c.text.isEmpty()) {
            EXPECT_EQ(fromServerText(reply.text), c.text) << c.what;
        }
    }
    // A removed mark and one that blocks nothing leave the command free.
    EXPECT_EQ(test(*ivan, 3).code, ReplyOk);
    EXPECT_EQ(test(*ivan, 1).code, ReplyOk);
    // After all the refusals no command has started and no position was sent, which also holds for
    // the commands that failed on their password.
    EXPECT_TRUE(codes(*olga).empty());
    EXPECT_FALSE(position(*olga, 1));
}

TEST_F(RemoteControl, ARefusingDeviceFailsAndASilentOneTimesOutWithThePositionKept)
{
    // Both commands run at the same time, each on its own device, so one's end must not end the
    // other.
    ASSERT_EQ(command(*ivan, "2;0;секрет-1").code, ReplyOk);
    ASSERT_EQ(command(*ivan, "3;0;секрет-1").code, ReplyOk);
    advance(TRemoteControl::travelSeconds);
    ASSERT_TRUE(heard(*olga, EventCode::controlFailed));
    EXPECT_EQ(olga->events().back().caption, "id=2,val=0");
    // The silent one is still under way until its time is up.
    EXPECT_EQ(test(*ivan, 3).text, "tuvalue=\"false\"");
    // The clock already stands at the travel time, so the difference brings it to exactly
    // timeoutSeconds after the start.
    advance(TRemoteControl::timeoutSeconds - TRemoteControl::travelSeconds);
    ASSERT_TRUE(heard(*olga, EventCode::controlTimedOut));
    EXPECT_EQ(olga->events().back().caption, "id=3,val=0");
    // Two starts, then the refusal, then the timeout, with nothing raised twice.
    EXPECT_EQ(codes(*olga), (std::vector<int>{901, 901, 902, 904}));
    EXPECT_FALSE(position(*olga, 2));
    EXPECT_FALSE(position(*olga, 3));
    // The command is over, so the test shows the old position again in place of the one under way.
    EXPECT_EQ(test(*ivan, 3).text, "value=1");
}

} // namespace
