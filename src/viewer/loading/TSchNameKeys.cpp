#include "viewer/loading/TSchNameKeys.h"

#include "binding/TSchBindMeas.h"
#include "binding/TSchBindTech.h"
#include "data/ServerText.h"

#include <algorithm>

namespace {

std::size_t tableSize(std::size_t keys)
{
    // At most half full, and a power of two, so that a slot is a hash's low bits.
    std::size_t size = 16;
    while (size < 2 * keys)
        size *= 2;
    return size;
}

QByteArray serverText(const QString& key)
{
    // Keys are nearly always plain ASCII, which the server's encoding writes as it stands.
    const bool ascii = std::all_of(key.begin(), key.end(), [](QChar c) { return c.unicode() < 0x80; });
    QByteArray bytes = ascii ? key.toLatin1() : toServerText(key);
    // A conversion sets aside room for the longest writing, which a hundred thousand keys would keep.
    bytes.squeeze();
    return bytes;
}

} // namespace

TSchNameKeys::TSchNameKeys(std::size_t objects) : m_slots(tableSize(objects))
{
    m_keys.reserve(objects);
    m_serverKeys.reserve(int(objects));
    m_firstBearer.reserve(objects);
    m_bearers.reserve(objects);
}

void TSchNameKeys::add(const QString& key, TSchBindTech* tech)
{
    add(key, TBearer{tech, nullptr, -1});
}

void TSchNameKeys::add(const QString& key, TSchBindMeas* meas)
{
    add(key, TBearer{nullptr, meas, -1});
}

void TSchNameKeys::add(const QString& key, const TBearer& bearer)
{
    if (key.isEmpty())
        return;
    if (2 * (m_keys.size() + 1) > m_slots.size())
        grow();
    const uint hash = qHash(QStringView(key));
    TSlot& slot = m_slots[slotOf(key, hash)];
    if (slot.key < 0) {
        slot = {hash, int(m_keys.size())};
        m_keys.emplace_back(key);
        m_serverKeys << serverText(key);
        m_firstBearer.push_back(-1);
    }
    // Bearers are kept in the order added, each key's last first: the order a name is given in is no
    // matter.
    int& first = m_firstBearer[std::size_t(slot.key)];
    m_bearers.push_back(bearer);
    m_bearers.back().next = first;
    first = int(m_bearers.size()) - 1;
}

std::size_t TSchNameKeys::slotOf(QStringView key, uint hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const TSlot& slot = m_slots[at];
        if (slot.key < 0 || (slot.hash == hash && m_keys[std::size_t(slot.key)] == key))
            return at;
    }
}

void TSchNameKeys::grow()
{
    std::vector<TSlot> larger(m_slots.size() * 2);
    const std::size_t mask = larger.size() - 1;
    for (const TSlot& slot : m_slots) {
        if (slot.key < 0)
            continue;
        std::size_t at = slot.hash & mask;
        while (larger[at].key >= 0)
            at = (at + 1) & mask;
        larger[at] = slot;
    }
    m_slots = std::move(larger);
}

int TSchNameKeys::keyOf(const QByteArray& serverKey)
{
    // The reply leaves out the keys that the server does not know, which are few, and keeps the order
    // of the others; any other reply is looked up key by key.
    constexpr int skipped = 64;
    const int count = int(m_serverKeys.size());
    for (int at = m_next; at < std::min(count, m_next + skipped); ++at)
        if (m_serverKeys[at] == serverKey) {
            m_next = at + 1;
            return at;
        }
    if (m_byServerKey.isEmpty()) {
        m_byServerKey.reserve(count);
        for (int at = 0; at < count; ++at)
            m_byServerKey.insert(m_serverKeys[at], at);
    }
    const int at = m_byServerKey.value(serverKey, -1);
    if (at >= m_next)
        m_next = at + 1;
    return at;
}

void TSchNameKeys::name(const std::vector<CVorToolObjName::TName>& found)
{
    m_next = 0;
    for (const CVorToolObjName::TName& one : found) {
        const int key = keyOf(one.key);
        if (key < 0)
            continue;
        for (int at = m_firstBearer[std::size_t(key)]; at >= 0; at = m_bearers[std::size_t(at)].next) {
            const TBearer& bearer = m_bearers[std::size_t(at)];
            (bearer.tech ? bearer.tech->name : bearer.meas->name) = one.name;
        }
    }
}
