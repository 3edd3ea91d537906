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
