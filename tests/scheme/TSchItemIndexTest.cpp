#include "scheme/TSchItemIndex.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// The index never looks into an item, so any distinct addresses stand for them.
CSchZironBaseItem* item(int n)
{
    static char places[8];
    return reinterpret_cast<CSchZironBaseItem*>(&places[n]);
}

std::vector<CSchZironBaseItem*> itemsOf(const TSchItemIndex& index, int id)
{
    const auto items = index.items(id);
    return {items.begin(), items.end()};
}

TEST(SchItemIndex, AnIdAnswersWithItsItemsInTheOrderTheyCame)
{
    TSchItemIndex index;
    index.add(7, item(0));
    index.add(9, item(1));
    index.add(7, item(2));
    index.add(7, item(3));

    EXPECT_EQ(itemsOf(index, 7), (std::vector{item(0), item(2), item(3)}));
    EXPECT_EQ(itemsOf(index, 9), (std::vector{item(1)}));
    EXPECT_TRUE(index.items(8).empty());
    EXPECT_TRUE(index.contains(9));
    EXPECT_FALSE(index.contains(8));
}

TEST(SchItemIndex, ARemovedIdTakesAllItsItemsAndMayComeBack)
{
    TSchItemIndex index;
    index.add(7, item(0));
    index.add(7, item(1));
    index.add(9, item(2));
    index.remove(7);

    EXPECT_TRUE(index.items(7).empty());
    EXPECT_FALSE(index.contains(7));
    EXPECT_EQ(itemsOf(index, 9), (std::vector{item(2)}));
    index.add(7, item(3));
    EXPECT_EQ(itemsOf(index, 7), (std::vector{item(3)}));

    index.clear();
    EXPECT_TRUE(index.items(9).empty());
}

} // namespace
