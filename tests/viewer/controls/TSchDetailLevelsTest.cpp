/*
 * Checks that the visibility of detail levels survives saving: detailLevelsText turns one list
 * into text, and applyDetailLevels sets the levels of another list by their codes and returns how
 * many it changed.
 */
#include "viewer/controls/TSchDetailLevels.h"
#include "client/CStringParams.h"
#include "scheme/SchModelTypes.h"

#include <gtest/gtest.h>

namespace {

struct Levels {
    explicit Levels(std::initializer_list<std::pair<const char*, bool>> given)
    {
        for (const auto& [code, visible] : given)
            owned.push_back({QString(), QString::fromUtf8(code), visible});
        // The pointers are taken once the vector has its final size; taken in the first loop, they
        // would dangle as soon as push_back reallocates.
        for (auto& level : owned)
            list.append(&level);
    }
    std::vector<DETAIL_LEVEL_struct> owned;
    QList<DETAIL_LEVEL_struct*> list;
};

} // namespace

TEST(TSchDetailLevelsTest, WhatIsSavedReadsBack)
{
    const Levels saved{{"0", true}, {"подписи", false}, {"a,b", true}};
    Levels read{{"0", true}, {"подписи", true}, {"a,b", false}};
    // "подписи" and "a,b" differ from what was saved, so 2 levels change; the comma inside a code
    // must not split its entry.
    EXPECT_EQ(applyDetailLevels(detailLevelsText(saved.list), read.list), 2);
    EXPECT_FALSE(read.owned[1].visible);
    EXPECT_TRUE(read.owned[2].visible);
    EXPECT_EQ(applyDetailLevels(detailLevelsText(saved.list), read.list), 0) << "nothing left to change";
}

TEST(TSchDetailLevelsTest, OnlyZeroAndOneChangeALevel)
{
    Levels levels{{"a", true}, {"b", false}, {"c", true}};
    const CStringParams shown(QStringLiteral("a=yes,b=1,x=0"), u',');
    CStringParams saved;
    saved.setValue(QStringLiteral("levels"), shown.getParams(u','));
    // "a=yes" is ignored, "b=1" shows b, and x names no level, so 1 level changes.
    EXPECT_EQ(applyDetailLevels(saved.getParams(u';'), levels.list), 1);
    EXPECT_TRUE(levels.owned[0].visible);
    EXPECT_TRUE(levels.owned[1].visible);
    EXPECT_TRUE(levels.owned[2].visible) << "a code not saved keeps its level";
    EXPECT_EQ(applyDetailLevels("", levels.list), 0);
    EXPECT_EQ(applyDetailLevels("other=1", levels.list), 0);
}
