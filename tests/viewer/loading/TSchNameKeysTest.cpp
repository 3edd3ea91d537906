/*
 * Checks the collector that gathers the keys of scheme objects, asks the server for each key once
 * and hands the names in the reply to the objects. Objects are added with their key and address,
 * serverKeys() gives the distinct keys in the server's encoding, and name() then matches the reply
 * to them. Since the addresses are kept until name() runs, the objects must not move in between.
 */
#include "viewer/loading/TSchNameKeys.h"

#include "binding/TSchBindMeas.h"
#include "binding/TSchBindTech.h"
#include "data/ServerText.h"

#include <gtest/gtest.h>

namespace {

TEST(NameKeys, AsksEachKeyOnceAndNamesEveryObjectThatBearsIt)
{
    TSchBindTech breaker, line;
    TSchBindMeas position, aligned, power, unkeyed;
    breaker.equip = "breaker";
    line.equip = "ВЛ-1";
    position.keyLink = "breaker"; // a measurement bound to the breaker itself
    aligned.keyLink = power.keyLink = "p-202";
    // Room is set aside for two keys, but three different ones are added, so the collector has to
    // grow.
    TSchNameKeys keys(2);
    keys.add(breaker.equip, &breaker);
    keys.add(line.equip, &line);
    keys.add(position.keyLink, &position);
    keys.add(power.keyLink, &power);
    keys.add(aligned.keyLink, &aligned);
    // An empty key is not asked for, and its object stays without a name.
    keys.add(unkeyed.keyLink, &unkeyed);
    EXPECT_EQ(keys.serverKeys(), QByteArrayList({"breaker", toServerText("ВЛ-1"), "p-202"}))
        << "in the order first added, past the room first set aside";

    keys.name({{"breaker", "В-110"}, {toServerText("ВЛ-1"), "ВЛ 110"}, {"p-202", "P"}});
    EXPECT_EQ(breaker.name, "В-110");
    EXPECT_EQ(position.name, "В-110");
    EXPECT_EQ(line.name, "ВЛ 110");
    EXPECT_EQ(power.name, "P");
    EXPECT_EQ(aligned.name, "P");
    EXPECT_TRUE(unkeyed.name.isEmpty());
}

TEST(NameKeys, TakesAReplyThatLeavesKeysOutOrComesInAnyOrder)
{
    // Keys the server does not know are left out of its reply; a reply in another order, or with a key
    // never asked, still names what it can.
    const struct {
        const char* what;
        std::vector<int> answered; ///< Numbers of the keys answered, in the reply's order; -1 is unasked.
    } cases[] = {
        {"all, in order", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"some left out", {1, 2, 5, 9}},
        {"reversed", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {"one out of place", {0, 7, 1, 2, 3, 4, 5, 6, 8, 9}},
        {"an unasked key and a repeat", {0, -1, 1, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Sized once and never grown, because the collector holds pointers to the elements.
        std::vector<TSchBindMeas> meas(10);
        TSchNameKeys keys(meas.size());
        for (std::size_t i = 0; i < meas.size(); ++i) {
            meas[i].keyLink = QString("m-%1").arg(i);
            keys.add(meas[i].keyLink, &meas[i]);
        }
        std::vector<CVorToolObjName::TName> reply;
        // Number -1 becomes the key "m-x", which no object bears; the other numbers give the key
        // of the object at that index.
        for (const int key : c.answered)
            reply.push_back(
                {QByteArray("m-") + (key < 0 ? "x" : QByteArray::number(key)), QString("имя %1").arg(key)});
        keys.name(reply);
        for (std::size_t i = 0; i < meas.size(); ++i) {
            // A key answered twice counts as answered, and one left out must leave its object's
            // name empty.
            const bool answered = std::count(c.answered.begin(), c.answered.end(), int(i)) > 0;
            EXPECT_EQ(meas[i].name, answered ? QString("имя %1").arg(i) : QString()) << i;
        }
    }
}

TEST(NameKeys, AReplyPastTheLookAheadStillNamesItsKeys)
{
    // Far more keys unknown in a row than are looked ahead for.
    std::vector<TSchBindTech> techs(500);
    TSchNameKeys keys(techs.size());
    for (std::size_t i = 0; i < techs.size(); ++i) {
        techs[i].equip = QString("e-%1").arg(i);
        keys.add(techs[i].equip, &techs[i]);
    }
    // From e-0 to e-300 there are 299 unanswered keys in a row, then e-301 follows directly, and
    // 197 more are skipped before e-499.
    keys.name({{"e-0", "первый"}, {"e-300", "дальний"}, {"e-301", "следующий"}, {"e-499", "последний"}});
    EXPECT_EQ(techs[0].name, "первый");
    EXPECT_EQ(techs[300].name, "дальний");
    EXPECT_EQ(techs[301].name, "следующий");
    EXPECT_EQ(techs[499].name, "последний");
    EXPECT_TRUE(techs[1].name.isEmpty());
}

} // namespace
