/*
 * Checks that an object is renamed only by a user who holds the right for it. The fixture adds one
 * object as ivan, grants the right to olga and subscribes her to events, so the tests can set a
 * session without the right against one with it. Renames go in as a row update or as a
 * RenameObject request, and the name is then read back through SQL, so a refusal is judged by the
 * stored name as well as by the reply code.
 */
#include "TServerFixture.h"

#include "data/Packing.h"
#include "data/ServerText.h"
#include "data/protocol/EventCodes.h"

namespace {

using F = NURFieldType;

// Serves both the insert and the rename: the key is fixed, and the flags, New or Changed, tell the
// update which of the two it is.
CNUArray names(NURFlags flags, const QString& name)
{
    CNUArray rows{{"KeyLink", F::Char, 32}, {"name_", F::Memo}};
    NURData* rec = rows.RecNew();
    rows.SetVal(rec, "KeyLink", NURVar("breaker"));
    rows.SetValF(rec, "name_", NURVar(name));
    NURSetFlags(rec, flags);
    rows.RecPost(rec);
    return rows;
}

// A null string stands for a missing row, so a comparison with an expected name fails instead of
// reading from an empty table.
QString nameOf(TTestSession& session)
{
    const auto table =
        replyTable(session.send(sqlRequest("SELECT name_ FROM IdentifiedObject WHERE KeyLink = 'breaker'")));
    return table.isEmpty() ? QString() : (*table.at(0))[0].toString();
}

class Rights : public TServerFixture
{
protected:
    void SetUp() override
    {
        TServerFixture::SetUp();
        ASSERT_EQ(ivan->send(sqlUpdate("IdentifiedObject", names(NURFlags::New, "В-110"))).code, ReplyOk)
            << "anyone may add an object";
        ASSERT_TRUE(server->grantRight("olga", "Resolution"));
        // The announcements counted in the first test reach olga through this subscription; ivan
        // has none until a test makes one.
        ASSERT_EQ(olga->send(subscribe(RequestKind::SubEvent, {201})).code, ReplyOk);
    }
};

TEST_F(Rights, OnlyAUserWithTheRightRenamesAndARefusalChangesNothing)
{
    const TReply refused = ivan->send(sqlUpdate("IdentifiedObject", names(NURFlags::Changed, "В-110 новый")));
    EXPECT_EQ(refused.code, ReplyRefused);
    EXPECT_EQ(fromServerText(refused.text), "Нет права переименовать объект breaker");
    EXPECT_EQ(nameOf(*ivan), "В-110");

    EXPECT_EQ(olga->send(sqlUpdate("IdentifiedObject", names(NURFlags::Changed, "В-110 новый"))).code,
              ReplyOk);
    EXPECT_EQ(nameOf(*ivan), "В-110 новый");
    // Both attempts carried the same row, so a count of two would mean that the refused one was
    // announced as well.
    const auto events = olga->events();
    ASSERT_EQ(std::count_if(events.begin(), events.end(),
                            [](const TEvent& e) { return e.code == EventCode::rowUpdated; }),
              1)
        << "only the write that was made is announced";
}

TEST_F(Rights, ASessionLearnsItsOwnRightForAnObjectThatExists)
{
    // The payload is user;right;object. An empty user means the session's own, so
    // ";Resolution;breaker" gives olga "1" and ivan "0". Naming another user is refused, and two
    // fields instead of three are malformed.
    const struct {
        bool byOlga;
        const char* payload;
        int code;
        const char* answer;
    } cases[] = {
        {true, ";Resolution;breaker", ReplyOk, "1"},
        {true, "olga;Resolution;breaker", ReplyOk, "1"},
        {true, ";Resolution;nothing", ReplyOk, "0"},
        {true, ";Другое;breaker", ReplyOk, "0"},
        {true, ";Resolution;", ReplyOk, "1"}, // a right held for no object in particular
        {false, ";Resolution;", ReplyOk, "0"},
        {false, ";Resolution;breaker", ReplyOk, "0"},
        {false, "olga;Resolution;breaker", ReplyRefused, ""},
        {false, "Resolution;breaker", ReplyMalformed, ""},
    };
    for (const auto& c : cases) {
        TTestSession& session = c.byOlga ? *olga : *ivan;
        const TReply reply = session.send(packet("Permission", toServerText(QString::fromUtf8(c.payload))));
        EXPECT_EQ(reply.code, c.code) << c.payload;
        if (c.code == ReplyOk) {
            EXPECT_EQ(reply.payload, c.answer) << c.payload;
        }
    }
}

TEST_F(Rights, TheRenameRequestRenamesForEverySessionOnlyWithTheRight)
{
    const QByteArray renamed = "breaker;" + toServerText("В-110 новый");
    const TReply refused = ivan->send(packet("RenameObject", renamed));
    EXPECT_EQ(refused.code, ReplyRefused);
    EXPECT_EQ(nameOf(*ivan), "В-110");

    // ivan subscribes after his own refused attempt, so the update awaited below can only come
    // from olga's rename.
    ASSERT_EQ(ivan->send(subscribe(RequestKind::SubEvent, {201})).code, ReplyOk);
    EXPECT_EQ(olga->send(packet("RenameObject", renamed)).code, ReplyOk);
    EXPECT_EQ(nameOf(*ivan), "В-110 новый");
    EXPECT_TRUE(ivan->waitFor([](const std::vector<TTestSession::Message>& messages) {
        for (const auto& m : messages)
            if (const auto event = readEvent(m.message.rec); event && event->code == EventCode::rowUpdated)
                return event->obj == "breaker";
        return false;
    })) << "another session hears of the new name";

    // No separator, no name, no key, an unknown key: olga holds the right, so these fail for their
    // content and not for her permissions.
    for (const char* bad : {"breaker", "breaker;", ";В-1", "nothing;В-1"})
        EXPECT_NE(olga->send(packet("RenameObject", toServerText(QString::fromUtf8(bad)))).code, ReplyOk)
            << bad;
    EXPECT_EQ(nameOf(*ivan), "В-110 новый");
}

TEST_F(Rights, AreKeptWithTheSite)
{
    EXPECT_FALSE(server->grantRight("nobody", "Resolution"));
    reopen();
    EXPECT_EQ(olga->send(packet("Permission", ";Resolution;breaker")).payload, "1");
}

} // namespace
