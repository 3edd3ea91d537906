#include "scheme/document/TSchDocument.h"

#include <gtest/gtest.h>

TEST(TSchDocument, equipmentIsAnsweredByWhatDrawsItBest)
{
    TSchDocument document;
    const auto add = [&](int id, int equipment, QVector<int> nodes, QVector<int> inner = {}) {
        TSchElement e;
        e.id = id;
        e.equipmentId = equipment;
        e.nodes = nodes;
        e.innerEquipment = inner;
        document.elements.append(e);
    };
    add(1, 100, {});           // a value display of breaker 100, drawn first
    add(2, 100, {1, 2});       // the breaker itself
    add(3, 0, {}, {100, 200}); // a composite bay holding it and a disconnector
    add(4, 0, {});             // a text
    document.buildIndex();

    EXPECT_EQ(document.equipment(100)->id, 2);
    EXPECT_EQ(document.equipment(200)->id, 3);
    EXPECT_EQ(document.equipment(0), nullptr);
    EXPECT_EQ(document.element(4)->equipmentId, 0);
    EXPECT_EQ(document.element(5), nullptr);
    EXPECT_EQ(document.largestId(), 200);
}

TEST(TSchDocument, repeatedIdsAnswerAsTheyAlwaysHave)
{
    TSchDocument document;
    const auto add = [&](int id, int equipment, QVector<int> nodes, QVector<int> inner = {}, int owner = 0) {
        TSchElement e;
        e.id = id;
        e.equipmentId = equipment;
        e.nodes = nodes;
        e.innerEquipment = inner;
        e.owner = owner;
        if (owner != 0)
            e.type = TSchItemType::Caption;
        document.elements.append(e);
    };
    add(10, 300, {});           // row 0: a value display
    add(11, 300, {5, 6});       // row 1: the first that draws the equipment with its terminals
    add(12, 300, {7, 8});       // row 2: another, later
    add(13, 0, {}, {400});      // row 3: the first composite holding 400
    add(14, 0, {}, {400, 300}); // row 4: another, and one that holds 300 drawn outside too
    add(20, 0, {}, {}, 11);     // row 5: a caption of element 11
    add(15, 0, {});             // row 6
    add(20, 0, {}, {}, 11);     // row 7: a second element of id 20, also a caption of 11
    add(21, 0, {}, {}, 11);     // row 8
    document.buildIndex();

    EXPECT_EQ(document.equipment(300)->id, 11);
    EXPECT_EQ(document.equipment(400)->id, 13);
    EXPECT_EQ(document.element(20), &document.elements[7]);
    const auto captions = document.captionsOf(11);
    ASSERT_EQ(captions.size(), 3);
    EXPECT_EQ(captions[0], &document.elements[5]);
    EXPECT_EQ(captions[1], &document.elements[7]);
    EXPECT_EQ(captions[2], &document.elements[8]);
    EXPECT_TRUE(document.captionsOf(12).isEmpty());
    EXPECT_EQ(document.largestId(), 400);
}
