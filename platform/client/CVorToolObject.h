#pragma once

#include <QByteArray>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <optional>

class CVorCliMod;
class CVorCliSes;
struct NUXCliParam;

/// A worker tool of a module: one fixed sequence of steps in `run`, on a thread of its own or in the caller.
/// It is known by its object name, and listed in its module's tool list from construction until its end
/// has been reported or it is deleted. Its state is the one value that other threads touch while it runs.
class CVorToolObject : public QThread
{
    Q_OBJECT

public:
    enum State { New = 0, Running = 1, Done = 2, Failed = 3, StopAsked = 4 };

    explicit CVorToolObject(CVorCliMod* module);
    /// Asks a running tool to stop and waits for it.
    ~CVorToolObject() override;

    CVorCliMod* module() const { return m_module; }
    CVorCliSes* ses() const;

    int state() const { return m_state.load(); }
    /// 4 also wakes the tool from a wait on the session.
    void setState(int state);
    /// Milliseconds from the start of `run` to its end.
    int elapsed() const { return m_elapsed.load(); }

    /// Waits for the tool's thread to end, if it ran: then the tool may be deleted.
    void join();
    /// The tool's thread has run and ended: the tool may be deleted.
    bool hasEnded() const { return isFinished() && m_threadEnded.load(std::memory_order_acquire); }

    /// True: runs on the tool's thread and reports to the module's `slot_toolFinished` on the GUI thread.
    /// False: runs in the caller and reports to no one; the result tells whether the tool is done.
    bool Perform(bool threaded);

    /// The session's wait, which also gives up once a stop is asked.
    bool WaitResult(NUXCliParam** result, int timeoutMs);
    /// For a tool run inside a step of `outer`: a stop asked of `outer` stops this one too, so that no wait
    /// of the inner tool outlasts it. `outer` must outlive this tool.
    void followStop(const CVorToolObject* outer) { m_outer = outer; }

    /// Through the module, from any thread.
    void LogFile(int level, const QString& source, const QString& text) const;

signals:
    /// Only for a run on the tool's own thread.
    void signal_synch_finished();

protected:
    /// The frame of `run`: state 1 from its start, elapsed time and state 2 at its end unless a step failed
    /// or a stop was asked.
    class TRun
    {
    public:
        explicit TRun(CVorToolObject* tool);
        ~TRun();
        TRun(const TRun&) = delete;
        TRun& operator=(const TRun&) = delete;

    private:
        CVorToolObject* m_tool;
        qint64 m_start;
    };

    void run() override = 0;

    /// A step goes on only while this holds.
    bool active() const { return state() == Running; }
    /// State 3 and a level-2 log line, unless a stop was asked.
    void fail(const QString& source, const QString& text);
    /// A request that `send` makes, waited for and checked: the payload of its reply, or nothing after a
    /// failure that `fail` has logged ("wait <call>", "ret code = <code>").
    std::optional<QByteArray> request(const QString& source, const QString& call,
                                      const std::function<bool(CVorCliSes&, NUXCliParam**)>& send);
    std::optional<QByteArray> packet(const QString& source, const char* name, const QByteArray& data);

private:
    friend class CVorCliMod;

    CVorCliMod* const m_module;
    const CVorToolObject* m_outer = nullptr;
    std::atomic<int> m_state{New};
    std::atomic<int> m_elapsed{0};
    /// Cleared when the module lets go of the tool, which may then outlive it.
    std::atomic<bool> m_listed{false};
    /// Set by the tool's thread as it ends and read by whoever then reports or deletes the tool. QThread
    /// keeps its own record of that end under a lock that checking tools such as the thread sanitizer
    /// cannot see; this one orders the thread's last steps before what follows in a way they can.
    std::atomic<bool> m_threadEnded{false};
};
