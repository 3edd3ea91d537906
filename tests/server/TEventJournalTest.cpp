/*
 * Sends events through two sessions and checks who receives them, who is told of an
 * acknowledgement, and which alarms stay listed. Messages arrive apart from replies, so the tests
 * wait for an expected count before they read any. Where nothing more may come, they first get the
 * reply to a later request and then compare the count.
 */
#include "TServerFixture.h"

#include "data/ServerText.h"

namespace {

using Events = TServerFixture;

// One session can hold several subscriptions and gets a message for each, so acknowledgements are
// counted per subscriber number.
int kwitCount(const std::vector<TTestSession::Message>& messages, int subscriber)
{
    return int(std::count_if(messages.begin(), messages.end(), [&](const auto& m) {
        return m.subscriber == subscriber && m.message.kind() == MessageKind::Kwit;
    }));
}

} // namespace

TEST_F(Events, ReachOnlyTheModulesThatSubscribeToTheirCode)
{
    ASSERT_EQ(ivan->send(subscribe(RequestKind::SubEvent, {5101, 5102}, 1)).code, ReplyOk);
    ASSERT_EQ(olga->send(subscribe(RequestKind::SubEvent, {5102}, 2)).code, ReplyOk);
    // Nothing here sends code 625, so the one message olga gets must carry subscriber 2 and not 3.
    ASSERT_EQ(olga->send(subscribe(RequestKind::SubEvent, {625}, 3)).code, ReplyOk);
    const auto replies = ivan->send({eventNew(5101, "mark-1", "set"), eventNew(5102, "mark-1", "removed")});
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].code, ReplyOk);
    ASSERT_TRUE(ivan->waitFor([](const auto& m) { return m.size() == 2; }));
    ASSERT_TRUE(olga->waitFor([](const auto& m) { return m.size() == 1; }));
    // An empty list of codes ends what subscriber 1 listened to: mark-2 does not reach ivan, whose
    // count stays at 2.
    ASSERT_EQ(ivan->send(subscribe(RequestKind::SubEvent, {}, 1)).code, ReplyOk);
    ASSERT_EQ(ivan->send(eventNew(5101, "mark-2", "set")).code, ReplyOk);
    // Used as a barrier: once this reply is here, a message sent to olga earlier would be here
    // too.
    ASSERT_EQ(olga->send(packet("Alarms")).code, ReplyOk);

    const auto olgaMessages = olga->messages();
    ASSERT_EQ(olgaMessages.size(), 1u);
    EXPECT_EQ(olgaMessages[0].subscriber, 2);
    const auto event = readEvent(olgaMessages[0].message.rec);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->code, 5102);
    EXPECT_EQ(event->obj, "mark-1");
    EXPECT_EQ(event->user, ivanKey);
    EXPECT_FALSE(event->kwit);
    EXPECT_GT(event->dt, 1.7e9); // the server's time, in seconds
    EXPECT_EQ(ivan->messages().size(), 2u);
    const auto ivanEvents = ivan->events();
    EXPECT_NE(ivanEvents[0].keyLink, ivanEvents[1].keyLink);
    EXPECT_EQ(ivanEvents[0].keyLink.size(), 32);

    EXPECT_EQ(ivan->send({RequestKind::EventNew, {}, "damaged"}).code, ReplyMalformed);
}

TEST_F(Events, AlarmsAndTheirAcknowledgementReachEveryone)
{
    for (auto* session : {ivan.get(), olga.get()})
        ASSERT_EQ(session->send(subscribe(RequestKind::SubEvent, {201, 202}, 1)).code, ReplyOk);
    // A module that takes no alarms still hears of their acknowledgement.
    ASSERT_EQ(olga->send(subscribe(RequestKind::SubEvent, {}, 2)).code, ReplyOk);

    ASSERT_EQ(ivan->send(eventNew(201, "breaker-1", toServerText("id=12,Отключен"))).code, ReplyOk);
    // The same alarm is sent twice on purpose. The two are not merged, so acknowledging one must
    // leave the other listed.
    ASSERT_EQ(ivan->send(eventNew(201, "breaker-1", toServerText("id=12,Отключен"))).code, ReplyOk);
    for (auto* session : {ivan.get(), olga.get()})
        ASSERT_TRUE(session->waitFor([](const auto& m) { return m.size() == 2; }));
    const auto alarm = olga->events()[0];
    EXPECT_TRUE(alarm.kwit);
    EXPECT_EQ(alarm.caption, toServerText("id=12,Отключен"));

    const auto listed = replyTable(olga->send(packet("Alarms")));
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed.fieldCount(), int(EventFields.size()));

    // The key alone is not enough: the right key with code 202 finds nothing, because the alarm
    // was raised as 201.
    EXPECT_EQ(olga->send(kwitEvent(alarm.keyLink, 202)).code, ReplyNotFound);
    EXPECT_EQ(olga->send(kwitEvent("no-such-event", 201)).code, ReplyNotFound);
    EXPECT_EQ(olga->send({RequestKind::KwitEvent, {}, "damaged"}).code, ReplyMalformed);
    ASSERT_EQ(olga->send(kwitEvent(alarm.keyLink, 201)).code, ReplyOk);
    // Every module that has spoken hears of it: here the ones that subscribe and the ones that asked.
    for (const int subscriber : {0, 1})
        ASSERT_TRUE(ivan->waitFor([&](const auto& m) { return kwitCount(m, subscriber) == 1; }));
    // No subscription uses number 0; it stands for the requests sent without a subscriber, such as
    // the one for "Alarms".
    for (const int subscriber : {0, 1, 2})
        ASSERT_TRUE(olga->waitFor([&](const auto& m) { return kwitCount(m, subscriber) == 1; }));
    const auto kwit = ivan->messages().back();
    EXPECT_EQ(readKwit(kwit.message), alarm.keyLink);

    // A repeat changes nothing.
    ASSERT_EQ(ivan->send(kwitEvent(alarm.keyLink, 201)).code, ReplyOk);
    EXPECT_EQ(kwitCount(ivan->messages(), 1), 1);
    const auto left = replyTable(ivan->send(packet("Alarms")));
    ASSERT_EQ(left.size(), 1);
    NURVar key;
    left.GetVal(left.at(0), 0, key);
    EXPECT_EQ(key.toBytes(), olga->events()[1].keyLink);

    reopen();
    // The list has to come back from what was stored, still without the acknowledged alarm.
    EXPECT_EQ(replyTable(ivan->send(packet("Alarms"))).size(), 1);
    // ivan's repeat did not replace olga as the user who acknowledged.
    EXPECT_EQ(countOf(*ivan, QByteArray("SELECT count(*) FROM Events WHERE kwituser = '") + olgaKey + "'"),
              1);
}
