#include "scheme/TSchItemIndex.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

std::size_t TSchItemIndex::home(int id) const
{
    // Fibonacci hashing: ids that follow one another land far apart.
    return std::size_t((std::uint32_t(id) * 0x9E3779B9u) >> (32 - std::countr_zero(m_slots.size())));
}

const TSchItemIndex::TSlot* TSchItemIndex::find(int id) const
{
    if (m_slots.empty())
        return nullptr;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = home(id);; at = (at + 1) & mask) {
        const TSlot& slot = m_slots[at];
        if (!slot.item)
            return nullptr;
        if (slot.id == id)
            return &slot;
    }
}

void TSchItemIndex::grow()
{
    const std::size_t size = std::max<std::size_t>(16, m_slots.size() * 2);
    const std::vector<TSlot> old = std::exchange(m_slots, std::vector<TSlot>(size));
    const std::size_t mask = m_slots.size() - 1;
    for (const TSlot& slot : old) {
        if (!slot.item)
            continue;
        std::size_t at = home(slot.id);
        while (m_slots[at].item)
            at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}

void TSchItemIndex::add(int id, CSchZironBaseItem* item)
{
    if (!item)
        return;
    // At most three quarters full, so that a probe stays short.
    if ((m_used + 1) * 4 > m_slots.size() * 3)
        grow();
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = home(id);
    while (m_slots[at].item && m_slots[at].id != id)
        at = (at + 1) & mask;
    TSlot& slot = m_slots[at];
    if (!slot.item) {
        slot = {id, false, item};
        ++m_used;
        return;
    }
    QVector<CSchZironBaseItem*>& all = m_several[id];
    if (!slot.several)
        all.append(slot.item);
    slot.several = true;
    all.append(item);
}

void TSchItemIndex::remove(int id)
{
    const TSlot* found = find(id);
    if (!found)
        return;
    if (found->several)
        m_several.remove(id);
    // Backward shift: the slots after the freed one that would no longer be reached from their home
    // move up, so that no probe ever stops short of its id.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t hole = std::size_t(found - m_slots.data());
    for (std::size_t at = (hole + 1) & mask; m_slots[at].item; at = (at + 1) & mask) {
        const std::size_t want = home(m_slots[at].id);
        // The slot may stay if its home lies cyclically in (hole, at].
        if (((at - want) & mask) < ((at - hole) & mask))
            continue;
        m_slots[hole] = m_slots[at];
        hole = at;
    }
    m_slots[hole] = {};
    --m_used;
}

void TSchItemIndex::clear()
{
    m_slots = {};
    m_used = 0;
    m_several.clear();
}

TSchItemIndex::Items TSchItemIndex::items(int id) const
{
    const TSlot* found = find(id);
    if (!found)
        return {};
    if (found->several) {
        const QVector<CSchZironBaseItem*>& all = *m_several.constFind(id);
        return {all.constData(), std::size_t(all.size())};
    }
    return {&found->item, 1};
}
