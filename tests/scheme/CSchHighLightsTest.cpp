/*
 * Checks that highlight styles stay in step on both sides that record them: the item, which knows
 * the styles it wears, and the model's group for a style name, which lists its wearers. Styles are
 * changed through the model, by deleting from a group and by reopening the document, and both
 * sides are read afterwards. The alarm style also drives the model's blink phase, which is tested
 * over time.
 */
#include "scheme/CSchHighLights.h"
#include "scheme/CSchModel.h"
#include "scheme/CSchStyleOfScheme.h"

#include "TSchSampleScheme.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

const QStringList names = {"ЗИРОН_ТРЕВОГА", "Обесточен", "ЗИРОН_РУЧНОЙ_ВВОД", "Заземлен",
                           "ЗИРОН_НЕДОСТОВЕРНОСТЬ"};

TEST(CSchHighLightsTest, StylesAddAndRemoveInAnyOrder)
{
    CSchModel model;
    model.openDocument(sampleScheme());
    CSchZironBaseItem* a = model.getZironItemFromId(20, 1, 1);
    CSchZironBaseItem* b = model.getZironItemFromId(21, 1, 1);
    for (const QString& name : names)
        EXPECT_TRUE(model.setSelectionStyle(a, name, true));
    // The second item gets the same styles in reverse order, and one of them twice. Its combined
    // value must still equal the first item's, and the group must count it once.
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        model.setSelectionStyle(b, *it, true);
    model.setSelectionStyle(b, names[0], true);
    EXPECT_EQ(a->getSelectionStyles(), b->getSelectionStyles());
    const QStringList worn = a->getSelectionStyleNames();
    // Compared as sets, since the order in which an item lists its names is not part of the rule.
    EXPECT_EQ(QSet<QString>(worn.begin(), worn.end()), QSet<QString>(names.begin(), names.end()));
    EXPECT_EQ(model.getHighLights()->getGroup("ЗИРОН_ТРЕВОГА")->count(), 2);

    model.setSelectionStyle(a, "Обесточен", false);
    // Taking off a style that is no longer worn must change nothing: the group still counts the
    // other item.
    model.setSelectionStyle(a, "Обесточен", false);
    EXPECT_FALSE(a->getSelectionStyleNames().contains("Обесточен"));
    EXPECT_EQ(model.getHighLights()->getGroup("Обесточен")->count(), 1);

    model.clearAllSelectionStyle(21, 1);
    EXPECT_EQ(b->getSelectionStyles(), 0u);
    EXPECT_EQ(model.getHighLights()->getGroup("ЗИРОН_ТРЕВОГА")->count(), 1);
    EXPECT_EQ(model.getHighLights()->getGroup("ЗИРОН_ТРЕВОГА")->getItem(0), a);
}

TEST(CSchHighLightsTest, DeletingFromAGroupTakesTheStyleOff)
{
    CSchModel model;
    model.openDocument(sampleScheme());
    const QList<int> ids = {20, 21, 30, 40};
    for (const int id : ids)
        model.setSelectionStyle(model.getZironItemFromId(id, 1, 1), "Заземлен", true);
    CSchHighLightGroup* group = model.getHighLights()->getGroup("Заземлен");
    ASSERT_EQ(group->count(), 4);
    group->deleteItemByIndex(1);
    EXPECT_EQ(group->count(), 3);
    // Runs from the last index down, so that a deletion cannot shift the items still to be
    // deleted.
    for (int i = group->count() - 1; i >= 0; --i)
        group->deleteItemByIndex(i);
    EXPECT_EQ(group->count(), 0);
    for (const int id : ids)
        EXPECT_EQ(model.getZironItemFromId(id, 1, 1)->getSelectionStyles(), 0u) << id;
    // Asking for a group without wearers gives a usable, empty group and not null.
    EXPECT_EQ(model.getHighLights()->getGroup("ЗИРОН_ЗОН")->count(), 0) << "a style nobody wears";
}

TEST(CSchHighLightsTest, UnknownNamesGetALookOfTheirOwn)
{
    CSchModel model;
    model.openDocument(sampleScheme());
    CSchZironBaseItem* item = model.getZironItemFromId(20, 1, 1);
    EXPECT_TRUE(model.setSelectionStyle(item, "Особый", true));
    EXPECT_EQ(item->getSelectionStyleNames(), QStringList{"Особый"});
    EXPECT_FALSE(model.setSelectionStyle(nullptr, "Особый", true));
    CSchModel other;
    EXPECT_FALSE(other.setSelectionStyle(item, "Особый", true)) << "an item of another model";
}

} // namespace

namespace {

TEST(CSchHighLightsTest, AnAlarmFrameBlinksOnlyWhileWorn)
{
    CSchModel model;
    model.openDocument(sampleScheme());
    CSchZironBaseItem* breaker = model.getZironItemFromId(20, 1, 1);
    EXPECT_TRUE(model.blinkPhase());
    model.setSelectionStyle(breaker, "ЗИРОН_ТРЕВОГА", true);
    // The macro runs the event loop while it waits, which lets the phase change. It rests at true,
    // so false proves that blinking has begun.
    QTRY_VERIFY(!model.blinkPhase());
    model.setSelectionStyle(breaker, "ЗИРОН_ТРЕВОГА", false);
    // Checked without waiting: taking the frame off must bring the phase back at once, even from
    // the false half.
    EXPECT_TRUE(model.blinkPhase()) << "a frame taken off leaves no phase behind";
}

} // namespace

namespace {

TEST(CSchHighLightsTest, GroupsOutliveTheSchemeTheyHeld)
{
    CSchModel model;
    model.openDocument(sampleScheme());
    CSchHighLightGroup* group = model.getHighLights()->getGroup("Обесточен");
    model.setSelectionStyle(model.getZironItemFromId(30, 1, 1), "Обесточен", true);
    // Opening again replaces the items but not the groups. The group pointer is therefore kept
    // across the call, while the item is looked up anew.
    model.openDocument(sampleScheme());
    EXPECT_EQ(model.getHighLights()->getGroup("Обесточен"), group);
    EXPECT_EQ(group->count(), 0);
    EXPECT_EQ(model.getZironItemFromId(30, 1, 1)->getSelectionStyles(), 0u);
}

} // namespace
