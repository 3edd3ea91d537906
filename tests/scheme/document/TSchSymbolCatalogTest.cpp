/*
 * Checks the symbol catalogue: where the terminals of a placed symbol land, and whether its names
 * agree with those the drawing code knows. The first test places a transformer with different
 * sizes, turns and mirroring and compares two terminals with worked points. The second compares
 * the switching devices of TSchSymbolCatalog with those of TSchSymbolGeometry, so a device added
 * to one of them alone fails here.
 */
#include "scheme/document/TSchSymbolCatalog.h"
#include "scheme/items/TSchSymbolGeometry.h"

#include <gtest/gtest.h>

TEST(TSchSymbolCatalog, terminalsFollowSizeMirrorAndTurn)
{
    struct Case {
        const char* what;
        QSizeF size;
        int rotation;
        bool mirrored;
        QPointF first; ///< of the transformer_3w, centred at (100, 100)
        QPointF second;
    };
    // As drawn, the terminals are offset from the centre by (0, -35) and (-20, 35). With y
    // pointing down, a clockwise quarter turn takes (x, y) to (-y, x), so the second goes to (-35,
    // -20), the point (65, 80). Mirroring comes before turning: (-20, 35) becomes (20, 35) and
    // then (-35, 20), the point (65, 120). The other order would give (135, 80). The first
    // terminal lies on the mirror axis, so mirroring alone shows only in the second.
    const Case cases[] = {
        {"as drawn", {}, 0, false, {100, 65}, {80, 135}},
        {"stretched twice", {120, 140}, 0, false, {100, 30}, {60, 170}},
        {"turned clockwise", {}, 90, false, {135, 100}, {65, 80}},
        {"mirrored", {}, 0, true, {100, 65}, {120, 135}},
        {"mirrored, then turned", {}, 90, true, {135, 100}, {65, 120}},
        {"upside down", {}, 180, false, {100, 135}, {120, 65}},
    };
    const TSchSymbolInfo* symbol = TSchSymbolCatalog::find("transformer_3w");
    ASSERT_NE(symbol, nullptr);
    for (const Case& c : cases) {
        TSchElement element;
        element.pos = {100, 100};
        // A default QSizeF counts as empty, so the cases without a size use the symbol's own.
        element.size = c.size.isEmpty() ? symbol->size : c.size;
        element.rotation = c.rotation;
        element.mirrored = c.mirrored;
        const QPointF first = TSchSymbolCatalog::terminalPoint(element, *symbol, 0);
        const QPointF second = TSchSymbolCatalog::terminalPoint(element, *symbol, 1);
        EXPECT_NEAR(first.x(), c.first.x(), 1e-9) << c.what;
        EXPECT_NEAR(first.y(), c.first.y(), 1e-9) << c.what;
        EXPECT_NEAR(second.x(), c.second.x(), 1e-9) << c.what;
        EXPECT_NEAR(second.y(), c.second.y(), 1e-9) << c.what;
    }
}

TEST(TSchSymbolCatalog, knowsTheNamesThePlugInDispatchesOn)
{
    // The drawing and the catalogue know the same switching devices, and each of them takes a shunt.
    QStringList catalogued;
    for (const TSchSymbolInfo& symbol : TSchSymbolCatalog::all())
        if (symbol.type == TSchItemType::SwitchingDevice) {
            catalogued << symbol.name;
            EXPECT_EQ(symbol.groupTypeId & 1, 1) << symbol.name.toStdString();
        }
    QStringList drawn = TSchSymbolGeometry::switchingDeviceNames();
    // The two lists may be in different orders; sorted, they must match name for name, repeats
    // included.
    catalogued.sort();
    drawn.sort();
    EXPECT_EQ(catalogued, drawn);
    EXPECT_TRUE(drawn.contains("fuse_trolley") && drawn.contains("groundDisconnector"));
    for (const char* name : {"busExt", "air_line", "cable_line", "bus_line", "transformer_power"})
        EXPECT_NE(TSchSymbolCatalog::find(name), nullptr) << name;
    // Names are matched with their case: "breaker" is the known spelling.
    EXPECT_EQ(TSchSymbolCatalog::find("Breaker"), nullptr);
}
