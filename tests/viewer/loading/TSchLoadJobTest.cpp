/*
 * Pins the converted scheme's name: the last extension becomes xml, and a name without a dot gains
 * the bare letters.
 */
#include "viewer/loading/TSchLoadJob.h"

#include <gtest/gtest.h>

TEST(TSchLoadJobTest, TheConvertedSchemeLiesBesideItsFile)
{
    EXPECT_EQ(convertedFileName("a.xsde_"), "a.xml");
    EXPECT_EQ(convertedFileName("a.b.xsde_"), "a.b.xml");
    EXPECT_EQ(convertedFileName("abc"), "abcxml");
}
