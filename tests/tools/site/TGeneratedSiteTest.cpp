#include "site/CSiteBuilder.h"

#include "TDrawingChecks.h"
#include "TGeneratedNetwork.h"
#include "TSiteDatabase.h"
#include "site/TSiteLayout.h"
#include "site/TSitePlan.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// About 1,200 nodes, meshed, with nothing placed, ids of 36 characters and names that Windows-1251 cannot
// write: built, drawn without a fault, converted to the network's own nodes, and every id and name kept.
TEST(GeneratedSite, ALargeMeshedNetworkBuildsWithEveryIdAndNameWhole)
{
    const TSiteNetwork network = TGeneratedNetwork::make(60, 7);
    ASSERT_EQ(network.nodes.size(),
              60 * TGeneratedNetwork::nodesPerSubstation + 105 * TGeneratedNetwork::nodesPerLine);
    ASSERT_EQ(network.nodes.front().id.size(), 36);

    QTemporaryDir dir;
    const auto built = CSiteBuilder::build(network, dir.filePath("site"), "generated");
    ASSERT_TRUE(built) << built.error().toStdString();
    const TSitePlan plan(network);
    const TSiteDrawing drawing = SiteLayout::draw(plan);
    EXPECT_EQ(faultsOf(drawing), QStringList{});
    // The spare nodes are the only ones with one terminal; none has none.
    EXPECT_EQ(conversionFaults(drawing, built->scheme, 60 * 2), QStringList{});

    // The builder names the nodes of every bound element by the file's own ids.
    std::map<QString, int> seen;
    for (const auto& [element, nodes] : built->terminalNodes)
        for (const QString& id : nodes)
            ++seen[id];
    EXPECT_EQ(seen.size(), network.nodes.size());
    for (const auto& node : network.nodes)
        EXPECT_TRUE(seen.count(node.id)) << node.id.toStdString();

    TSiteDatabase db(dir.filePath("site"));
    for (const auto* e : {&network.equipment.front(), &network.equipment.back()})
        EXPECT_EQ(db.value(QString("SELECT name_ FROM IdentifiedObject WHERE KeyLink = '%1'")
                               .arg(QString(siteKey("equipment", e->id))))
                      .toString(),
                  e->name);
    EXPECT_EQ(db.count("IdentifiedObject", "ClassName = 'ConnectivityNode'"), int(network.nodes.size()));
}
