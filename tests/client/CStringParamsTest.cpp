/*
 * These tests check a list of key=value pairs that is parsed from text and written back with a
 * separator chosen by the caller. Keys keep their order, spelling and repeats, while lookup
 * ignores case and finds the first match. The central rule is the round trip: whatever the list
 * writes with a separator, it must read back unchanged with the same one, even when a value is
 * itself such a list.
 */
#include "client/CStringParams.h"

#include <gtest/gtest.h>

namespace {

struct Pair {
    QString key;
    QString value;
};

// Lookup by key would give the first value for each repeat, so every pair is written on a line of
// its own and parsed alone. For k=1, K=2, k=3 the line at index 1 is "K=2". The values must hold
// no line break, or the line numbers would no longer match the keys.
QVector<Pair> pairsOf(const CStringParams& params)
{
    QVector<Pair> pairs;
    for (const QString& key : params.getKeys())
        pairs.append({key, {}});
    // Repeated keys read back through a fresh parse, one pair at a time.
    for (int i = 0; i < pairs.size(); ++i) {
        CStringParams single;
        single.setParams(params.getParams(u'\n').section(u'\n', i, i), u'\n');
        pairs[i].value = single.getValue(pairs[i].key);
    }
    return pairs;
}

TEST(CStringParams, ReadsPairsInOrderAndIgnoresKeyCase)
{
    CStringParams params;
    params.setParams(QStringLiteral("FILE=a/b/схема.xsde_, topology=0,posX=12.5"), u',');

    EXPECT_EQ(params.Count(), 3);
    EXPECT_EQ(params.getKeys(), QStringList({"FILE", "topology", "posX"}));
    EXPECT_EQ(params.getValue("file"), QStringLiteral("a/b/схема.xsde_"));
    EXPECT_EQ(params.getValue("POSX"), "12.5");
    EXPECT_TRUE(params.keyExist("Topology"));
    EXPECT_FALSE(params.keyExist("scale"));
    EXPECT_EQ(params.getValue("scale", "100"), "100");
}

TEST(CStringParams, TextWithoutEqualsGivesNoPair)
{
    CStringParams params;
    // Pieces without "=" are dropped, the empty one included. "=empty key" is a pair with an empty
    // key, and "b=" is a pair with an empty value, so asking for b does not fall back to the
    // default.
    params.setParams("just words,,a=1,=empty key,b=", u',');

    EXPECT_EQ(params.getKeys(), QStringList({"a", "", "b"}));
    EXPECT_EQ(params.getValue("b", "absent"), "");
    // Parsing replaces the earlier pairs instead of adding to them.
    params.setParams("nothing here", u',');
    EXPECT_TRUE(params.isEmpty());
}

TEST(CStringParams, SetValueChangesTheFirstPairOrAppends)
{
    CStringParams params;
    params.setParams("a=1;A=2;b=3", u';');
    params.setValue("a", "9");
    params.setValue("c", "4");

    // A=2 also matches the key "a", yet it stays as it was because only the first match is
    // changed.
    EXPECT_EQ(params.getParams(u';'), "a=9;A=2;b=3;c=4");
}

TEST(CStringParams, WhatItWritesItReadsBackWhole)
{
    struct Case {
        const char* name;
        QVector<Pair> pairs;
        QChar separator;
        QString written;
    };
    // Quotes go around the whole pair, not the value alone, when the value holds the separator, a
    // quote or outer blanks, which parsing would otherwise trim. Quotes inside are doubled. An
    // empty expected text means that only the round trip is checked.
    const Case cases[] = {
        {"plain pairs", {{"file", "a.xsde_"}, {"scale", "150"}}, u',', "file=a.xsde_,scale=150"},
        {"a value with the separator", {{"a", "1,2"}}, u',', "\"a=1,2\""},
        {"a value with quotes", {{"text", "say \"да\""}}, u',', "\"text=say \"\"да\"\"\""},
        {"blanks around a value", {{"a", " 1 "}}, u',', "\"a= 1 \""},
        {"a nested list", {{"cpp_mod", "vorretro.RetroOper"}, {"inner", "x=1,\"y=2,3\""}}, u',', ""},
        {"another separator", {{"levels", "Подписи=1;Токи=0"}, {"b", "2"}}, u';', ""},
        {"repeated keys", {{"k", "1"}, {"K", "2"}, {"k", "3"}}, u',', "k=1,K=2,k=3"},
        {"an empty value", {{"a", ""}, {"b", "x"}}, u',', "a=,b=x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStringParams written;
        for (const Pair& pair : c.pairs) {
            // The check ignores case, so K after k takes this path too. The pair is joined on
            // without quoting, which suits only values that need none.
            if (written.keyExist(pair.key)) {
                // setValue changes the first pair of a key, so repeats are written through a parse.
                written.setParams(written.getParams(c.separator) + c.separator + pair.key + u'=' + pair.value,
                                  c.separator);
            } else {
                written.setValue(pair.key, pair.value);
            }
        }
        const QString text = written.getParams(c.separator);
        if (!c.written.isEmpty()) {
            EXPECT_EQ(text, c.written);
        }

        CStringParams read;
        read.setParams(text, c.separator);
        // Must stop the test on a mismatch, since the loop below indexes both lists with the same
        // number.
        ASSERT_EQ(read.Count(), c.pairs.size());
        const QVector<Pair> back = pairsOf(read);
        for (int i = 0; i < c.pairs.size(); ++i) {
            EXPECT_EQ(back[i].key, c.pairs[i].key);
            EXPECT_EQ(back[i].value, c.pairs[i].value);
        }
        EXPECT_EQ(read.getParams(c.separator), text);
    }
}

TEST(CStringParams, ANestedListParsesAgain)
{
    CStringParams inner;
    inner.setValue("x", "1");
    inner.setValue("y", "2,3");
    CStringParams outer;
    // The inner text is x=1,"y=2,3"; as a value it is quoted once more and written as
    // "inner=x=1,""y=2,3""". Each parse takes off one level.
    outer.setValue("inner", inner.getParams(u','));

    const CStringParams read(outer.getParams(u','), u',');
    const CStringParams innerRead(read.getValue("inner"), u',');
    EXPECT_EQ(innerRead.getValue("x"), "1");
    EXPECT_EQ(innerRead.getValue("y"), "2,3");
}

} // namespace
