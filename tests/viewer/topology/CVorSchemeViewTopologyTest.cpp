#include "viewer/TViewerSite.h"

#include "data/NuxTime.h"
#include "scheme/CSchModel.h"
#include "server/CVorServer.h"

#include <QAction>
#include <QTest>
#include <QTimerEvent>

#include <cmath>
#include <set>

namespace {

const QString deadStyle = QStringLiteral("Обесточен");
const QString groundStyle = QStringLiteral("Заземлен");

/// The demonstration's substation, with the feeder Ф-11 of its 1st 10 kV busbar: a withdrawable
/// breaker, a ground disconnector beyond it, the cable and the consumer it feeds, and the wires
/// between them.
class DemoTopology : public ViewerSite
{
protected:
    DemoTopology() : ViewerSite(TTestSite::Content::Demo) {}

    void SetUp() override
    {
        viewer = open(QStringLiteral("FILE=ps-severnaya.xsde"));
        ASSERT_TRUE(viewer && settled(viewer)) << (viewer ? viewer->lastError().toStdString() : "");
        ASSERT_TRUE(item(cable));
    }

    CSchZironBaseItem* item(int element) const { return viewer->model()->getZironItemFromId(element, 1, 1); }
    void set(int element, bool closed) const { fieldSets(viewer, element, closed); }

    using Items = std::set<CSchZironBaseItem*>;
    /// The items that wear the style, as the model's highlight group holds them.
    Items wearing(const QString& style) const
    {
        CSchHighLightGroup* group = viewer->model()->getHighLights()->getGroup(style);
        Items items;
        for (int i = 0; i < group->count(); ++i)
            items.insert(group->getItem(i));
        return items;
    }
    /// Everything of the scheme with a terminal at the feeder's cable but its breaker and ground
    /// disconnector: what the breaker feeds, switches aside.
    Items feeder(bool withGroundDisconnector = false) const
    {
        const QVector<int> cableNodes = item(cable)->getNodes();
        Items items;
        for (int i = 0; i < viewer->model()->getNumberOfItems(); ++i) {
            CSchZironBaseItem* at = viewer->model()->getItemByIndex(i);
            const bool touches = std::any_of(at->getNodes().begin(), at->getNodes().end(), [&](int node) {
                return node != 0 && cableNodes.contains(node);
            });
            const bool isSwitch = at->getRTID() == breaker || at->getRTID() == groundDisconnector;
            if (touches && (!isSwitch || (withGroundDisconnector && at->getRTID() == groundDisconnector)))
                items.insert(at);
        }
        return items;
    }
    /// The state flags of the consumer as the viewer has them; terminal 0 de-energised is `deadFlag`.
    quint32 consumerFlags() const
    {
        return viewer->binding().FindSde(consumer)->techs.value(0)->stateMeas->valueFlags;
    }
    static constexpr quint32 deadFlag = 1u << 24;
    QAction* topologyAction() const
    {
        return viewer->findChild<QAction*>(QStringLiteral("actTopologyGround"));
    }

    static constexpr int breaker = 81;
    static constexpr int groundDisconnector = 82;
    static constexpr int cable = 83;
    static constexpr int consumer = 84;

    CVorSchemeView* viewer = nullptr;
};

} // namespace

TEST_F(DemoTopology, anOpenedBreakerGreysWhatItFedAndAClosedGroundMarksIt)
{
    ASSERT_TRUE(wearing(deadStyle).empty());
    ASSERT_TRUE(wearing(groundStyle).empty());
    const Items fed = feeder();
    ASSERT_GE(fed.size(), 4u) << "the cable, the consumer and the wires";
    ASSERT_TRUE(fed.count(item(consumer)));

    set(breaker, false);
    QTRY_VERIFY_WITH_TIMEOUT(wearing(deadStyle) == fed, 10000);
    EXPECT_TRUE(wearing(groundStyle).empty());

    set(groundDisconnector, true);
    QTRY_VERIFY_WITH_TIMEOUT(wearing(groundStyle) == feeder(true), 10000);
    EXPECT_EQ(wearing(deadStyle), fed);

    set(groundDisconnector, false);
    set(breaker, true);
    QTRY_VERIFY_WITH_TIMEOUT(wearing(deadStyle).empty() && wearing(groundStyle).empty(), 10000);
}

TEST_F(DemoTopology, theActionTakesTheColouringOffAndBringsItBack)
{
    set(breaker, false);
    QTRY_VERIFY_WITH_TIMEOUT(wearing(deadStyle) == feeder(), 10000);
    QAction* action = topologyAction();
    ASSERT_TRUE(action && action->isChecked());

    action->trigger();
    EXPECT_FALSE(viewer->isTopologyGround());
    EXPECT_TRUE(wearing(deadStyle).empty());
    // While it is off, a refresh brings nothing back, not even for a change that came meanwhile.
    set(breaker, true);
    QTRY_VERIFY_WITH_TIMEOUT(!(consumerFlags() & deadFlag), 10000);
    set(breaker, false);
    QTRY_VERIFY_WITH_TIMEOUT(consumerFlags() & deadFlag, 10000);
    QTimerEvent tick(viewer->refreshTimer());
    QCoreApplication::sendEvent(viewer, &tick);
    EXPECT_TRUE(wearing(deadStyle).empty());

    // Switched on, the colouring is there at once, not at the next refresh.
    action->trigger();
    EXPECT_TRUE(viewer->isTopologyGround());
    EXPECT_EQ(wearing(deadStyle), feeder());
}

TEST_F(DemoTopology, anArchiveTimeShowsTheTopologyOfItsTime)
{
    const double opened = std::floor(CTimeUTC());
    set(breaker, false);
    QTRY_VERIFY_WITH_TIMEOUT(wearing(deadStyle) == feeder(), 10000);
    site.advanceClock(100);
    set(breaker, true);
    QTRY_VERIFY_WITH_TIMEOUT(wearing(deadStyle).empty(), 10000);

    viewer->slot_SelectArchivDateTime(NuxTime_to_DateTime(opened + 50));
    ASSERT_TRUE(settled(viewer));
    ASSERT_EQ(viewer->archiveTime(), opened + 50);
    EXPECT_EQ(wearing(deadStyle), feeder());

    viewer->slot_SelectArchivDateTime(NuxTime_to_DateTime(opened + 150));
    ASSERT_TRUE(settled(viewer));
    EXPECT_TRUE(wearing(deadStyle).empty());
}

TEST_F(DemoTopology, aRedrawnCurrentTransformerKeepsItsColour)
{
    // Opened on its 110 kV side, the transformer and its current transformer are no longer fed.
    constexpr int transformerBreaker = 29;
    constexpr int currentTransformer = 30;
    set(transformerBreaker, false);
    QTRY_VERIFY_WITH_TIMEOUT(wearing(deadStyle).count(item(currentTransformer)), 10000);

    // A value of its own redraws it alone, which takes all its styles off first.
    viewer->binding().changedSdes.insert(viewer->binding().FindSde(currentTransformer));
    QTimerEvent tick(viewer->refreshTimer());
    QCoreApplication::sendEvent(viewer, &tick);
    EXPECT_TRUE(wearing(deadStyle).count(item(currentTransformer)));
}

TEST_F(DemoTopology, aNewLoadLetsGoOfTheSchemeBeforeItGoes)
{
    set(breaker, false);
    QTRY_VERIFY_WITH_TIMEOUT(wearing(deadStyle) == feeder(), 10000);
    ASSERT_EQ(viewer->SetParamCommand(QStringLiteral("FILE=rajon.xsde")), 1);
    EXPECT_EQ(viewer->topology().model(), nullptr);
    // Switched off and on while the new scheme loads, which neither touches the old one nor reads the
    // binding being filled.
    topologyAction()->trigger();
    topologyAction()->trigger();
    ASSERT_TRUE(settled(viewer));
    EXPECT_EQ(viewer->topology().model(), viewer->model());
    EXPECT_EQ(viewer->topology().binding(), &viewer->binding());
}
