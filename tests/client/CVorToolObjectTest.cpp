/*
 * Follows a tool from construction to its end: listed by its module, run in its own thread or in
 * the caller's, then reported and dropped from the list. A small step tool either does nothing or
 * asks for one packet, and the transport can hold the answer back to keep it waiting. A threaded
 * run reports through the event loop of the test's thread, so what a test sees depends on whether
 * it has processed events yet.
 */
#include "TModuleFixture.h"

#include "client/CVorToolObject.h"

#include <QTest>

namespace {

/// One step: a packet request when `packetName` is set, else nothing to fail.
class TStepTool : public CVorToolObject
{
public:
    explicit TStepTool(CVorCliMod* module, QByteArray packetName = {})
        : CVorToolObject(module), packetName(std::move(packetName))
    {
        setObjectName("step");
    }

    QByteArray packetName;
    QByteArray payload;
    // Atomic because the tool's thread writes it while the test's thread may read it.
    std::atomic<QThread*> ranOn{nullptr};

protected:
    void run() override
    {
        const TRun frame(this);
        ranOn = QThread::currentThread();
        if (!packetName.isEmpty()) {
            // The payload is assigned only when packet() gives a reply, so it stays empty after a
            // failed request.
            if (const auto reply = packet("TStepTool::Step", packetName, "data"))
                payload = *reply;
        }
    }
};

using Tool = ModuleFixture;

TEST_F(Tool, IsListedFromConstructionUntilItsEndIsReported)
{
    auto* first = new TStepTool(module.get());
    auto* second = new TStepTool(module.get());
    EXPECT_EQ(first->state(), CVorToolObject::New);
    EXPECT_EQ(module->toolList(), QList<CVorToolObject*>({first, second}));

    ASSERT_TRUE(first->Perform(true));
    // The thread has ended after wait(), but the module hears of it only once this thread
    // processes events, hence the qWaitFor() below.
    first->wait();
    EXPECT_NE(first->ranOn.load(), QThread::currentThread());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !module->finishedBy.isEmpty(); }));
    EXPECT_EQ(module->finishedBy, QList<QObject*>({first}));
    EXPECT_EQ(module->finishedStates, QList<int>({CVorToolObject::Done}));
    EXPECT_EQ(module->finishedOnGuiThread, QList<bool>({true}));
    EXPECT_EQ(module->toolList(), QList<CVorToolObject*>({second}));

    // A tool that was never started leaves the list through its destructor, without any report.
    delete second;
    EXPECT_TRUE(module->toolList().isEmpty());
}

TEST_F(Tool, RunInTheCallerReportsToNoOne)
{
    transport->answer(RequestKind::Packet, "EquiState", {ReplyOk, {}, "rows"});
    TStepTool tool(module.get(), "EquiState");
    EXPECT_TRUE(tool.Perform(false));
    EXPECT_EQ(tool.ranOn.load(), QThread::currentThread());
    EXPECT_EQ(tool.payload, "rows");
    EXPECT_GE(tool.elapsed(), 0);
    // Gives a queued report the chance to arrive, so that the empty list below proves none was
    // sent.
    QCoreApplication::processEvents();
    EXPECT_TRUE(module->finishedBy.isEmpty());
    EXPECT_FALSE(tool.Perform(false)) << "a tool runs once";
}

TEST_F(Tool, AFailedStepEndsInState3WithOneLogLine)
{
    transport->answer(RequestKind::Packet, "MeasAlarm", {ReplyRefused, "нет прав", {}});
    struct Case {
        QByteArray packet;
        QString log;
    };
    // The refusal registered above is logged as code 4; a name absent from the table gets
    // ReplyUnknown, logged as code 1.
    const Case cases[] = {
        {"MeasAlarm", "2 TStepTool::Step: ret code = 4"},
        {"NoSuchPacket", "2 TStepTool::Step: ret code = 1"},
    };
    for (const Case& c : cases) {
        TStepTool tool(module.get(), c.packet);
        EXPECT_FALSE(tool.Perform(false));
        EXPECT_EQ(tool.state(), CVorToolObject::Failed);
        EXPECT_EQ(app->logLines().last(), c.log);
    }
    EXPECT_EQ(app->logLines().size(), 2);
}

TEST_F(Tool, AStopRequestEndsAWaitAndKeepsState4)
{
    // A negative hold keeps every answer back, so the tool stays in its wait until it is asked to
    // stop.
    transport->holdUntil(-1);
    auto* tool = new TStepTool(module.get(), "EquiState");
    tool->Perform(true);
    // Once the block has been recorded the request has been sent, so the stop request comes after
    // sending and not before the tool has begun.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !transport->received().empty(); }));
    tool->setState(CVorToolObject::StopAsked);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !module->finishedBy.isEmpty(); }));
    EXPECT_EQ(module->finishedStates, QList<int>({CVorToolObject::StopAsked}));
    EXPECT_TRUE(app->logLines().isEmpty()) << "a stop is no failure";
}

TEST_F(Tool, AReportOfADeletedToolIsDropped)
{
    auto* tool = new TStepTool(module.get());
    tool->Perform(true);
    tool->wait();
    // Deleted after the thread's end but before any event is processed, so the report has not been
    // delivered yet and must vanish with the tool.
    delete tool;
    QCoreApplication::processEvents();
    EXPECT_TRUE(module->finishedBy.isEmpty());
    EXPECT_TRUE(module->toolList().isEmpty());
}

TEST_F(Tool, AModuleClosedWhileItsToolsWaitStopsThem)
{
    transport->holdUntil(-1);
    auto* tool = new TStepTool(module.get(), "EquiState");
    tool->Perform(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !transport->received().empty(); }));
    // No answer will ever come, so the module's destructor has to end the tool's wait itself;
    // otherwise the test would hang here.
    module.reset();
    SUCCEED() << "the module waited for its tool and deleted it";
}

TEST_F(Tool, AReportedToolMayOutliveItsModule)
{
    auto* tool = new TStepTool(module.get());
    tool->Perform(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !module->finishedBy.isEmpty(); }));
    module.reset();
    // Runs the deferred deletions still pending in this thread, now that the module no longer
    // exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Tool, ToolNoActiveClearDropsOnlyToolsWhoseThreadHasEnded)
{
    auto* ended = new TStepTool(module.get());
    auto* unstarted = new TStepTool(module.get());
    ended->Perform(true);
    ended->wait();
    // No events are processed between wait() and this call, so the ended tool is still listed; the
    // unstarted one must stay.
    module->ToolNoActiveClear();
    EXPECT_EQ(module->toolList(), QList<CVorToolObject*>({unstarted}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(module->finishedBy.isEmpty());
}

} // namespace
