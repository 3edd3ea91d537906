#include "viewer/operator/TSchManualMenu.h"

#include "support/TestRecords.h"

#include <gtest/gtest.h>

TEST(TSchManualMenu, anAccidentFlagNamesTheAccidentByTheClassOfItsObject)
{
    using F = NURFieldType;
    const CNUArray table = recordsOf(
        {{"locId", F::Int32},
         {"objClass", F::Memo},
         {"objName", F::Memo},
         {"VAL", F::Int32},
         {"_is_edit_", F::Bool}},
        {{7, "line", QStringLiteral("ВЛ 110 Северная"), 1, true}, {8, "Substation", QString(), 0, false}});
    const std::vector<TSchAccidentFlag> expected{
        {7, QStringLiteral("Авария на линии. ВЛ 110 Северная"), true, true},
        {8, QStringLiteral("Авария на ПС.  "), false, false},
    };
    EXPECT_EQ(accidentFlagsOf(table), expected);
}
