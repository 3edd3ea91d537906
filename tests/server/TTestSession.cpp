/*
 * Turns the transport's callbacks into calls a test can wait on, and builds the requests that
 * tests send. Callbacks store replies, messages and the loss of the connection under one mutex and
 * wake the waiters, which check their own condition again. Replies are filed by block number, so a
 * sender finds its own whatever order they arrive in.
 */
#include "TTestSession.h"

#include "data/Packing.h"

#include <QtEndian>

namespace {

constexpr auto patience = std::chrono::seconds(60);

} // namespace

TTestSession::TTestSession(std::unique_ptr<CVorTransport> transport) : m_transport(std::move(transport))
{
    m_transport->setListener(this);
}

TTestSession::~TTestSession()
{
    // Detached while the members still exist, so that no later callback is directed to a destroyed
    // session.
    m_transport->setListener(nullptr);
}

std::vector<TReply> TTestSession::send(std::vector<TRequest> requests)
{
    quint64 id = 0;
    {
        // The lock is released before sending, because replied() takes the same mutex and would
        // deadlock if the transport answered from within send().
        const std::lock_guard lock(m_mutex);
        id = m_nextBlock++;
    }
    if (!m_transport->send({id, std::move(requests)}))
        return {};
    std::unique_lock lock(m_mutex);
    // The condition is checked before waiting, so a reply that came in already is not missed.
    if (!m_changed.wait_for(lock, patience, [&] { return m_replies.count(id) > 0; }))
        return {};
    // Returns a copy and leaves the entry in the map, where replyCount() still counts it.
    return m_replies[id];
}

TReply TTestSession::send(TRequest request)
{
    auto replies = send(std::vector<TRequest>{std::move(request)});
    // The code -1 marks a block that was not sent, timed out or brought back a number of replies
    // other than one.
    return replies.size() == 1 ? replies.front() : TReply{-1, "no reply", {}};
}

bool TTestSession::waitFor(const std::function<bool(const std::vector<Message>&)>& test)
{
    std::unique_lock lock(m_mutex);
    // The test runs with the mutex held, so it must not call messages() or other locking methods
    // of this session.
    return m_changed.wait_for(lock, patience, [&] { return test(m_messages); });
}

std::vector<TTestSession::Message> TTestSession::messages()
{
    const std::lock_guard lock(m_mutex);
    return m_messages;
}

std::vector<TEvent> TTestSession::events()
{
    std::vector<TEvent> events;
    // Works on a copy, so decoding does not hold up the callbacks. Events that cannot be read are
    // skipped.
    for (const auto& m : messages())
        if (m.message.kind() == MessageKind::Event)
            if (auto event = readEvent(m.message.rec))
                events.push_back(*event);
    return events;
}

bool TTestSession::waitLost()
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, patience, [&] { return m_lost; });
}

int TTestSession::replyCount()
{
    const std::lock_guard lock(m_mutex);
    // Counts answered blocks, not the single replies inside them.
    return int(m_replies.size());
}

void TTestSession::replied(quint64 block, std::vector<TReply> replies)
{
    const std::lock_guard lock(m_mutex);
    m_replies[block] = std::move(replies);
    m_changed.notify_all();
}

void TTestSession::received(int subscriber, std::vector<NUXCliParam> messages)
{
    const std::lock_guard lock(m_mutex);
    for (auto& message : messages)
        m_messages.push_back({subscriber, std::move(message)});
    m_changed.notify_all();
}

void TTestSession::lost()
{
    const std::lock_guard lock(m_mutex);
    m_lost = true;
    m_changed.notify_all();
}

TRequest packet(const QByteArray& name, const QByteArray& payload)
{
    return {RequestKind::Packet, name, payload};
}

TRequest sqlRequest(const QByteArray& sql)
{
    return {RequestKind::SqlRequest, {}, sql};
}

TRequest sqlUpdate(const QByteArray& table, const CNUArray& records)
{
    return {RequestKind::SqlUpdate, table, NUXArrayPack(records.handle)};
}

TRequest subscribe(RequestKind kind, std::vector<int> numbers, int subscriber)
{
    QByteArray payload;
    for (const int number : numbers) {
        char little[4];
        // Four bytes per number, lowest first, whatever the machine's own order: 258 becomes 02 01
        // 00 00.
        qToLittleEndian(qint32(number), little);
        payload.append(little, 4);
    }
    return {kind, {}, payload, subscriber};
}

TRequest eventNew(int code, const QByteArray& obj, const QByteArray& caption)
{
    const auto type = NURTypMake(int(MessageKind::Event), "Event", EventFields);
    // The record points to the local type, so it is packed before both go out of scope.
    NURData rec(&type);
    NURSetVal(NURFldByNum(&type, EventField::Code), &rec, code);
    NURSetVal(NURFldByNum(&type, EventField::Obj), &rec, obj);
    NURSetVal(NURFldByNum(&type, EventField::Caption), &rec, caption);
    return {RequestKind::EventNew, {}, NURRecPack(&rec)};
}

TRequest kwitEvent(const QByteArray& eventKey, int code)
{
    CNUArray kwit{{"KeyLink", NURFieldType::Char, 32}, {"code", NURFieldType::Int32}};
    kwit.append({NURVar(eventKey), NURVar(code)});
    return {RequestKind::KwitEvent, {}, NUXArrayPack(kwit.handle)};
}

TRequest calcExec(const QByteArray& nameOrScript, const QByteArray& payload)
{
    return {RequestKind::CalcExec, nameOrScript, payload};
}

CNUArray replyTable(const TReply& reply)
{
    CNUArray table;
    // On failure a new table is returned, so nothing half unpacked reaches the test.
    if (NUXArrayUnPack(table.handle, reply.payload) != NUOk)
        return CNUArray();
    return table;
}
