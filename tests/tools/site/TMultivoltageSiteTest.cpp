/*
 * Builds a site from the outside network file and holds it against the counts known for that file.
 * The first test looks at the rows the build left in the SQLite file. The second reads the network
 * again, plans and draws it in memory, and checks that drawing against the scheme the build wrote.
 */
#include "site/CSiteBuilder.h"

#include "TDrawingChecks.h"
#include "TNetworkData.h"
#include "TSiteDatabase.h"
#include "site/TSiteLayout.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TMultivoltageSite : public testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the body from running, so the tests can use the file without
        // asking for it again.
        if (!QFile::exists(multivoltageNetwork()))
            GTEST_SKIP() << "no network file " << multivoltageNetwork().toStdString();
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(TMultivoltageSite, BuildsWithARowForEveryObject)
{
    const auto built = CSiteBuilder::build(multivoltageNetwork(), dir.filePath("site"));
    ASSERT_TRUE(built) << built.error().toStdString();
    EXPECT_EQ(built->equipment, 161);
    EXPECT_EQ(built->measurements, 161 + 88 + 26);
    EXPECT_TRUE(QFile::exists(dir.filePath("site/files/forms/.xsde_/multivoltage.xsde_")));

    TSiteDatabase db(dir.filePath("site"));
    // 111 nodes, 5 voltages, 161 equipment and a state for each, 88 positions, the accident flags of 26
    // lines.
    EXPECT_EQ(db.count("IdentifiedObject"), 111 + 5 + 161 + 161 + 88 + 26);
    EXPECT_EQ(db.count("IdentifiedObject", "ClassName = 'ConnectivityNode'"), 111);
    EXPECT_EQ(db.count("Equipment"), 161);
    EXPECT_EQ(db.count("Equipment", "isSource = 1"), 2);
    // 116 equipment of two terminals, 44 of one and the transformer of three make up the 161: 232
    // + 44 + 3 = 279 rows.
    EXPECT_EQ(db.count("Terminal"), 116 * 2 + 44 + 3);
    EXPECT_EQ(db.count("Measurement", "type_loc = 'position'"), 88);
    EXPECT_EQ(db.count("Discrete"), 88);
    EXPECT_EQ(db.count("ValueArchive", "id IN (SELECT locId FROM Measurement WHERE type_loc = 'position')"),
              88);
    // The load break switches are told as disconnectors, the branch as a line.
    EXPECT_EQ(db.count("IdentifiedObject", "ClassName = 'Disconnector'"), 24 + 54);
    EXPECT_EQ(db.count("IdentifiedObject", "ClassName = 'ACLineSegment'"), 25 + 1);
    EXPECT_EQ(db.count("Cim_Nodes"), 11);
    EXPECT_EQ(db.value("SELECT terminals FROM Cim_Nodes WHERE className = 'PowerTransformer'"), 3);
}

TEST_F(TMultivoltageSite, ItsSchemeConvertsToTheNetworksOwnNodes)
{
    const auto built = CSiteBuilder::build(multivoltageNetwork(), dir.filePath("site"));
    ASSERT_TRUE(built) << built.error().toStdString();
    const auto network = SiteNetwork::read(multivoltageNetwork());
    const TSitePlan plan(*network);

    // Only a node that joins fewer than two terminals has a loose end: one for each terminal missing.
    std::map<QString, int> terminals;
    for (const auto& e : plan.equipment())
        for (const auto& node : e.source->nodes)
            ++terminals[node];
    int looseEnds = 0;
    // A node with no terminal adds 2, one with a single terminal adds 1, and three terminals add 0
    // because the difference is cut off at zero. The lookup gives 0 for a node that no equipment
    // names.
    for (const auto& node : network->nodes)
        looseEnds += std::max(0, 2 - terminals[node.id]);
    const auto drawing = SiteLayout::draw(plan);
    EXPECT_EQ(conversionFaults(drawing, built->scheme, looseEnds), QStringList{});
    int bound = 0;
    // Items without an equipment key or without nodes are passed over; the two conditions together
    // add 1 or 0.
    for (const auto& item : drawing.items)
        bound += !item.equipKey.isEmpty() && !item.nodes.isEmpty();
    EXPECT_EQ(bound, 161);
}
