/*
 * Finds a text's slot by its hash and steps on to the next slot while another text holds it. Both
 * `find` and `add` rely on at least half of the slots being empty, which ends that search.
 */
#include "data/TTextPlaces.h"

#include <functional>

namespace {

std::uint32_t hashOf(std::string_view text)
{
    return std::uint32_t(std::hash<std::string_view>{}(text));
}

} // namespace

TTextPlaces::TTextPlaces(std::size_t texts)
{
    std::size_t capacity = 16;
    // 100 texts get 256 slots, as 128 is less than 200.
    while (capacity < 2 * texts)
        capacity *= 2;
    m_slots.resize(capacity);
}

std::size_t TTextPlaces::find(std::string_view text) const
{
    return m_slots[slotOf(text, hashOf(text))].place;
}

std::size_t TTextPlaces::add(std::string_view text, std::size_t place)
{
    // Growing moves the slots, so it must come before one is chosen.
    if (2 * (m_count + 1) > m_slots.size())
        grow();
    const std::uint32_t hash = hashOf(text);
    TSlot& slot = m_slots[slotOf(text, hash)];
    if (slot.place == none) {
        slot = {text, hash, std::uint32_t(place)};
        ++m_count;
    }
    return slot.place;
}

std::size_t TTextPlaces::slotOf(std::string_view text, std::uint32_t hash) const
{
    // The mask replaces a remainder only because the capacity is a power of two.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = hash & mask;
    while (m_slots[at].place != none && (m_slots[at].hash != hash || m_slots[at].text != text))
        at = (at + 1) & mask;
    return at;
}

void TTextPlaces::grow()
{
    std::vector<TSlot> old(2 * m_slots.size());
    std::swap(old, m_slots);
    for (const TSlot& slot : old)
        if (slot.place != none)
            m_slots[slotOf(slot.text, slot.hash)] = slot;
}
