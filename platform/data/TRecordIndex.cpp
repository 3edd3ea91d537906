/*
 * Keeps records sorted by key in a tree that also counts positions, and seeks in it with probes:
 * records made up of the sought values alone. `TKeyOrder` compares records and probes alike, and
 * the serial decides between equal keys. The tree finds its records by comparing them, so a
 * record's key values and serial must not change while it is in the tree.
 */
#include "data/TRecordIndex.h"

#include <algorithm>
#include <cmath>

namespace {

enum class Rank { Empty, Number, Bytes };

// The order of the enumerators is the sort order of the ranks.
Rank rankOf(const NURVar& var)
{
    if (var.isNull())
        return Rank::Empty;
    if (var.isNumber())
        return Rank::Number;
    return var.toBytes().isEmpty() ? Rank::Empty : Rank::Bytes;
}

int compareNumbers(double a, double b)
{
    // Not-a-number sorts before every number, so that the order stays total.
    if (std::isnan(a) || std::isnan(b))
        return int(!std::isnan(a)) - int(!std::isnan(b));
    return (a > b) - (a < b);
}

} // namespace

int compareKeyValues(const NURVar& a, const NURVar& b)
{
    const Rank rankA = rankOf(a);
    const Rank rankB = rankOf(b);
    if (rankA != rankB)
        return rankA < rankB ? -1 : 1;
    switch (rankA) {
    case Rank::Empty:
        return 0;
    case Rank::Number:
        return compareNumbers(a.toDouble(), b.toDouble());
    case Rank::Bytes:
        return a.toBytes().compare(b.toBytes());
    }
    return 0;
}

bool TKeyOrder::operator()(const TArrayRecord* a, const TArrayRecord* b) const
{
    const int count = int(fields.size());
    for (int i = 0; i < count; ++i) {
        // A probe holds fewer values than the key has fields: past them, it ties with every record.
        if ((a->probeCount >= 0 && i >= a->probeCount) || (b->probeCount >= 0 && i >= b->probeCount))
            break;
        // A probe's values stand in key order, a record's by field number.
        const NURVar& valueA = a->values[a->probeCount >= 0 ? i : fields[i]];
        const NURVar& valueB = b->values[b->probeCount >= 0 ? i : fields[i]];
        if (const int order = compareKeyValues(valueA, valueB))
            return descending ? order > 0 : order < 0;
    }
    // Descending does not turn this round: records with equal keys stay in ascending order of
    // serial.
    return a->serial < b->serial;
}

bool TRecordIndex::uses(int field) const
{
    const std::vector<int>& fields = order().fields;
    return std::find(fields.begin(), fields.end(), field) != fields.end();
}

TArrayRecord* TRecordIndex::at(int index) const
{
    if (index < 0 || index >= size())
        return nullptr;
    return const_cast<TArrayRecord*>(*m_tree.find_by_order(index));
}

TArrayRecord TRecordIndex::probe(std::span<const NURVar> values, size_t fields, quint64 serial)
{
    TArrayRecord probe;
    const size_t count = std::min(values.size(), fields);
    probe.values.assign(values.begin(), values.begin() + count);
    probe.probeCount = int(count);
    probe.serial = serial;
    return probe;
}

int TRecordIndex::bound(std::span<const NURVar> values, quint64 serial) const
{
    const TArrayRecord sought = probe(values, order().fields.size(), serial);
    // Counts the records that sort before the probe. For keys 3, 5, 5, 8 and sought 5, a probe
    // before all its equals gives 1, and one after them gives 3.
    return int(m_tree.order_of_key(&sought));
}

TArrayRecord* TRecordIndex::first(std::span<const NURVar> values, int* position) const
{
    const TArrayRecord sought = probe(values, order().fields.size(), TArrayRecord::beforeAll);
    const auto found = m_tree.lower_bound(&sought);
    // The position is set even if nothing matches; it is then where a match would stand.
    if (position)
        *position = int(m_tree.order_of_key(&sought));
    if (found == m_tree.end())
        return nullptr;
    // The first record not before the probe matches unless the probe sorts before it too.
    TArrayRecord after = sought;
    after.serial = TArrayRecord::afterAll;
    return m_tree.get_cmp_fn()(&after, *found) ? nullptr : const_cast<TArrayRecord*>(*found);
}
