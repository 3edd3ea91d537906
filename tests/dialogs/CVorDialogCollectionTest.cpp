#include "dialogs/CVorDialogCollection.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

struct Registry : testing::Test {
    QList<int> sent(const QSignalSpy& spy) const
    {
        QList<int> masks;
        for (const QList<QVariant>& call : spy)
            masks.append(call.at(0).toInt());
        return masks;
    }

    QWidget viewer;
    CVorDialogCollection registry;
    QSignalSpy freezes{&registry, &CVorDialogCollection::signalVorDialogCollectionDisable};
    QSignalSpy releases{&registry, &CVorDialogCollection::signalVorDialogCollectionEnable};
};

TEST_F(Registry, EachKindFreezesWithItsOwnMask)
{
    const struct {
        int kind;
        QList<int> masks;
    } cases[] = {
        {1, {7}}, {2, {7}}, {3, {0}},  {4, {7}}, {5, {}}, {6, {7}}, {7, {7}},
        {8, {1}}, {9, {}},  {10, {7}}, {11, {}}, {0, {}}, {-1, {}},
    };
    for (const auto& row : cases) {
        QWidget popup(&viewer);
        freezes.clear();
        EXPECT_TRUE(registry.add(&popup, row.kind));
        EXPECT_EQ(sent(freezes), row.masks) << "kind " << row.kind;
        registry.remove(&popup);
    }
}

TEST_F(Registry, AWindowIsListedOnceAndOnlyListedWindowsLeave)
{
    QWidget popup(&viewer), stranger(&viewer);
    EXPECT_TRUE(registry.add(&popup, 4));
    EXPECT_FALSE(registry.add(&popup, 4));
    EXPECT_FALSE(registry.add(&popup, 10)) << "a second kind does not make a second entry";
    EXPECT_EQ(sent(freezes), QList<int>{7});
    ASSERT_EQ(registry.entries().size(), 1u);
    EXPECT_EQ(registry.entries().front().kind, 4);

    EXPECT_FALSE(registry.remove(&stranger));
    EXPECT_FALSE(registry.remove(nullptr));
    EXPECT_TRUE(releases.isEmpty());
    EXPECT_TRUE(registry.remove(&popup));
    EXPECT_FALSE(registry.remove(&popup));
    EXPECT_EQ(sent(releases), QList<int>{7});
}

TEST_F(Registry, TheReleaseWaitsForEveryWindowButCompositeOnes)
{
    QWidget control(&viewer), levels(&viewer), search(&viewer), composite(&viewer);
    registry.add(&composite, CVorDialogCollection::CompositeWindow);
    registry.add(&control, CVorDialogCollection::ControlPopup);
    registry.add(&levels, CVorDialogCollection::DetailLevels);
    registry.add(&search, 5);

    registry.remove(&control);
    EXPECT_TRUE(releases.isEmpty()) << "the detail-level window holds the release back";
    registry.remove(&levels);
    EXPECT_TRUE(releases.isEmpty()) << "a kind that froze nothing holds it back too";
    registry.remove(&search);
    EXPECT_EQ(sent(releases), QList<int>{7}) << "only a composite window is left";

    registry.remove(&composite);
    EXPECT_EQ(sent(releases), (QList<int>{7, 7})) << "the last composite window releases all the same";
}

TEST_F(Registry, CompositeWindowsAreFoundInRegistrationOrder)
{
    QWidget first(&viewer), control(&viewer), second(&viewer);
    registry.add(&first, 3);
    registry.add(&control, 4);
    registry.add(&second, 3);
    EXPECT_EQ(registry.windows(3), (QList<QWidget*>{&first, &second}));
    EXPECT_EQ(registry.windows(4), QList<QWidget*>{&control});
    EXPECT_TRUE(registry.windows(8).isEmpty());
    EXPECT_EQ(registry.getIndexByWidget(&second), 2);
    registry.remove(&control);
    EXPECT_EQ(registry.getIndexByWidget(&second), 1);
    EXPECT_EQ(registry.getIndexByWidget(&control), -1);
}

TEST_F(Registry, AWindowDeletedWhileListedLeavesAndReleases)
{
    auto* control = new QWidget(&viewer);
    registry.add(control, 4);
    delete control;
    EXPECT_TRUE(registry.entries().empty());
    EXPECT_EQ(sent(releases), QList<int>{7});
}

TEST_F(Registry, ClearingSendsNothing)
{
    QWidget control(&viewer);
    {
        CVorDialogCollection own;
        QSignalSpy ownReleases(&own, &CVorDialogCollection::signalVorDialogCollectionEnable);
        own.add(&control, 4);
        own.clear();
        EXPECT_TRUE(own.entries().empty());
        EXPECT_TRUE(ownReleases.isEmpty());
        own.add(&control, 4);
    }
    // The registry that went away no longer watches the window it listed.
    registry.add(&control, 4);
    EXPECT_TRUE(registry.remove(&control));
}

} // namespace
