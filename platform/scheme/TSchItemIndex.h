#pragma once

#include <QHash>
#include <QVector>

#include <span>

class CSchZironBaseItem;

/// The items of a scheme by one kind of id, in the order they were added. Nearly every id has one item,
/// so that item is held in the hash itself; only ids with several keep a list. A scheme of 50,000
/// elements has some 150,000 ids, and a list for each would cost more than the items' own data.
class TSchItemIndex
{
public:
    using Items = std::span<CSchZironBaseItem* const>;

    void add(int id, CSchZironBaseItem* item);
    void remove(int id);
    void clear();
    bool contains(int id) const { return m_first.contains(id); }
    /// Valid until the index next changes.
    Items items(int id) const;

private:
    QHash<int, CSchZironBaseItem*> m_first;
    /// Every item, the first too, of the ids that have more than one.
    QHash<int, QVector<CSchZironBaseItem*>> m_several;
};
