/*
 * Pins how replay cases are read from JSON and how a result is written back as one line. Parsing
 * yields either the list of cases or an error text, so each test checks the result before using
 * it. The input is inline, and no file is touched.
 */
#include "replay/TReplayCases.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

TEST(ReplayCases, AreReadInFileOrderWithoutWhatTheyExpect)
{
    // The number 7 among the ids comes back as the string "7". A missing open or close gives an
    // empty list, and expect may have any shape, here an object, a string or nothing.
    const auto cases = ReplayCases::parse(R"({"cases": [
        {"name": "00-base", "open": [], "close": [], "expect": {"deenergised": ["n1"], "grounded": []}},
        {"name": "01", "open": ["q1", 7], "expect": "anything at all"},
        {"name": "02", "close": ["q2"]}]})");
    ASSERT_TRUE(cases) << cases.error().toStdString();
    ASSERT_EQ(cases->size(), 3u);
    EXPECT_EQ((*cases)[0].name, "00-base");
    EXPECT_EQ((*cases)[1].open, (QStringList{"q1", "7"}));
    EXPECT_EQ((*cases)[1].close, QStringList{});
    EXPECT_EQ((*cases)[2].close, QStringList{"q2"});
}

TEST(ReplayCases, AFileThatCannotBePlayedIsRefusedSayingWhy)
{
    // Each text is a fragment that the error must contain. Cases are counted from 1 while they
    // have no name to be called by.
    const struct {
        const char* json;
        const char* says;
    } cases[] = {
        {"{", "не читается"},
        {R"({"nodes": []})", "нет списка cases"},
        {R"({"cases": [{"open": []}]})", "номер 1 без имени"},
        {R"({"cases": [{"name": "a", "open": "q1"}]})", "Случай a: open не список"},
        {R"({"cases": [{"name": "a", "close": [null]}]})", "Случай a: в close не id"},
    };
    for (const auto& c : cases) {
        const auto read = ReplayCases::parse(c.json);
        ASSERT_FALSE(read) << c.json;
        EXPECT_TRUE(read.error().contains(QString::fromUtf8(c.says))) << read.error().toStdString();
    }
}

// The line reads back as JSON with every id as it was, whatever it is made of.
TEST(ReplayCases, ALineGivesEveryIdBackExactly)
{
    EXPECT_EQ(ReplayCases::resultLine("00-base", {{"n1", "n2"}, {}}),
              R"({"case": "00-base", "deenergised": ["n1", "n2"], "grounded": []})");

    // Quotes, a backslash, a tab and a character outside the BMP would break a line joined without
    // JSON escaping.
    const QStringList ids{"3f2c9a1e-7b4d-4c1a-9e2f-0a1b2c3d4e5f", "Κόμβος \"7\" 节点", "a\\b\tc",
                          QString::fromUtf8("\xf0\x9f\x94\x8c")};
    const QString line = ReplayCases::resultLine(QStringLiteral("случай ✓"), {ids, ids.mid(1, 2)});
    const QJsonObject read = QJsonDocument::fromJson(line.toUtf8()).object();
    EXPECT_EQ(read["case"].toString(), QStringLiteral("случай ✓"));
    EXPECT_EQ(read["deenergised"].toVariant().toStringList(), ids);
    EXPECT_EQ(read["grounded"].toVariant().toStringList(), ids.mid(1, 2));
}
