#pragma once

#include <QByteArray>

#include <string_view>
#include <utility>
#include <vector>

/// Numbers by the keys of tens of thousands of rows, such as the node of each terminal. The keys lie side by
/// side in one block in their sorted order and are found by halving, rather than each in a block of its own
/// under a hash: a key of 32 bytes takes 40 rather than about a hundred. It is filled at once.
class TKeyTable
{
public:
    /// Of a key given twice, the number given last counts, as a hash's insert would have it.
    void assign(std::vector<std::pair<QByteArray, int>> entries);
    void clear();

    /// `none` for a key that is not in the table.
    int value(const QByteArray& key, int none = -1) const;
    bool contains(const QByteArray& key) const { return find(key) >= 0; }
    int size() const { return int(m_values.size()); }

private:
    std::string_view keyAt(int index) const;
    /// The index of the key; -1 when it is not in the table.
    int find(const QByteArray& key) const;

    QByteArray m_keys;           ///< Back to back, in sorted order.
    std::vector<quint32> m_ends; ///< Where each key ends in `m_keys`; it starts where the one before ends.
    std::vector<int> m_values;
};
