// A session with a server that answers as it likes: blocks answered late, twice or never, with too
// few or too many replies, under ids that were never sent, and a server that goes away. The input is
// a script of one byte for each step and the bytes that the step reads. Whatever the server does, a
// slot holds only the reply of its own request, a wait never hangs, and freeing is always safe.

#include "client/CVorCliSes.h"
#include "fuzz/FuzzInput.h"

#include <QThread>

#include <deque>

namespace {

/// Keeps what the session sends, for the script to answer.
class TScriptTransport : public CVorTransport
{
public:
    void setListener(Listener* listener) override { this->listener = listener; }
    bool send(TRequestBlock block) override
    {
        sent.push_back(std::move(block));
        return true;
    }

    Listener* listener = nullptr;
    std::deque<TRequestBlock> sent;
};

/// The bytes of the script, read from the front; nothing is read past the end.
class TScript
{
public:
    TScript(const uint8_t* data, size_t size) : m_data(data), m_left(size) {}

    bool atEnd() const { return m_left == 0; }
    uint8_t byte()
    {
        if (m_left == 0)
            return 0;
        --m_left;
        return *m_data++;
    }
    QByteArray bytes()
    {
        const size_t length = std::min<size_t>(byte() % 16, m_left);
        QByteArray taken(reinterpret_cast<const char*>(m_data), int(length));
        m_data += length;
        m_left -= length;
        return taken;
    }

private:
    const uint8_t* m_data;
    size_t m_left;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto owned = std::make_unique<TScriptTransport>();
    TScriptTransport& transport = *owned;
    CVorCliSes session(std::move(owned));
    std::vector<NUXCliParam*> held(4, nullptr); // the reply slots that the script uses
    // What each slot's request asked, so that a reply can be told for its own; the server echoes it.
    std::vector<QByteArray> asked(held.size());
    std::vector<bool> measRead(held.size());
    TScript script(data, size);
    while (!script.atEnd()) {
        const uint8_t step = script.byte();
        NUXCliParam*& slot = held[step % held.size()];
        QByteArray& question = asked[step % held.size()];
        auto isMeasRead = measRead.begin() + step % held.size();
        switch ((step / held.size()) % 8) {
        case 0:
            session.PrmFree(slot);
            question = script.bytes();
            *isMeasRead = false;
            session.PacketExec("Echo", question.constData(), int(question.size()), &slot);
            break;
        case 1:
            session.PrmFree(slot);
            question = script.bytes();
            *isMeasRead = true;
            session.MeasRead(question.constData(), int(question.size()), &slot);
            break;
        case 2:
            session.BlockBeg();
            break;
        case 3:
            session.PrmFree(slot);
            question.clear();
            session.BlockEnd(script.byte() % 2, &slot);
            break;
        case 4: {
            // The server answers a block it was sent, a block it made up, or none at all.
            const uint8_t which = script.byte();
            quint64 id = which;
            std::vector<TReply> replies;
            if (which < 128 && !transport.sent.empty()) {
                const TRequestBlock& block = transport.sent[which % transport.sent.size()];
                id = block.id;
                for (const TRequest& request : block.requests)
                    replies.push_back({ReplyOk, {}, request.payload});
            }
            replies.resize(script.byte() % 4 == 0 ? replies.size() + 1 : replies.size());
            if (script.byte() % 3 == 0 && !replies.empty())
                replies.pop_back();
            transport.listener->replied(id, std::move(replies));
            break;
        }
        case 5:
            if (session.WaitResult(&slot, 0) && !question.isEmpty()) {
                const int payload = *isMeasRead ? 0 : CVorCliSes::ReplyPayload;
                fuzzExpect(slot->rec[payload].toBytes() == question,
                           "a slot holds the reply of its own request");
            }
            break;
        case 6:
            session.PrmFree(slot);
            question.clear();
            break;
        case 7:
            if (script.byte() == 0xFF)
                transport.listener->lost();
            break;
        }
    }
    for (NUXCliParam*& slot : held)
        session.PrmFree(slot);
    return 0;
}
