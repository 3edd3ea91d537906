#pragma once

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

/// A hash of texts to their places, for the long lists of keys that a scheme load asks and answers:
/// open addressing over a power of two of slots, at least twice the texts, so that a hundred thousand
/// texts take no node on the heap each. Holds views of the texts, which must outlive it.
class TTextPlaces
{
public:
    static constexpr std::size_t none = std::numeric_limits<std::uint32_t>::max();

    /// Room for `texts` texts; it grows for more.
    explicit TTextPlaces(std::size_t texts);

    /// The place of `text`, or none.
    std::size_t find(std::string_view text) const;
    /// The place of `text`, which becomes `place` if the text has none yet.
    std::size_t add(std::string_view text, std::size_t place);

private:
    struct TSlot {
        std::string_view text;
        std::uint32_t hash = 0;
        std::uint32_t place = none;
    };

    /// The slot of `text`, or the empty one where it would go.
    std::size_t slotOf(std::string_view text, std::uint32_t hash) const;
    void grow();

    std::vector<TSlot> m_slots;
    std::size_t m_count = 0;
};
