#pragma once

#include <QHash>
#include <QVector>

#include <span>
#include <vector>

class CSchZironBaseItem;

/// The items of a scheme by one kind of id, in the order they were added. Nearly every id has one item,
/// so that item is held in the table itself; only ids with several keep a list. A scheme of 50,000
/// elements has some 150,000 ids, and a list for each would cost more than the items' own data.
///
/// The table is open, probed linearly from the id's hash, so that a look-up, which a refresh makes for
/// every changed element, reads one place in memory rather than following a chain of nodes.
class TSchItemIndex
{
public:
    using Items = std::span<CSchZironBaseItem* const>;

    void add(int id, CSchZironBaseItem* item);
    void remove(int id);
    void clear();
    bool contains(int id) const { return find(id) != nullptr; }
    /// Valid until the index next changes.
    Items items(int id) const;

private:
    struct TSlot {
        int id = 0;
        bool several = false; ///< The id's items are in `m_several`; `item` is the first of them.
        CSchZironBaseItem* item = nullptr; ///< Null for a free slot.
    };

    std::size_t home(int id) const;
    const TSlot* find(int id) const;
    void grow();

    std::vector<TSlot> m_slots; ///< A power of two of them, or none.
    std::size_t m_used = 0;
    /// Every item, the first too, of the ids that have more than one.
    QHash<int, QVector<CSchZironBaseItem*>> m_several;
};
