#include "replay/CNetworkReplay.h"

#include "scheme/CSchModel.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "support/TFloodFill.h"
#include "support/TTestSite.h"
#include "tools/site/TGeneratedNetwork.h"
#include "tools/site/TNetworkData.h"
#include "viewer/CVorSchemeView.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/// What the picture must show of a network in some switch positions, by the plain rule, and what it may
/// leave out: a de-energised node whose every neighbour has a live terminal, and a grounded one whose
/// every neighbour has an ungrounded terminal, since a switch flagged on one side says nothing of the
/// other and so gives the colouring nowhere to start. A current transformer is drawn as part of the
/// conductor it sits in: the neighbours of a node are those of every node it joins it to.
class TTopologyTruth
{
public:
    TTopologyTruth(const TSiteNetwork& network, const std::map<QString, bool>& closed)
    {
        QHash<QString, int> index;
        for (const auto& node : network.nodes) {
            index.insert(node.id, m_ids.size());
            m_ids << node.id;
        }
        for (const auto& source : network.equipment) {
            const bool isSwitch = FloodFill::isSwitch(source.cimClass);
            // Out of service, only a switch stays in the site.
            if (!source.inService && !isSwitch)
                continue;
            FloodFill::Equipment e{source.cimClass, {}, source.inService, source.source};
            for (const QString& node : source.nodes)
                e.nodes.push_back(index.value(node));
            if (isSwitch)
                e.position = closed.at(source.id) ? FloodFill::Position::Closed : FloodFill::Position::Open;
            m_equipment.push_back(std::move(e));
        }
        const int count = int(m_ids.size());
        dead = FloodFill::deenergised(count, m_equipment);
        grounded = FloodFill::grounded(count, m_equipment);

        std::vector<FloodFill::Equipment> transformers;
        for (const auto& e : m_equipment)
            if (e.cimClass == QLatin1String("CurrentTransformer"))
                transformers.push_back(e);
        m_region.assign(count, -1);
        for (int node = 0; node < count; ++node) {
            if (m_region[node] >= 0)
                continue;
            std::vector<bool> seed(count);
            seed[node] = true;
            const auto joined =
                FloodFill::reached(count, transformers, seed, [](const auto&) { return true; });
            for (int other = 0; other < count; ++other)
                if (joined[other])
                    m_region[other] = node;
        }
        for (int e = 0; e < int(m_equipment.size()); ++e)
            if (m_equipment[e].cimClass != QLatin1String("CurrentTransformer"))
                for (const int node : m_equipment[e].nodes)
                    m_neighbours[m_region[node]].insert(e);
    }

    QStringList faults(const TShownNodes& shown) const
    {
        QStringList faults;
        const QSet<QString> shownDead(shown.deenergised.begin(), shown.deenergised.end());
        const QSet<QString> shownGrounded(shown.grounded.begin(), shown.grounded.end());
        for (int node = 0; node < m_ids.size(); ++node) {
            const QString& id = m_ids[node];
            if (shownDead.contains(id) && !dead[node])
                faults << "под напряжением, а показан обесточенным: " + id;
            if (shownGrounded.contains(id) && !grounded[node])
                faults << "не заземлён, а показан заземлённым: " + id;
            if (dead[node] && !shownDead.contains(id) && !unreachable(node, dead))
                faults << "обесточен, а не показан: " + id;
            if (grounded[node] && !shownGrounded.contains(id) && !unreachable(node, grounded))
                faults << "заземлён, а не показан: " + id;
        }
        return faults;
    }

    QStringList nodesWhere(const std::vector<bool>& state) const
    {
        QStringList ids;
        for (int node = 0; node < m_ids.size(); ++node)
            if (state[node])
                ids << m_ids[node];
        return ids;
    }

    std::vector<bool> dead;
    std::vector<bool> grounded;

private:
    /// Every neighbour has a terminal without the state.
    bool unreachable(int node, const std::vector<bool>& state) const
    {
        for (const int e : m_neighbours.value(m_region[node])) {
            const auto& nodes = m_equipment[e].nodes;
            if (std::all_of(nodes.begin(), nodes.end(), [&](int n) { return state[n]; }))
                return false;
        }
        return true;
    }

    QStringList m_ids;
    std::vector<FloodFill::Equipment> m_equipment;
    std::vector<int> m_region; ///< The node that stands for the ones a current transformer joins it to.
    QHash<int, QSet<int>> m_neighbours;
};

int setting(const char* name, int otherwise)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : otherwise;
}

} // namespace

// A generated meshed network switched at random: after every step no conductor is shown de-energised or
// grounded that is not, and every one that is is shown, but where the colouring has nowhere to start.
// VOR_REPLAY_SUBSTATIONS=60 gives 1,200 nodes for a long run by hand, with VOR_REPLAY_STEPS and
// VOR_REPLAY_SEED.
TEST(NetworkReplay, RandomSwitchingOfAMeshedNetworkIsShownByThePlainRule)
{
    const int substations = setting("VOR_REPLAY_SUBSTATIONS", 6);
    const int steps = setting("VOR_REPLAY_STEPS", 12);
    const auto seed = quint32(setting("VOR_REPLAY_SEED", 1));
    const TSiteNetwork network = TGeneratedNetwork::make(substations, seed);
    QTemporaryDir dir;
    auto replay = CNetworkReplay::open(network, dir.path(), TTestSite::plugin());
    ASSERT_TRUE(replay) << replay.error().toStdString();

    // Names that the server's encoding lacks reach the picture whole.
    QSet<QString> names;
    for (const auto& e : network.equipment)
        names.insert(e.name);
    const CSchModel& model = *(*replay)->viewer()->model();
    int named = 0;
    for (int i = 0; i < model.getNumberOfItems(); ++i) {
        const CSchZironBaseItem* item = model.getItemByIndex(i);
        if (!item->isBound())
            continue;
        EXPECT_TRUE(names.contains(item->getDispName())) << item->getDispName().toStdString();
        ++named;
    }
    EXPECT_EQ(named, int(network.equipment.size()));

    std::map<QString, bool> positions = (*replay)->storedPositions();
    std::vector<QString> switches;
    switches.reserve(positions.size());
    for (const auto& [id, closed] : positions)
        switches.push_back(id);
    QRandomGenerator random(seed);
    int dead = 0, grounded = 0, unreached = 0;
    for (int step = 0; step <= steps; ++step) {
        SCOPED_TRACE(step);
        if (step == steps) {
            positions = (*replay)->storedPositions();
        } else if (step > 0) {
            for (int changes = 1 + random.bounded(3); changes > 0; --changes) {
                bool& closed = positions[switches[random.bounded(int(switches.size()))]];
                closed = !closed;
            }
        }
        ASSERT_TRUE((*replay)->setPositions(positions));
        const TTopologyTruth truth(network, positions);
        const TShownNodes shown = (*replay)->shown();
        ASSERT_EQ(truth.faults(shown), QStringList{});
        dead += int(truth.nodesWhere(truth.dead).size());
        grounded += int(truth.nodesWhere(truth.grounded).size());
        unreached += int(truth.nodesWhere(truth.dead).size() - shown.deenergised.size());
    }
    EXPECT_FALSE((*replay)->play({"unknown", {"no such switch"}, {}}));

    // Else the steps have tried nothing.
    EXPECT_GT(dead, 0);
    EXPECT_GT(grounded, 0);
    EXPECT_LT(unreached, dead);
}

// The published multi-voltage network, where it is found, case by case.
TEST(NetworkReplay, MultiVoltageCasesAreShownByThePlainRule)
{
    QFile file(multivoltageNetwork());
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "no network file " << multivoltageNetwork().toStdString();
    const QByteArray json = file.readAll();
    const auto network = SiteNetwork::parse(json);
    ASSERT_TRUE(network) << network.error().toStdString();
    const auto cases = ReplayCases::parse(json);
    ASSERT_TRUE(cases) << cases.error().toStdString();
    QTemporaryDir dir;
    auto replay = CNetworkReplay::open(*network, dir.path(), TTestSite::plugin());
    ASSERT_TRUE(replay) << replay.error().toStdString();

    const auto expected = QJsonDocument::fromJson(json).object().value("cases").toArray();
    ASSERT_EQ(int(expected.size()), int(cases->size()));
    for (int i = 0; i < int(cases->size()); ++i) {
        const TReplayCase& replayed = (*cases)[i];
        SCOPED_TRACE(replayed.name.toStdString());
        const auto shown = (*replay)->play(replayed);
        ASSERT_TRUE(shown) << shown.error().toStdString();
        std::map<QString, bool> positions = (*replay)->storedPositions();
        for (const QString& id : replayed.open)
            positions[id] = false;
        for (const QString& id : replayed.close)
            positions[id] = true;
        const TTopologyTruth truth(*network, positions);
        // The rule of this test is the file's own.
        QStringList expectedDead;
        for (const QJsonValue id : expected[i].toObject()["expect"].toObject()["deenergised"].toArray())
            expectedDead << id.toString();
        QStringList dead = truth.nodesWhere(truth.dead);
        std::sort(expectedDead.begin(), expectedDead.end());
        std::sort(dead.begin(), dead.end());
        EXPECT_EQ(dead, expectedDead);
        EXPECT_EQ(truth.faults(*shown), QStringList{});
    }
}
