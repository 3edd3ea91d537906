#include "scheme/TSchItemIndex.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

/// The index never looks into an item, so any distinct addresses stand for them.
CSchZironBaseItem* item(int n)
{
    static char places[64];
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

// Ids added and removed at random, many landing on the same places of the table, and the table grown
// under them: every id still answers with what a plain map says it holds.
TEST(SchItemIndex, ManyIdsAddedAndRemovedAnswerAsAMapDoes)
{
    std::mt19937 random(12);
    TSchItemIndex index;
    std::map<int, std::vector<CSchZironBaseItem*>> expected;
    for (int step = 0; step < 20000; ++step) {
        // Ids from a narrow range collide often; a few far ones and negative ones come too.
        const int id = step % 97 == 0 ? int(random()) : int(random() % 3000) - 500;
        if (random() % 3 == 0) {
            index.remove(id);
            expected.erase(id);
        } else {
            CSchZironBaseItem* added = item(int(random() % 64));
            index.add(id, added);
            expected[id].push_back(added);
        }
        if (step % 1000 == 999)
            for (int probe = -600; probe < 2600; ++probe) {
                const auto found = expected.find(probe);
                ASSERT_EQ(itemsOf(index, probe),
                          found == expected.end() ? std::vector<CSchZironBaseItem*>{} : found->second)
                    << "id " << probe << " at step " << step;
            }
    }
    for (const auto& [id, items] : expected)
        EXPECT_EQ(itemsOf(index, id), items);
}

} // namespace
