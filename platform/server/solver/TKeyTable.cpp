/*
 * Keeps a map from byte keys to integers in three parallel arrays that are filled together by one
 * call and then searched by halving. The sort while filling and the search compare keys through
 * the same byte view, and the search depends on that shared order. Both lookups go through the one
 * search.
 */
#include "server/solver/TKeyTable.h"

#include <algorithm>

namespace {

std::string_view view(const QByteArray& bytes)
{
    // The view borrows the bytes and must not outlive the array it was made from.
    return {bytes.constData(), size_t(bytes.size())};
}

} // namespace

void TKeyTable::assign(std::vector<std::pair<QByteArray, int>> entries)
{
    clear();
    // Stable, so that of one key the entry given last is the last of its run.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return view(a.first) < view(b.first); });
    qsizetype bytes = 0;
    for (const auto& entry : entries)
        bytes += entry.first.size();
    m_keys.reserve(bytes);
    m_ends.reserve(entries.size());
    m_values.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        // Skips all but the last entry of a run of equal keys, so a=1, a=2, b=3 stores a=2 and
        // b=3.
        if (i + 1 < entries.size() && entries[i + 1].first == entries[i].first)
            continue;
        m_keys += entries[i].first;
        m_ends.push_back(quint32(m_keys.size()));
        m_values.push_back(entries[i].second);
    }
    // Repeated keys leave room at the end, which the table would otherwise keep as long as it lives.
    if (m_values.size() < entries.size()) {
        m_keys.squeeze();
        m_ends.shrink_to_fit();
        m_values.shrink_to_fit();
    }
}

void TKeyTable::clear()
{
    m_keys = QByteArray();
    m_ends = {};
    m_values = {};
}

int TKeyTable::value(const QByteArray& key, int none) const
{
    const int found = find(key);
    return found < 0 ? none : m_values[size_t(found)];
}

std::string_view TKeyTable::keyAt(int index) const
{
    // With the keys "ab" and "c" the ends are 2 and 3, so key 1 begins at 2 and is one byte long.
    const quint32 begin = index == 0 ? 0 : m_ends[size_t(index) - 1];
    return {m_keys.constData() + begin, size_t(m_ends[size_t(index)] - begin)};
}

int TKeyTable::find(const QByteArray& key) const
{
    const std::string_view wanted = view(key);
    int low = 0, high = size();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (keyAt(middle) < wanted)
            low = middle + 1;
        else
            high = middle;
    }
    return low < size() && keyAt(low) == wanted ? low : -1;
}
