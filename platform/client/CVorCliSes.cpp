/*
 * Follows each request from sending to reply across threads. submit makes a Pending for the
 * caller's slot and puts the request into the thread's open block or into a block of its own;
 * sendBlock hands the block to the transport, and replied matches the answers to slots by position
 * and wakes WaitResult. m_mutex guards the reply, sent and open maps and the lost flag, and is
 * released before the transport's send. A slot stays owned by m_replies until PrmFree.
 */
#include "client/CVorCliSes.h"

#include "client/CVorCliAbo.h"

#include <QThread>

#include <algorithm>

namespace {

std::shared_ptr<const NURType> makeType(std::vector<NURField> fields)
{
    return std::make_shared<const NURType>(NURTypMake(int(MessageKind::Reply), "Reply", std::move(fields)));
}

const std::shared_ptr<const NURType>& replyType()
{
    // Built once and shared by the replies. The field order must match ReplyField, whose values
    // index these fields in fill and TCliReply.
    static const auto type = makeType(
        {{"code", NURFieldType::Int32}, {"text", NURFieldType::Memo}, {"data", NURFieldType::Binary}});
    return type;
}

const std::shared_ptr<const NURType>& measReadType()
{
    // The single field is also the mark by which TCliReply::payload tells this reply from the
    // three-field one.
    static const auto type = makeType({{"data", NURFieldType::Binary}});
    return type;
}

} // namespace

// The address of param is both the caller's slot and the key in m_replies, so a Pending stays put
// on the heap while its owner moves. sent allows a wait to begin; done or failed ends it.
struct CVorCliSes::Pending {
    explicit Pending(bool measRead) : param(measRead ? measReadType() : replyType()), measRead(measRead) {}

    // Needs m_mutex held. A refused MeasRead also ends as done, with empty bytes, so WaitResult
    // returns true for it.
    void fill(const TReply& reply)
    {
        const NURType* type = param.type.get();
        if (measRead) {
            // The bytes are the reply; a refused read has none.
            const QByteArray bytes = reply.code == ReplyOk ? reply.payload : QByteArray();
            NURSetVal(NURTypFldN(type, 0), &param.rec, NURVar::binary(bytes));
        } else {
            NURSetVal(NURTypFldN(type, ReplyCode), &param.rec, NURVar(reply.code));
            NURSetVal(NURTypFldN(type, ReplyText), &param.rec, NURVar(reply.text));
            NURSetVal(NURTypFldN(type, ReplyPayload), &param.rec, NURVar::binary(reply.payload));
        }
        done = true;
    }

    NUXCliParam param;
    bool measRead;
    bool sent = false;
    bool done = false;
    bool failed = false;
};

/// Requests that travel together, and the replies that wait for them (null where none is kept).
struct CVorCliSes::Block {
    // replySlots[i] belongs to wire.requests[i], so the two must grow together. Sending moves wire
    // out, and the slots stay behind in m_sent to meet the replies.
    TRequestBlock wire;
    std::vector<NUXCliParam*> replySlots;
    NUXCliParam* blockSlot = nullptr;
};

CVorCliSes::CVorCliSes(std::unique_ptr<CVorTransport> transport) : m_transport(std::move(transport))
{
    // Without a transport the session starts out lost, so submit and BlockBeg refuse before the
    // null pointer is used.
    if (m_transport)
        m_transport->setListener(this);
    else
        m_lost = true;
}

CVorCliSes::~CVorCliSes()
{
    if (m_transport)
        m_transport->setListener(nullptr);
}

CVorCliSes::Pending* CVorCliSes::pendingOf(NUXCliParam* slot) const
{
    // Null is accepted, so callers can pass the empty entries of replySlots unchecked.
    const auto found = slot ? m_replies.find(slot) : m_replies.end();
    return found != m_replies.end() ? found->second.get() : nullptr;
}

int CVorCliSes::BlockBeg()
{
    const std::lock_guard lock(m_mutex);
    // Blocks do not nest: a second BlockBeg on the same thread returns -1 and leaves the first
    // block open.
    if (m_lost || m_open.count(QThread::currentThread()))
        return -1;
    m_open.emplace(QThread::currentThread(), std::make_unique<Block>());
    return 0;
}

bool CVorCliSes::BlockEnd(bool send, NUXCliParam** result)
{
    if (result)
        *result = nullptr;
    std::unique_lock lock(m_mutex);
    const auto open = m_open.find(QThread::currentThread());
    if (open == m_open.end())
        return false;
    // Taken out of m_open before anything else is decided, so the thread can open a new block
    // whether this one is sent or dropped.
    std::unique_ptr<Block> block = std::move(open->second);
    m_open.erase(open);
    if (!send || m_lost) {
        for (NUXCliParam* slot : block->replySlots) {
            if (Pending* pending = pendingOf(slot))
                pending->failed = true;
        }
        m_wake.notify_all();
        return false;
    }
    if (result) {
        auto pending = std::make_unique<Pending>(false);
        block->blockSlot = *result = &pending->param;
        m_replies.emplace(block->blockSlot, std::move(pending));
    }
    if (block->wire.requests.empty()) {
        // Nothing to carry out, so nothing can fail.
        if (Pending* pending = pendingOf(block->blockSlot))
            pending->fill({});
        return true;
    }
    block->wire.id = ++m_lastBlock;
    TRequestBlock wire = std::move(block->wire);
    for (NUXCliParam* slot : block->replySlots) {
        if (Pending* pending = pendingOf(slot))
            pending->sent = true;
    }
    if (Pending* pending = pendingOf(block->blockSlot))
        pending->sent = true;
    // Registered and marked as sent before the lock goes: the reply may come on the transport's
    // thread before send returns, and replied ignores an id it cannot find.
    m_sent.emplace(wire.id, std::move(block));
    lock.unlock();
    // If sending fails, *result stays set and marked as failed, and the caller still has to free
    // it. submit differs: it frees the slot itself and leaves *result null.
    return sendBlock(std::move(wire));
}

bool CVorCliSes::submit(TRequest request, NUXCliParam** result, bool measRead)
{
    if (result)
        *result = nullptr;
    std::unique_lock lock(m_mutex);
    if (m_lost)
        return false;
    NUXCliParam* slot = nullptr;
    if (result) {
        auto pending = std::make_unique<Pending>(measRead);
        slot = &pending->param;
        m_replies.emplace(slot, std::move(pending));
    }
    // Here true means queued, not sent. WaitResult on this slot returns false until BlockEnd has
    // sent the block.
    if (const auto open = m_open.find(QThread::currentThread()); open != m_open.end()) {
        open->second->wire.requests.push_back(std::move(request));
        open->second->replySlots.push_back(slot);
        if (result)
            *result = slot;
        return true;
    }
    auto block = std::make_unique<Block>();
    block->wire.id = ++m_lastBlock;
    block->wire.requests.push_back(std::move(request));
    block->replySlots.push_back(slot);
    if (Pending* pending = pendingOf(slot))
        pending->sent = true;
    TRequestBlock wire = std::move(block->wire);
    m_sent.emplace(wire.id, std::move(block));
    lock.unlock();
    if (!sendBlock(std::move(wire))) {
        PrmFree(slot);
        return false;
    }
    if (result)
        *result = slot;
    return true;
}

// Call without m_mutex: the failure path locks it, and a std::mutex cannot be locked twice by one
// thread. The block may already be gone by then if lost() ran meanwhile, which has marked its
// slots itself.
bool CVorCliSes::sendBlock(TRequestBlock wire)
{
    const quint64 id = wire.id;
    if (m_transport->send(std::move(wire)))
        return true;
    const std::lock_guard lock(m_mutex);
    if (const auto sent = m_sent.find(id); sent != m_sent.end()) {
        for (NUXCliParam* slot : sent->second->replySlots) {
            if (Pending* pending = pendingOf(slot))
                pending->failed = true;
        }
        if (Pending* pending = pendingOf(sent->second->blockSlot))
            pending->failed = true;
        m_sent.erase(sent);
    }
    m_wake.notify_all();
    return false;
}

void CVorCliSes::replied(quint64 id, std::vector<TReply> replies)
{
    const std::lock_guard lock(m_mutex);
    const auto sent = m_sent.find(id);
    // An id that lost() has cleared, or that was already answered, is ignored.
    if (sent == m_sent.end())
        return;
    const Block& block = *sent->second;
    TReply summary;
    // The first failure decides the block's reply. Codes 0, 5, 7 give code 5 with its text; two
    // good replies to three requests mark the third slot as failed and give ReplyFailed.
    for (size_t i = 0; i < block.replySlots.size(); ++i) {
        const TReply* reply = i < replies.size() ? &replies[i] : nullptr;
        if (reply && reply->code != ReplyOk && summary.code == ReplyOk)
            summary = {reply->code, reply->text, {}};
        if (!reply && summary.code == ReplyOk)
            summary.code = ReplyFailed;
        Pending* pending = pendingOf(block.replySlots[i]);
        if (pending && reply)
            pending->fill(*reply);
        else if (pending)
            pending->failed = true;
    }
    if (Pending* pending = pendingOf(block.blockSlot))
        pending->fill(summary);
    m_sent.erase(sent);
    m_wake.notify_all();
}

void CVorCliSes::received(int subscriber, std::vector<NUXCliParam> messages)
{
    // Held through enqueue, so once removeSubscriber returns, no delivery to that subscriber is
    // still running. Messages for an unknown number are dropped.
    const std::lock_guard lock(m_subscriberMutex);
    if (const auto abo = m_subscribers.find(subscriber); abo != m_subscribers.end())
        abo->second->enqueue(std::move(messages));
}

void CVorCliSes::lost()
{
    const std::lock_guard lock(m_mutex);
    m_lost = true;
    // Replies that have already arrived stay readable. Open blocks are left in place, and BlockEnd
    // drops them when it sees m_lost.
    for (auto& [slot, pending] : m_replies) {
        if (!pending->done)
            pending->failed = true;
    }
    m_sent.clear();
    m_wake.notify_all();
}

bool CVorCliSes::WaitResult(NUXCliParam** result, int timeoutMs)
{
    return WaitResult(result, timeoutMs, {});
}

bool CVorCliSes::WaitResult(NUXCliParam** result, int timeoutMs, const std::function<bool()>& giveUp)
{
    if (!result || !*result)
        return false;
    std::unique_lock lock(m_mutex);
    const auto found = m_replies.find(*result);
    if (found == m_replies.end())
        return false;
    // This reference is used throughout the wait, so no other thread may free the slot meanwhile.
    const Pending& pending = *found->second;
    // A request still inside this thread's open block would be waited for in vain.
    if (!pending.sent && !pending.done)
        return false;
    // giveUp runs with m_mutex held, so it must not call session methods that take the lock, such
    // as isConnected or PrmFree.
    const auto ready = [&] { return pending.done || pending.failed || (giveUp && giveUp()); };
    if (timeoutMs < 0)
        m_wake.wait(lock, ready);
    else
        m_wake.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
    // After a timeout or a give-up the slot is still alive: it can be waited for again and must
    // still be freed.
    return pending.done && !pending.failed;
}

void CVorCliSes::wakeWaiters()
{
    // Taking the lock keeps the wake-up from falling between a waiter's check of giveUp and its
    // going to sleep, where it would be missed.
    const std::lock_guard lock(m_mutex);
    m_wake.notify_all();
}

void CVorCliSes::PrmFree(NUXCliParam*& prm)
{
    if (!prm)
        return;
    const std::lock_guard lock(m_mutex);
    const auto found = m_replies.find(prm);
    if (found == m_replies.end())
        return;
    // A block still out lets go of the slot: the next request may get the same address, and must never get
    // the reply of this one, which a stopped tool gave up waiting for.
    if (!found->second->done) {
        // Captures prm by reference, so the caller's slot may be nulled only after both maps have
        // been walked. Entries are replaced by null, not removed, to keep the later replies in
        // position.
        const auto forget = [&](Block& block) {
            std::replace(block.replySlots.begin(), block.replySlots.end(), prm,
                         static_cast<NUXCliParam*>(nullptr));
            if (block.blockSlot == prm)
                block.blockSlot = nullptr;
        };
        for (auto& [id, block] : m_sent)
            forget(*block);
        for (auto& [thread, block] : m_open)
            forget(*block);
    }
    m_replies.erase(found);
    prm = nullptr;
}

bool CVorCliSes::isConnected() const
{
    const std::lock_guard lock(m_mutex);
    return !m_lost;
}
