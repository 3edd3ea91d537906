#pragma once

#include "data/NURData.h"

#include <QByteArray>

#include <span>
#include <vector>

/// The packed table of a reply that answers a list in place. Each row is packed as the model gives it, in
/// the model's order, and the table hands the rows out in the order of the list: a reply of a hundred
/// thousand rows is never held as values. Holds the packed rows and where each place's row lies.
class TPlacedTable
{
public:
    TPlacedTable(std::span<const NURField> fields, std::size_t places);

    /// The row of place `at`, instead of any row before.
    void place(std::size_t at, std::span<const NURVar> values);
    /// Place `at` has what place `first` has now, a row or none.
    void repeat(std::size_t at, std::size_t first);

    /// A row for each place, in order, and the row of `none` for a place that has none.
    QByteArray finish(std::span<const NURVar> none) const;
    /// A row for each place that has one, in order.
    QByteArray finishPlaced() const;

private:
    /// Where a row lies among the packed ones; none has a negative length.
    struct TRow {
        qsizetype at = 0;
        qsizetype size = -1;
    };

    QByteArray table(const QByteArray* none) const;

    std::vector<NURField> m_fields;
    QByteArray m_packed;
    std::vector<TRow> m_rows;
};
