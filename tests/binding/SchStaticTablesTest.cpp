/*
 * Checks rows of a static property table against the names and bit positions expected of them.
 */
#include "binding/SchStaticTables.h"

#include <gtest/gtest.h>

TEST(SchStaticTables, perTerminalRowsHoldTheFirstBitsPosition)
{
    ASSERT_EQ(SchSSLProp.size(), SchSSLRow::Count);
    // The mask is a shift count, not a bit pattern: terminal 2 of Grounded is bit 20, so that row
    // holds 18.
    const auto bit = [](int row, int terminal) { return 1u << (SchSSLProp[row].mask + terminal); };
    EXPECT_EQ(bit(SchSSLRow::Grounded, 2), 1u << 20);
    EXPECT_EQ(bit(SchSSLRow::DeEnergised, 3), 1u << 27);
    EXPECT_EQ(SchSSLProp[SchSSLRow::Grounded].name, "Заземлен");
    EXPECT_EQ(SchSSLProp[SchSSLRow::DeEnergised].name, "Обесточен");
    // An alarm is drawn from the alarm count: no flag word selects it.
    EXPECT_EQ(SchSSLProp[SchSSLRow::Alarm].name, "ЗИРОН_ТРЕВОГА");
    EXPECT_EQ(SchSSLProp[SchSSLRow::Alarm].mask, 0);
    EXPECT_EQ(SchSSLProp.back().name, "ЗИРОН_НЕДОСТОВЕРНОСТЬ_ТЕЛЕМЕХАНИКА_ВЫКАТНОЙ");
}
