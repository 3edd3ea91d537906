#include "viewer/loading/TSchNameKeys.h"

#include "binding/TSchBindMeas.h"
#include "binding/TSchBindTech.h"
#include "data/ServerText.h"

#include <algorithm>

namespace {

QByteArray serverText(const QString& key)
{
    // Keys are nearly always plain ASCII, which the server's encoding writes as it stands.
    const bool ascii = std::all_of(key.begin(), key.end(), [](QChar c) { return c.unicode() < 0x80; });
    QByteArray bytes = ascii ? key.toLatin1() : toServerText(key);
    // A conversion sets aside room for the longest writing, which a hundred thousand keys would keep.
    bytes.squeeze();
    return bytes;
}

std::string_view viewOf(const QByteArray& bytes)
{
    return {bytes.constData(), std::size_t(bytes.size())};
}

} // namespace

TSchNameKeys::TSchNameKeys(std::size_t objects) : m_places(objects)
{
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
    const std::size_t next = m_firstBearer.size();
    // The key's characters as they lie, which tell it apart as well as any writing of it.
    const std::string_view characters(reinterpret_cast<const char*>(key.constData()),
                                      std::size_t(key.size()) * sizeof(QChar));
    const std::size_t place = m_places.add(characters, next);
    if (place == next) {
        m_serverKeys << serverText(key);
        m_firstBearer.push_back(-1);
    }
    // Bearers are kept in the order added, each key's last first: the order a name is given in is no
    // matter.
    int& first = m_firstBearer[place];
    m_bearers.push_back(bearer);
    m_bearers.back().next = first;
    first = int(m_bearers.size()) - 1;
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
    if (!m_byServerKey) {
        m_byServerKey.emplace(std::size_t(count));
        for (int at = 0; at < count; ++at)
            m_byServerKey->add(viewOf(m_serverKeys[at]), std::size_t(at));
    }
    const std::size_t found = m_byServerKey->find(viewOf(serverKey));
    const int at = found == TTextPlaces::none ? -1 : int(found);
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
