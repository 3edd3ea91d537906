/*
 * Checks an HTML template whose {{name}} places are numbered from zero, filled by index and
 * written out as spans carrying the name and a data value.
 */
#include "client/HtmlParser.h"

#include <gtest/gtest.h>

TEST(HtmlParser, FillsItsPlacesEscapesTheirTextsAndDropsOrKeepsTheUnfilled)
{
    HtmlParser parser;
    // Three places are counted: the braces around "bad name" enclose a space, so that text stays
    // as it is.
    parser.setHtml("<p>{{equipmentName}} / {{tneName}} {{other}}</p>{{bad name}}");
    ASSERT_EQ(parser.countParameters(), 3);
    EXPECT_EQ(parser.propertyNameValue(0), "equipmentName");
    EXPECT_EQ(parser.propertyNameValue(2), "other");
    EXPECT_EQ(parser.propertyNameValue(3), "");

    parser.setDisplayText(0, "<b>\"B-1\" & Co</b>");
    parser.setPropertyData(0, "K\"1");
    parser.setDisplayText(1, "PZ-1");
    // An index past the last place changes nothing.
    parser.setDisplayText(7, "ignored");
    EXPECT_EQ(
        parser.readyHtml(true),
        "<p><span data-name=\"equipmentName\" data-value=\"K&quot;1\">&lt;b&gt;&quot;B-1&quot; &amp; "
        "Co&lt;/b&gt;</span> / <span data-name=\"tneName\" data-value=\"\">PZ-1</span> </p>{{bad name}}");
    // With false the unfilled third place keeps its braces; with true it was dropped.
    EXPECT_TRUE(parser.readyHtml(false).endsWith("PZ-1</span> {{other}}</p>{{bad name}}"));

    parser.setHtml("no places");
    EXPECT_EQ(parser.countParameters(), 0);
    EXPECT_EQ(parser.readyHtml(true), "no places");
}
