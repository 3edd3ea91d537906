#pragma once

#include "data/CVar.h"
#include "data/protocol/CVorTransport.h"

#include <QByteArray>
#include <QDateTime>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

class CVorCliAbo;
class QTextCodec;
class QThread;

/// A session with the dispatch server over one transport: requests and their replies, request blocks,
/// and the routing of the server's messages to each module's subscriber.
///
/// A request tells whether it was sent and, when given a slot, puts into it a reply that `WaitResult`
/// completes and `PrmFree` frees. A reply is a record of kind 1: field 0 the return code (0 good),
/// field 1 the text, field 2 the payload; a `MeasRead` reply holds only the bytes, in field 0. The GUI
/// thread and tool threads may wait at once: replies are taken on the transport's thread, so no wait needs
/// an event loop. Once the transport is lost every wait ends in failure and nothing more is sent.
class CVorCliSes : private CVorTransport::Listener
{
public:
    enum ReplyField { ReplyCode, ReplyText, ReplyPayload };

    explicit CVorCliSes(std::unique_ptr<CVorTransport> transport);
    ~CVorCliSes() override;
    CVorCliSes(const CVorCliSes&) = delete;
    CVorCliSes& operator=(const CVorCliSes&) = delete;

    bool PacketExec(const char* name, const char* data, int length, NUXCliParam** result);
    bool SqlRequest(const QByteArray& sql, NUXCliParam** result);
    /// Writes the records flagged new or changed, only their marked fields. The array may go at once.
    bool SqlUpdate(const QByteArray& table, const NUArray* array, bool flag, NUXCliParam** result);
    /// `text` is a function's name or a whole script; `args` may be null.
    bool CalcExec(const QByteArray& text, const CVar* args, NUXCliParam** result);
    bool MeasRead(const char* data, int length, NUXCliParam** result);
    /// Times 0.0 are the server's.
    bool EventNew(double time1, double time2, int code, const QByteArray& key, const QByteArray& text1,
                  const QByteArray& text2, const char* data, int length, const QByteArray& text3);
    bool KwitEvent(const QByteArray& key, int code);

    /// Requests of this thread travel together until `BlockEnd`; 0 when the block is open.
    int BlockBeg();
    /// Sends the block, or drops it when `send` is false. The block's reply is complete only when every
    /// reply inside it is, and carries the first failing code among them.
    bool BlockEnd(bool send, NUXCliParam** result);

    /// True once the reply has arrived; false when it never will, or after `timeoutMs` (-1: no limit).
    bool WaitResult(NUXCliParam** result, int timeoutMs);
    /// As above, and false as soon as `giveUp` holds; it is asked again whenever `wakeWaiters` is called.
    bool WaitResult(NUXCliParam** result, int timeoutMs, const std::function<bool()>& giveUp);
    void wakeWaiters();
    /// Frees a reply of this session and nulls the slot; anything else is left alone.
    void PrmFree(NUXCliParam*& prm);

    bool isConnected() const;
    QTextCodec* codec() const;
    /// Set by the host: scheme forms are fetched with `doLoadForm`.
    bool formFlag() const { return m_formFlag; }
    void setFormFlag(bool on) { m_formFlag = on; }

    /// The server's time; the server shares this process's clock.
    double GetNuxTime() const;
    QDateTime NuxTimeToSesTime() const;
    QDateTime NuxTimeToSesTime(double time) const;

private:
    friend class CVorCliAbo;
    struct Pending;
    struct Block;

    /// The reply that waits in `slot`, unless it has been freed; with the lock held.
    Pending* pendingOf(NUXCliParam* slot) const;
    bool submit(TRequest request, NUXCliParam** result, bool measRead = false);
    bool sendBlock(TRequestBlock block);
    int addSubscriber(CVorCliAbo* abo);
    void removeSubscriber(int subscriber);
    bool sendSubscription(RequestKind kind, int subscriber, const int* values, int count,
                          NUXCliParam** result);

    void replied(quint64 block, std::vector<TReply> replies) override;
    void received(int subscriber, std::vector<NUXCliParam> messages) override;
    void lost() override;

    std::unique_ptr<CVorTransport> m_transport;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_lost = false;
    bool m_formFlag = false;
    quint64 m_lastBlock = 0;
    int m_lastSubscriber = 0;
    std::unordered_map<NUXCliParam*, std::unique_ptr<Pending>> m_replies;
    std::unordered_map<quint64, std::unique_ptr<Block>> m_sent;
    std::unordered_map<const QThread*, std::unique_ptr<Block>> m_open;

    std::mutex m_subscriberMutex;
    std::unordered_map<int, CVorCliAbo*> m_subscribers;
};

/// Owns a session reply: the slot to pass to a request, and the fields of the arrived reply.
class TCliReply
{
public:
    explicit TCliReply(CVorCliSes* session) : m_session(session) {}
    ~TCliReply() { m_session->PrmFree(m_prm); }
    TCliReply(const TCliReply&) = delete;
    TCliReply& operator=(const TCliReply&) = delete;

    NUXCliParam** slot() { return &m_prm; }
    NUXCliParam* get() const { return m_prm; }
    bool wait(int timeoutMs = -1) { return m_session->WaitResult(&m_prm, timeoutMs); }

    int code() const;
    QByteArray text() const;
    QByteArray payload() const; ///< Field 2; of a `MeasRead`, field 0.

private:
    CVorCliSes* m_session;
    NUXCliParam* m_prm = nullptr;
};
