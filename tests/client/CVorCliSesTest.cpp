/*
 * These tests pin down how a session pairs requests with replies, using a transport that answers
 * from a table and can hold its answers back or be lost. A request fills the caller's reply slot,
 * the caller waits on that slot, and the reply is then freed. Requests made between the begin and
 * end of a block go out together, and each thread has a block of its own. Several tests start a
 * second thread, since the GUI and the tools share one session.
 */
#include "TTableTransport.h"

#include "client/CVorCliSes.h"
#include "data/Packing.h"

#include <gtest/gtest.h>

#include <future>

namespace {

struct Session : testing::Test {
    Session()
    {
        auto table = std::make_unique<TTableTransport>();
        // The session takes over the transport, so this plain pointer is valid only while the
        // session lives.
        transport = table.get();
        transport->answer(RequestKind::Packet, "EquiState", {ReplyOk, {}, "rows"});
        transport->answer(RequestKind::Packet, "MeasAlarm", {ReplyRefused, "нет прав", {}});
        transport->answer(RequestKind::MeasRead, {}, {ReplyOk, {}, "42 bytes"});
        transport->answer(RequestKind::KwitEvent, {}, {});
        session = std::make_unique<CVorCliSes>(std::move(table));
    }

    TTableTransport* transport;
    std::unique_ptr<CVorCliSes> session;
};

TEST_F(Session, AReplyCarriesCodeTextAndPayload)
{
    struct Case {
        const char* name;
        int code;
        QByteArray text;
        QByteArray payload;
    };
    const Case cases[] = {
        {"EquiState", ReplyOk, {}, "rows"},
        {"MeasAlarm", ReplyRefused, "нет прав", {}},
        {"NoSuchPacket", ReplyUnknown, "unknown", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NUXCliParam* reply = nullptr;
        ASSERT_TRUE(session->PacketExec(c.name, "k1,k2", 5, &reply));
        ASSERT_NE(reply, nullptr);
        // -1 waits without a time limit; 0, used further down, only asks whether the reply is
        // already there.
        ASSERT_TRUE(session->WaitResult(&reply, -1));
        EXPECT_EQ(reply->kind(), MessageKind::Reply);
        EXPECT_EQ(reply->rec[CVorCliSes::ReplyCode].toInt(), c.code);
        EXPECT_EQ(reply->rec[CVorCliSes::ReplyText].toBytes(), c.text);
        EXPECT_EQ(reply->rec[CVorCliSes::ReplyPayload].toBytes(), c.payload);
        session->PrmFree(reply);
        // Freeing also clears the caller's pointer, so a stale one cannot be waited on by mistake.
        EXPECT_EQ(reply, nullptr);
    }
    EXPECT_EQ(transport->received().back().requests.at(0).payload, "k1,k2");
}

TEST_F(Session, AMeasurementReadHoldsOnlyTheBytes)
{
    TCliReply reply(session.get());
    ASSERT_TRUE(session->MeasRead("\x0b", 1, reply.slot()));
    ASSERT_TRUE(reply.wait());
    // Unlike other replies, this one has no code or text: field 0 holds the bytes. The payload
    // helper has to cope with both layouts.
    EXPECT_EQ(reply.get()->type->fields.size(), 1u);
    EXPECT_EQ(reply.get()->rec[0].toBytes(), "42 bytes");
    EXPECT_EQ(reply.payload(), "42 bytes");
}

TEST_F(Session, TheGuiThreadAndAToolThreadWaitAtOnce)
{
    // Neither reply comes before both requests are in, so each wait must hold without the other's help.
    transport->holdUntil(2);
    auto tool = std::async(std::launch::async, [this] {
        TCliReply reply(session.get());
        session->PacketExec("EquiState", nullptr, 0, reply.slot());
        return reply.wait() ? reply.payload() : QByteArray("failed");
    });
    TCliReply reply(session.get());
    ASSERT_TRUE(session->PacketExec("EquiState", nullptr, 0, reply.slot()));
    ASSERT_TRUE(reply.wait());
    EXPECT_EQ(reply.payload(), "rows");
    EXPECT_EQ(tool.get(), "rows");
}

TEST_F(Session, ALostTransportEndsEveryWaitAndSendsNothingMore)
{
    // With -1 no answer is given at all, so only the loss of the transport can end the waits
    // below.
    transport->holdUntil(-1);
    auto tool = std::async(std::launch::async, [this] {
        TCliReply reply(session.get());
        session->PacketExec("EquiState", nullptr, 0, reply.slot());
        return reply.wait();
    });
    TCliReply reply(session.get());
    ASSERT_TRUE(session->PacketExec("EquiState", nullptr, 0, reply.slot()));
    // Lost only once the tool's request is out, so that both are waiting.
    while (transport->received().size() < 2)
        std::this_thread::yield();
    transport->lose();
    EXPECT_FALSE(reply.wait());
    EXPECT_FALSE(tool.get());

    TCliReply later(session.get());
    EXPECT_FALSE(session->PacketExec("EquiState", nullptr, 0, later.slot()));
    // A request that fails to go out leaves the slot empty, so there is nothing to free and a wait
    // on it fails at once.
    EXPECT_EQ(later.get(), nullptr);
    EXPECT_FALSE(session->KwitEvent("key", 201));
    EXPECT_EQ(session->BlockBeg(), -1);
    EXPECT_FALSE(session->isConnected());
    // Still the two requests from before the loss: none of the later calls reached the transport.
    EXPECT_EQ(transport->received().size(), 2u);
}

TEST_F(Session, ARequestThatCannotBeSentLeavesNoReply)
{
    transport->lose();
    TCliReply reply(session.get());
    EXPECT_FALSE(session->PacketExec("EquiState", nullptr, 0, reply.slot()));
    EXPECT_EQ(reply.get(), nullptr);
    EXPECT_FALSE(reply.wait());
}

TEST_F(Session, OneWaitOnABlockCompletesEveryReplyInside)
{
    transport->holdUntil(-1);
    ASSERT_EQ(session->BlockBeg(), 0);
    // Blocks do not nest. The second begin is refused, and the first block stays open and usable.
    EXPECT_EQ(session->BlockBeg(), -1);
    TCliReply first(session.get()), second(session.get()), block(session.get());
    ASSERT_TRUE(session->PacketExec("EquiState", nullptr, 0, first.slot()));
    ASSERT_TRUE(session->KwitEvent("0123456789abcdef0123456789abcdef", 201));
    ASSERT_TRUE(session->PacketExec("MeasAlarm", nullptr, 0, second.slot()));
    // Nothing has gone out yet, so waiting for it would be waiting in vain.
    EXPECT_FALSE(first.wait());
    EXPECT_TRUE(transport->received().empty());

    ASSERT_TRUE(session->BlockEnd(true, block.slot()));
    // The three requests leave as one unit and in one call, including the acknowledgement, which
    // has no slot.
    ASSERT_EQ(transport->received().size(), 1u);
    EXPECT_EQ(transport->received()[0].requests.size(), 3u);
    transport->holdUntil(0);

    ASSERT_TRUE(block.wait());
    // No time is allowed here: the inner replies must have been filled by the time the block's own
    // reply is.
    EXPECT_TRUE(first.wait(0));
    EXPECT_TRUE(second.wait(0));
    EXPECT_EQ(first.payload(), "rows");
    EXPECT_EQ(second.code(), ReplyRefused);
    // The block answers with its first failure, so that a refusal is never hidden by a later success.
    EXPECT_EQ(block.code(), ReplyRefused);
    EXPECT_EQ(block.text(), "нет прав");
}

TEST_F(Session, ADroppedBlockSendsNothing)
{
    ASSERT_EQ(session->BlockBeg(), 0);
    TCliReply reply(session.get());
    session->PacketExec("EquiState", nullptr, 0, reply.slot());
    // Ending with false discards the requests and reports false, and the reply inside can then
    // never be answered.
    EXPECT_FALSE(session->BlockEnd(false, nullptr));
    EXPECT_FALSE(reply.wait());
    EXPECT_TRUE(transport->received().empty());
}

TEST_F(Session, AReplyFreedInsideABlockIsNoLongerFilled)
{
    // The freed reply must be forgotten on both ways out of a block. If the session kept its
    // address, sending or dropping would write into memory that is no longer its own.
    for (const bool send : {true, false}) {
        ASSERT_EQ(session->BlockBeg(), 0);
        NUXCliParam* freed = nullptr;
        session->PacketExec("EquiState", nullptr, 0, &freed);
        session->PrmFree(freed);
        TCliReply block(session.get());
        EXPECT_EQ(session->BlockEnd(send, block.slot()), send);
        EXPECT_EQ(block.wait(), send);
    }
}

TEST_F(Session, AReplyGivenUpNeverReachesALaterRequest)
{
    transport->holdUntil(-1);
    NUXCliParam* given = nullptr;
    ASSERT_TRUE(session->PacketExec("EquiState", nullptr, 0, &given));
    const NUXCliParam* const address = given;
    // Given up while its answer is still outstanding. That answer will come later, and it must not
    // be matched by address alone.
    session->PrmFree(given);
    // The next reply of the session takes the freed place, as a tool's next request would.
    ASSERT_EQ(session->BlockBeg(), 0);
    TCliReply later(session.get());
    ASSERT_TRUE(session->PacketExec("MeasAlarm", nullptr, 0, later.slot()));
    // The test means something only if the new reply has the same address as the freed one, which
    // the allocator does not promise.
    if (later.get() != address)
        GTEST_SKIP() << "the allocator gave the later reply another place";

    transport->holdUntil(0);
    // A request of another thread is answered after the given-up one.
    auto other = std::async(std::launch::async, [this] {
        TCliReply reply(session.get());
        return session->PacketExec("EquiState", nullptr, 0, reply.slot()) && reply.wait();
    });
    // Once this later request has its answer, the answer to the abandoned one has been dealt with
    // too, so a mix-up would already show in the reply checked next.
    ASSERT_TRUE(other.get());
    EXPECT_FALSE(session->WaitResult(later.slot(), 0)) << "still in its block, so unanswered";
    EXPECT_TRUE(later.payload().isEmpty());
    EXPECT_FALSE(session->BlockEnd(false, nullptr));
}

TEST_F(Session, BlocksOfTwoThreadsStayApart)
{
    ASSERT_EQ(session->BlockBeg(), 0);
    session->KwitEvent("gui", 201);
    // The get() waits for the thread to finish. Its request goes out at once, although the first
    // thread has a block open.
    std::async(std::launch::async, [this] { session->KwitEvent("tool", 202); }).get();
    ASSERT_EQ(transport->received().size(), 1u);
    session->BlockEnd(true, nullptr);
    ASSERT_EQ(transport->received().size(), 2u);
    // The block holds only the request of its own thread; the other thread's did not slip into it.
    EXPECT_EQ(transport->received()[1].requests.size(), 1u);
}

} // namespace
