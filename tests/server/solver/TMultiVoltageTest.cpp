/*
 * Replays switching cases from a JSON network file against the solver and compares the dead and
 * grounded nodes with the lists given for each case. The loader turns string ids into the numbers
 * the solver works with, and the results are turned back into ids for comparison. One solver
 * serves all the cases, so each starts by restoring the stored switch states.
 */
#include "server/solver/TNetworkSolver.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <set>

namespace {

/// The published multi-voltage network lies outside the repository; the test runs where it is found.
QString networkFile()
{
    // The fallback applies when the variable is unset; one set to an empty string yields
    // "/multivoltage.json".
    const auto folder = qEnvironmentVariable("VOR_NETWORK_DATA", "/work/shared/networks");
    return folder + "/multivoltage.json";
}

/// The network of the file in the solver, with its stored switch states.
struct TLoadedNetwork {
    TNetworkSolver solver;
    QStringList nodeIds;
    std::map<QString, int> equipment;
    std::map<int, bool> storedClosed;

    explicit TLoadedNetwork(const QJsonObject& file)
    {
        // A node's number is its place in nodeIds, so nodesWhere can turn a number back into an
        // id.
        std::map<QString, int> nodes;
        for (const auto& node : file["nodes"].toArray()) {
            nodes[node.toObject()["id"].toString()] = int(nodeIds.size());
            nodeIds << node.toObject()["id"].toString();
        }
        solver.setNodeCount(int(nodeIds.size()));
        for (const auto& value : file["equipment"].toArray()) {
            const auto e = value.toObject();
            TNetworkEquipment added{
                e["class"].toString().toLatin1(), {}, e["inService"].toBool(true), e["source"].toBool(false)};
            // An id missing from the node list makes at() throw, rather than quietly joining the
            // terminal to node 0.
            for (const auto& node : e["nodes"].toArray())
                added.nodes.push_back(nodes.at(node.toString()));
            const int number = solver.addEquipment(std::move(added));
            equipment[e["id"].toString()] = number;
            if (e.contains("closed"))
                storedClosed[number] = e["closed"].toBool();
        }
    }

    void position(const QString& id, bool closed)
    {
        solver.setPosition(equipment.at(id), closed ? TSwitchPosition::Closed : TSwitchPosition::Open);
    }

    // Takes a member function pointer so that one loop serves both node queries.
    std::set<QString> nodesWhere(bool (TNetworkSolver::*test)(int) const) const
    {
        std::set<QString> found;
        for (int node = 0; node < nodeIds.size(); ++node)
            if ((solver.*test)(node))
                found.insert(nodeIds[node]);
        return found;
    }
};

// A missing list reads as an empty array, so a case that names no grounded nodes expects none.
std::set<QString> idsOf(const QJsonValue& list)
{
    std::set<QString> ids;
    for (const auto& id : list.toArray())
        ids.insert(id.toString());
    return ids;
}

} // namespace

TEST(MultiVoltageNetwork, EveryCaseGivesTheExpectedDeadAndGroundedNodes)
{
    QFile file(networkFile());
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "no network file " << networkFile().toStdString();
    // Unparsable content gives an empty object, which then fails on the node count instead of
    // passing with no cases run.
    const auto document = QJsonDocument::fromJson(file.readAll()).object();
    TLoadedNetwork network(document);
    ASSERT_EQ(network.nodeIds.size(), 111);
    ASSERT_EQ(network.solver.equipmentCount(), 161);

    const auto cases = document["cases"].toArray();
    ASSERT_EQ(cases.size(), 21);
    for (const auto& value : cases) {
        const auto c = value.toObject();
        SCOPED_TRACE(c["name"].toString().toStdString());
        // Undoes the previous case's switching before this one's is laid on top.
        for (const auto& [number, closed] : network.storedClosed)
            network.solver.setPosition(number, closed ? TSwitchPosition::Closed : TSwitchPosition::Open);
        for (const auto& id : c["open"].toArray())
            network.position(id.toString(), false);
        for (const auto& id : c["close"].toArray())
            network.position(id.toString(), true);
        network.solver.solve();
        EXPECT_EQ(network.nodesWhere(&TNetworkSolver::isDeenergised),
                  idsOf(c["expect"].toObject()["deenergised"]));
        EXPECT_EQ(network.nodesWhere(&TNetworkSolver::isGrounded), idsOf(c["expect"].toObject()["grounded"]));
    }
}
