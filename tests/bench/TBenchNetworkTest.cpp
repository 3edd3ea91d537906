#include "measure/TBenchNetwork.h"

#include "TDrawingChecks.h"
#include "site/CSiteBuilder.h"
#include "site/TSiteLayout.h"
#include "site/TSitePlan.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

int boundElements(const TSiteDrawing& drawing)
{
    return int(std::count_if(drawing.items.begin(), drawing.items.end(),
                             [](const TSiteDrawing::Item& item) { return !item.equipKey.isEmpty(); }));
}

} // namespace

// The bench asks for a number of bound elements and gets at least so many, fewer than one substation's
// more; the picture is one that a dispatcher could read, every equipment has its second measurement,
// and there is always something open and something marked.
TEST(BenchNetwork, GivesTheBoundElementsAskedForInAReadablePicture)
{
    for (const int asked :
         {1, 12, BenchNetwork::boundElements(10), BenchNetwork::boundElements(10) + 1, 700}) {
        SCOPED_TRACE(asked);
        const TSiteNetwork network = BenchNetwork::make(asked);
        const TSitePlan plan(network);
        const TSiteDrawing drawing = SiteLayout::drawInPlace(plan);
        EXPECT_GE(boundElements(drawing), asked);
        EXPECT_LT(boundElements(drawing), asked + BenchNetwork::boundElements(10));
        EXPECT_EQ(faultsOf(drawing), QStringList{});
        for (const auto& e : plan.equipment())
            EXPECT_GE((e.position.locId ? 1 : 0) + int(e.analogs.size()), 1) << e.source->id.toStdString();
        EXPECT_FALSE(network.marks.empty());
        EXPECT_TRUE(std::any_of(network.equipment.begin(), network.equipment.end(),
                                [](const TSiteNetwork::Equipment& e) { return !e.closed; }));
    }
}

TEST(BenchNetwork, BuildsASiteWhoseSchemeConvertsOnTheNetworksNodes)
{
    const TSiteNetwork network = BenchNetwork::make(200);
    QTemporaryDir dir;
    const auto built = CSiteBuilder::build(network, dir.filePath("site"), "bench");
    ASSERT_TRUE(built) << built.error().toStdString();
    // Where a line meets a single terminal, the builder leaves a wire of no length, whose ends the
    // converter warns of: two for each bay.
    const auto lines =
        std::count_if(network.equipment.begin(), network.equipment.end(),
                      [](const TSiteNetwork::Equipment& e) { return e.cimClass == "ACLineSegment"; });
    EXPECT_EQ(conversionFaults(SiteLayout::drawInPlace(TSitePlan(network)), built->scheme, int(lines) * 4),
              QStringList{});
}
