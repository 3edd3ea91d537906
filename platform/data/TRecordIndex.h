#pragma once

#include "data/TArrayRecord.h"

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <span>

/// Orders two values of one key field: null and empty bytes first and alike, then numbers, then bytes.
int compareKeyValues(const NURVar& a, const NURVar& b);

/// The order of one key: its fields, then the order of posting, so that no two records are equal.
struct TKeyOrder {
    std::vector<int> fields; ///< Field numbers; none orders by posting alone.
    bool descending = false;

    bool operator()(const TArrayRecord* a, const TArrayRecord* b) const;
};

/// The records of one array in the order of one key. Posting, removal, the record at a position and a seek
/// are all logarithmic, so that filling a large array never becomes quadratic.
class TRecordIndex
{
public:
    explicit TRecordIndex(const TKeyOrder& order = {}) : m_tree(order) {}

    const TKeyOrder& order() const { return m_tree.get_cmp_fn(); }
    bool uses(int field) const;

    void insert(const TArrayRecord* rec) { m_tree.insert(rec); }
    void erase(const TArrayRecord* rec) { m_tree.erase(rec); }
    void clear() { m_tree.clear(); }

    int size() const { return int(m_tree.size()); }
    TArrayRecord* at(int index) const;

    /// The positions of the first record whose leading key fields equal `values`, and of the first after
    /// those: equal when none match.
    int lowerBound(std::span<const NURVar> values) const { return bound(values, TArrayRecord::beforeAll); }
    int upperBound(std::span<const NURVar> values) const { return bound(values, TArrayRecord::afterAll); }
    /// The first record that matches `values`, or null; a seek that asks no position walks the tree once.
    TArrayRecord* first(std::span<const NURVar> values, int* position) const;

    template <class Visit>
    void forEach(Visit visit) const
    {
        for (const TArrayRecord* rec : m_tree)
            visit(const_cast<TArrayRecord*>(rec));
    }

private:
    static TArrayRecord probe(std::span<const NURVar> values, size_t fields, quint64 serial);
    int bound(std::span<const NURVar> values, quint64 serial) const;

    using Tree = __gnu_pbds::tree<const TArrayRecord*, __gnu_pbds::null_type, TKeyOrder,
                                  __gnu_pbds::rb_tree_tag, __gnu_pbds::tree_order_statistics_node_update>;
    Tree m_tree;
};
