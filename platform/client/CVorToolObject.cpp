/*
 * Runs a tool's steps and carries its state from New to Done, Failed or StopAsked. `Perform` calls
 * `run`, where a `TRun` frame sets Running, and the steps reach the server through `packet` and
 * `request`. The frame and `fail` change the state by compare-and-exchange, so neither overwrites
 * a stop that was asked first. After a threaded run the end is recorded on the tool's thread and
 * then reported on the module's.
 */
#include "client/CVorToolObject.h"

#include "client/CVorCliApp.h"
#include "client/CVorCliMod.h"
#include "client/CVorCliSes.h"

#include <QDateTime>
#include <QPointer>

CVorToolObject::CVorToolObject(CVorCliMod* module) : m_module(module)
{
    if (!m_module)
        return;
    m_module->addTool(this);
    // `Perform` has the signal emitted on the module's thread, so a direct connection already runs
    // the slot there.
    connect(this, &CVorToolObject::signal_synch_finished, m_module, &CVorCliMod::slot_toolFinished,
            Qt::DirectConnection);
}

CVorToolObject::~CVorToolObject()
{
    // The stop comes before the join, because `request` waits without a time limit of its own and
    // the join would last as long as that wait.
    if (isRunning())
        setState(StopAsked);
    // Also while the thread is still finishing after its report has been sent.
    join();
    if (m_module && m_listed)
        m_module->removeTool(this);
}

CVorCliSes* CVorToolObject::ses() const
{
    return m_module && m_module->app() ? m_module->app()->session() : nullptr;
}

void CVorToolObject::setState(int state)
{
    m_state.store(state);
    if (state == StopAsked) {
        if (CVorCliSes* session = ses())
            session->wakeWaiters();
    }
}

bool CVorToolObject::Perform(bool threaded)
{
    // A tool serves one run: once its state has left New, a second call is refused.
    if (state() != New || isRunning())
        return false;
    if (!threaded) {
        run();
        // After a failed step or a stop the frame leaves the state as it is, so the caller gets
        // false.
        return state() == Done;
    }
    // First of all that the thread's end sets off, on the thread itself.
    connect(
        this, &QThread::finished, this, [this] { m_threadEnded.store(true, std::memory_order_release); },
        Qt::DirectConnection);
    if (m_module) {
        // The report is handed to the module's thread, and is dropped if the tool has gone meanwhile.
        connect(
            this, &QThread::finished, m_module,
            [tool = QPointer<CVorToolObject>(this)] {
                if (tool && tool->m_threadEnded.load(std::memory_order_acquire))
                    emit tool->signal_synch_finished();
            },
            Qt::QueuedConnection);
    }
    start();
    return true;
}

void CVorToolObject::join()
{
    wait();
    // Read after the wait, so that what the thread did comes before what the caller does next.
    [[maybe_unused]] const bool ended = m_threadEnded.load(std::memory_order_acquire);
}

bool CVorToolObject::WaitResult(NUXCliParam** result, int timeoutMs)
{
    CVorCliSes* session = ses();
    return session && session->WaitResult(result, timeoutMs, [this] {
        if (m_outer && m_outer->state() == StopAsked) {
            // Only a running tool takes over the outer one's stop; a state of Failed, for example,
            // is kept.
            int running = Running;
            m_state.compare_exchange_strong(running, StopAsked);
        }
        return state() == StopAsked;
    });
}

void CVorToolObject::LogFile(int level, const QString& source, const QString& text) const
{
    if (m_module)
        m_module->LogFile(level, source, text);
}

void CVorToolObject::fail(const QString& source, const QString& text)
{
    int running = Running;
    // The first failure wins: a later one finds the state no longer Running and neither changes it
    // nor logs.
    if (m_state.compare_exchange_strong(running, Failed))
        LogFile(2, source, text);
}

std::optional<QByteArray> CVorToolObject::request(const QString& source, const QString& call,
                                                  const std::function<bool(CVorCliSes&, NUXCliParam**)>& send)
{
    const auto failed = [&](const QString& text) {
        fail(source, text);
        return std::optional<QByteArray>();
    };
    if (!active())
        return std::nullopt;
    CVorCliSes* session = ses();
    if (!session)
        return failed(QStringLiteral("send %1").arg(call));
    TCliReply reply(session);
    if (!send(*session, reply.slot()))
        return failed(QStringLiteral("send %1").arg(call));
    // A stop also ends the wait with false; `fail` then finds StopAsked and logs nothing, so the
    // caller just gets no payload.
    if (!WaitResult(reply.slot(), -1))
        return failed(QStringLiteral("wait %1").arg(call));
    if (reply.code() != 0)
        return failed(QStringLiteral("ret code = %1").arg(reply.code()));
    return reply.payload();
}

std::optional<QByteArray> CVorToolObject::packet(const QString& source, const char* name,
                                                 const QByteArray& data)
{
    // Capturing by reference is enough, since `request` calls the function before it returns.
    return request(source, QStringLiteral("PacketExec"), [&](CVorCliSes& session, NUXCliParam** slot) {
        return session.PacketExec(name, data.constData(), int(data.size()), slot);
    });
}

CVorToolObject::TRun::TRun(CVorToolObject* tool) : m_tool(tool), m_start(QDateTime::currentMSecsSinceEpoch())
{
    int fresh = New;
    // If a stop arrives between the thread's start and this line, the state stays StopAsked, and
    // `request` returns before sending anything.
    m_tool->m_state.compare_exchange_strong(fresh, Running);
}

CVorToolObject::TRun::~TRun()
{
    // Stored before the state, so whoever sees Done also reads the final time; after Failed or
    // StopAsked it may not be there yet.
    m_tool->m_elapsed.store(int(QDateTime::currentMSecsSinceEpoch() - m_start));
    int running = Running;
    m_tool->m_state.compare_exchange_strong(running, Done);
}
