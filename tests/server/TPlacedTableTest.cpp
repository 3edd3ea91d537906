/*
 * Compares tables whose rows were placed out of order with tables that CTablePacker packs row by
 * row. Packed bytes are compared, so field types, values, empties and row order have to agree.
 */
#include "server/TPlacedTable.h"
#include "data/Packing.h"

#include <gtest/gtest.h>

namespace {

using F = NURFieldType;

const NURField fields[] = {{"KeyLink", F::Char, 32, 0}, {"name_", F::Memo, 0, 1}, {"id", F::Int32, 0, 2}};

/// The table that the packer of a reply makes of the rows in order.
QByteArray packed(const std::vector<std::vector<NURVar>>& rows)
{
    CTablePacker packer(fields);
    for (const auto& row : rows)
        packer.append(row);
    return packer.finish();
}

} // namespace

TEST(TPlacedTable, RowsPlacedInAnyOrderPackAsTheListsOrder)
{
    const std::vector<NURVar> first{"k1", "Первый", 1};
    const std::vector<NURVar> second{"k2", NURVar::null(F::Memo), 2};
    const std::vector<NURVar> replaced{"k2", "Второй", 3};
    const std::vector<NURVar> none{NURVar::null(F::Char), NURVar::null(F::Memo), NURVar::null(F::Int32)};

    // Slots 0 to 4 end as first, none, none, replaced, first: the later place(3) wins and
    // repeat(4, 0) takes the row of slot 0. finish fills the gaps with the given row; finishPlaced
    // leaves them out, so three rows remain.
    TPlacedTable table(fields, 5);
    table.place(3, second);
    table.place(0, first);
    table.place(3, replaced);
    table.repeat(4, 0);
    table.repeat(2, 1); // a repeat of nothing is nothing
    EXPECT_EQ(table.finish(none), packed({first, none, none, replaced, first}));
    EXPECT_EQ(table.finishPlaced(), packed({first, replaced, first}));

    EXPECT_EQ(TPlacedTable(fields, 0).finish(none), packed({}));
    EXPECT_EQ(TPlacedTable(fields, 2).finishPlaced(), packed({}));
}
