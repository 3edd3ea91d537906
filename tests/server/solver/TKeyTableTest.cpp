/*
 * Checks key lookup in a table filled at one go, with repeated, empty and missing keys.
 */
#include "server/solver/TKeyTable.h"

#include <gtest/gtest.h>

TEST(KeyTable, FindsEachKeyAndTheLastNumberOfARepeatedOne)
{
    TKeyTable table;
    // Seven pairs leave five keys: "b" ends as 5 and "ab" as 7, and the empty string is a key like
    // the others.
    table.assign({{"b", 1}, {"ab", 2}, {"abc", 3}, {"", 4}, {"b", 5}, {"a", 6}, {"ab", 7}});
    EXPECT_EQ(table.size(), 5);
    const struct {
        const char* key;
        int value;
    } cases[] = {
        {"b", 5}, {"ab", 7}, {"abc", 3}, {"", 4}, {"a", 6}, {"abcd", -1}, {"aa", -1}, {"c", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(table.value(c.key), c.value) << c.key;
        // A missing key gives -1 unless the caller passes another fallback.
        EXPECT_EQ(table.contains(c.key), c.value >= 0) << c.key;
    }
    EXPECT_EQ(table.value("c", -7), -7);
}

TEST(KeyTable, AnEmptyOrClearedTableHasNoKey)
{
    TKeyTable table;
    EXPECT_FALSE(table.contains(""));
    table.assign({{"K0001", 1}});
    EXPECT_TRUE(table.contains("K0001"));
    table.clear();
    EXPECT_EQ(table.size(), 0);
    EXPECT_EQ(table.value("K0001"), -1);
}
