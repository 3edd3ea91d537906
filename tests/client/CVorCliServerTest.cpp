/*
 * Here the client runs against a real server object, so a request passes through session,
 * transport and server and comes back as a reply or a message. Replies are waited for directly,
 * while messages reach a module only when the event loop runs. Requests without a reply of their
 * own are followed by a round trip where a later step depends on them. One test puts a recording
 * transport between session and server to see what a module sends as it is destroyed.
 */
#include "TServerFixture.h"

#include "client/CVorCliAbo.h"
#include "client/CVorCliSes.h"
#include "client/CVorToolRecByKeyLink.h"
#include "data/Files.h"
#include "data/Packing.h"
#include "data/protocol/EventCodes.h"

#include <QFileInfo>
#include <QTest>
#include <QtEndian>

#include <mutex>

namespace {

struct OverServer : ServerFixture {
    /// Requests are answered in order, so once this one is, every earlier one has been carried out.
    void roundTrip()
    {
        TCliReply reply(&ses());
        ASSERT_TRUE(ses().PacketExec("Alarms", nullptr, 0, reply.slot()));
        ASSERT_TRUE(reply.wait());
    }
};

TEST_F(OverServer, AnAlarmIsRaisedListedAndAcknowledged)
{
    const int codes[] = {EventCode::alarmHigh};
    // The subscription goes out before the event, as the module is told only of events that come
    // after it.
    ASSERT_TRUE(module->abo()->SubEvent(codes, 1));
    ASSERT_TRUE(ses().EventNew(0.0, 0.0, EventCode::alarmHigh, "0123456789abcdef0123456789abcdef",
                               "id=12,Превышение", "", nullptr, 0, ""));
    ASSERT_TRUE(QTest::qWaitFor([&] { return module->messageKinds.contains(int(MessageKind::Event)); }));

    const auto alarms = module->GetAlarmsList(0.0);
    ASSERT_NE(alarms, nullptr);
    ASSERT_EQ(alarms->size(), 1);
    const QByteArray eventKey = (*alarms->at(0))[EventField::KeyLink].toBytes();
    // The event was sent without naming a user; the server filled in the one who is logged in.
    EXPECT_EQ((*alarms->at(0))[EventField::User].toBytes(), userKey);

    // An acknowledgement has no reply slot, so it is put into a block whose single reply tells
    // whether it was carried out.
    ASSERT_EQ(ses().BlockBeg(), 0);
    ASSERT_TRUE(ses().KwitEvent(eventKey, EventCode::alarmHigh));
    TCliReply block(&ses());
    ASSERT_TRUE(ses().BlockEnd(true, block.slot()));
    ASSERT_TRUE(block.wait());
    EXPECT_EQ(block.code(), ReplyOk) << block.text().toStdString();

    ASSERT_TRUE(QTest::qWaitFor([&] { return module->messageKinds.contains(int(MessageKind::Kwit)); }));
    const auto after = module->GetAlarmsList(0.0);
    // The list must exist and be empty. Null would mean that the request failed, not that no alarm
    // is left.
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->isEmpty());
}

TEST_F(OverServer, ValuesReachOnlyTheModulesThatSubscribe)
{
    TRecordingModule other(app.get());
    const int ids[] = {12};
    ASSERT_TRUE(module->abo()->SubParam(ids, 1));
    // SubParam returns once the request is sent, not once it is carried out. A value published
    // before that could pass the module by.
    roundTrip();
    TMeasValue value;
    value.id = 12;
    value.value = 5.5;
    value.time = 1767000000.0;
    server->publish(value);
    // Nobody subscribed to 13, so this second value must not arrive.
    value.id = 13;
    server->publish(value);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !module->messageKinds.isEmpty(); }));
    // Gives a stray message time to come in and be delivered, so that the exact list below means
    // something.
    roundTrip();
    QCoreApplication::processEvents();
    EXPECT_EQ(module->messageKinds, QList<int>({int(MessageKind::DoubleValue)}));
    EXPECT_TRUE(other.messageKinds.isEmpty());
}

/// The subscriptions among the requests that a transport passed on, kept apart from the transport, which
/// belongs to the session.
class TSubscriptionLog
{
public:
    void add(const TRequest& request)
    {
        // Sending and reading may happen on different threads; the lock covers both, and readers
        // get a copy instead of a reference into the list.
        const std::lock_guard lock(m_mutex);
        m_subscriptions.push_back(request);
    }
    std::vector<TRequest> subscriptions() const
    {
        const std::lock_guard lock(m_mutex);
        return m_subscriptions;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<TRequest> m_subscriptions;
};

/// Passes every request on to the server and writes the subscriptions among them into a log.
class CWatchedTransport : public CVorTransport
{
public:
    CWatchedTransport(std::unique_ptr<CVorTransport> inner, TSubscriptionLog& log)
        : m_inner(std::move(inner)), m_log(log)
    {}

    // The listener is handed to the inner transport, so replies and messages go straight to it and
    // only sending passes through here.
    void setListener(Listener* listener) override { m_inner->setListener(listener); }
    bool send(TRequestBlock block) override
    {
        // Has to run before the block is moved on, which leaves nothing to look through.
        for (const TRequest& request : block.requests)
            if (request.kind == RequestKind::SubEvent || request.kind == RequestKind::SubParam)
                m_log.add(request);
        return m_inner->send(std::move(block));
    }

private:
    std::unique_ptr<CVorTransport> m_inner;
    TSubscriptionLog& m_log;
};

TEST_F(OverServer, AModuleThatGoesCancelsWhatItSubscribedTo)
{
    auto inner = server->connect("ivanov");
    ASSERT_TRUE(inner);
    // Declared before the application, and so destroyed after it: the transport keeps a reference
    // and may still write while the application goes down.
    TSubscriptionLog log;
    TRecordingApp watchedApp(root.path(), CStringParams("KeyLink=" + userKey, u','),
                             std::make_unique<QSettings>(root.filePath("watched.ini"), QSettings::IniFormat),
                             std::make_unique<CWatchedTransport>(std::move(*inner), log));
    auto listening = std::make_unique<TRecordingModule>(&watchedApp);
    auto silent = std::make_unique<TRecordingModule>(&watchedApp);
    // Kept now, because the module is gone by the time its requests are checked.
    const int subscriber = listening->abo()->subscriber();
    const int ids[] = {12, 13};
    const int codes[] = {EventCode::alarmHigh};
    ASSERT_TRUE(listening->abo()->SubParam(ids, 2));
    ASSERT_TRUE(listening->abo()->SubEvent(codes, 1));
    const size_t before = log.subscriptions().size();
    listening.reset();

    const auto sent = log.subscriptions();
    // One cancellation for the values and one for the events, each with an empty payload. Their
    // order is left open; the check below only asks that the kinds differ.
    ASSERT_EQ(sent.size(), before + 2);
    for (size_t i = before; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].subscriber, subscriber);
        EXPECT_TRUE(sent[i].payload.isEmpty());
    }
    EXPECT_NE(sent[before].kind, sent[before + 1].kind);
    // A module that never subscribed has nothing to cancel.
    silent.reset();
    EXPECT_EQ(log.subscriptions().size(), sent.size());
}

TEST_F(OverServer, AWrittenRowIsReadBackAndAnnouncedToTheWriterToo)
{
    const int codes[] = {EventCode::schemeChanged};
    ASSERT_TRUE(module->abo()->SubEvent(codes, 1));
    const QByteArray markKey = "0123456789abcdef0123456789abcdef";
    {
        CNUArray marks{{"KeyLink", NURFieldType::Char, 32}, {"Text_", NURFieldType::Memo}};
        NURData* mark = marks.RecNew();
        marks.SetValF(mark, "KeyLink", NURVar(markKey));
        marks.SetValF(mark, "Text_", NURVar(QStringLiteral("Не включать")));
        NURSetFlags(mark, NURFlags::New);
        marks.RecPost(mark);
        TCliReply written(&ses());
        // The reply is waited for only after the array has been emptied, which proves that the
        // request holds its own copy of the row.
        ASSERT_TRUE(ses().SqlUpdate("Mark", marks.handle, true, written.slot()));
        // The records are packed as they are sent, so the array may go before the reply comes.
        marks = CNUArray();
        ASSERT_TRUE(written.wait());
        ASSERT_EQ(written.code(), ReplyOk) << written.text().toStdString();
    }
    TCliReply read(&ses());
    ASSERT_TRUE(ses().SqlRequest("SELECT * FROM Mark", read.slot()));
    ASSERT_TRUE(read.wait());
    ASSERT_EQ(read.code(), ReplyOk) << read.text().toStdString();
    CNUArray rows;
    // The array starts without any fields and is still read by name below, so the packed form
    // carries the field list as well as the rows.
    ASSERT_EQ(NUXArrayUnPack(rows.handle, read.payload()), NUOk);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ((*rows.at(0))["Text_"].toString(), QStringLiteral("Не включать"));

    // The writer is not left out: a module that subscribed to the code hears of its own session's
    // change.
    ASSERT_TRUE(QTest::qWaitFor([&] { return module->messageKinds.contains(int(MessageKind::Event)); }));
}

TEST_F(OverServer, AMeasurementReadGivesAnEntryForEachAsked)
{
    TMeasValue value;
    value.id = 12;
    value.value = 7;
    value.time = 1767000000.0;
    server->publish(value);
    roundTrip();

    QByteArray entries;
    for (const int id : {12, 99}) {
        // An entry is 13 bytes long: a leading byte, the id in bytes 1 to 4, lowest byte first,
        // and zeros for the rest.
        QByteArray entry(13, '\0');
        entry[0] = 11;
        qToLittleEndian<qint32>(id, entry.data() + 1);
        entries += entry;
    }
    TCliReply reply(&ses());
    ASSERT_TRUE(ses().MeasRead(entries.constData(), int(entries.size()), reply.slot()));
    ASSERT_TRUE(reply.wait());
    // Nothing was published for 99, yet it has an entry of 42 bytes like 12 has. The answers can
    // thus be matched to the questions by position.
    ASSERT_EQ(reply.payload().size(), 2 * 42);
    EXPECT_EQ(reply.payload().at(13), 2) << "an int32 value";
}

TEST_F(OverServer, AFormIsFetchedOnAToolThread)
{
    ASSERT_TRUE(writeFile(site.filePath("files/forms/.xsde_/a.xsde_"), "<scheme/>"));
    CVorToolObject* tool = module->doLoadForm("forms/.xsde_/a.xsde_", "forms/.xsde_", "");
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->Perform(true));
    // With true the work goes on after Perform returns, and the final state comes to the module
    // through the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !module->finishedStates.isEmpty(); }));
    EXPECT_EQ(module->finishedStates, QList<int>({CVorToolObject::Done}));
    for (const char* name : {"a.xsde_", "a.xsde"})
        EXPECT_TRUE(QFileInfo::exists(app->rootDir + "files/forms/.xsde_/" + name)) << name;

    CVorToolObject* missing = module->doLoadFile("scheme/default.sstl", "scheme", "");
    // Run in place, the failure is already known from the return value, and the tool is left for
    // the caller to delete.
    EXPECT_FALSE(missing->Perform(false));
    EXPECT_EQ(missing->state(), CVorToolObject::Failed);
    delete missing;
}

TEST_F(OverServer, RecordsAreReadByKey)
{
    CVorToolRecByKeyLink tool(module.get());
    // Three keys, one unknown and one given twice, lead to two records; an unknown key does not
    // fail the whole read.
    tool.keys = {userKey, "no such key", userKey};
    // One string may name several fields, separated by commas.
    tool.fields = {"KeyLink,login_"};
    ASSERT_TRUE(tool.Perform(false)) << app->logLines().join('\n').toStdString();
    ASSERT_EQ(tool.result.size(), 2);
    EXPECT_EQ((*tool.result.at(0))["login_"].toBytes(), "ivanov");
}

TEST_F(OverServer, AServerThatIsGoneAnswersNothingMore)
{
    // With the server gone a request is refused at once, so neither the wait nor the alarm list
    // may hang on an answer that cannot come.
    server.reset();
    TCliReply reply(&ses());
    EXPECT_FALSE(ses().PacketExec("Alarms", nullptr, 0, reply.slot()));
    EXPECT_FALSE(reply.wait());
    EXPECT_FALSE(ses().isConnected());
    EXPECT_EQ(module->GetAlarmsList(0.0), nullptr);
}

} // namespace
