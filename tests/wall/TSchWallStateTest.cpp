/*
 * Checks the text forms in which a wall is described: its name taken from ini text, a pane
 * converted from picture to wall units, and a state written as XML and read back. Refusals are
 * tested as well, because the reader gives either a whole state or nothing, even when a single
 * pane is bad. The tests share no data, so their order does not matter.
 */
#include "wall/TSchWallState.h"

#include <gtest/gtest.h>

TEST(TSchWallState, TheIniNamesTheWallOnAnUncommentedLine)
{
    // In the second case the key is indented and its value padded, yet the bare name comes back.
    const struct {
        const char* text;
        const char* wall;
    } cases[] = {
        {"Имя видеостены для управления=Стена ДП\r\nДругое=1", "Стена ДП"},
        {"[АРМ]\n   Имя видеостены для управления=  Стена 2  ", "Стена 2"},
        {"; Имя видеостены для управления=Стена ДП\nИмя видеостены для управления=Вторая", ""},
        {"x=1\nИмя видеостены для управления=", ""},
        {"Нет ключа", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wallNameOfIni(QString::fromUtf8(c.text)), QString::fromUtf8(c.wall)) << c.text;
}

TEST(TSchWallState, APaneTravelsInWallUnitsAndComesBackAsItWas)
{
    // At k = 0.5 a pane of the picture doubles on the wall, and the wall scale is in percent.
    const auto pane = paneInWallUnits("a.xsde_", "Т1", QRect(100, 50, 400, 300), 0.5, {30, 10}, 0.5);
    EXPECT_EQ(pane.geometry, QRect(200, 100, 800, 600));
    // The scale is divided by k just as lengths are: 0.5 / 0.5 = 1, which is 100 percent.
    EXPECT_EQ(pane.scale, 100);
    EXPECT_EQ(pane.scroll, QPointF(60, 20));
    // The last argument is k: 100 / 0.6 = 166.67, and the fraction is dropped.
    EXPECT_EQ(paneInWallUnits("a", "", QRect(0, 0, 100, 10), 1, {}, 0.6).geometry.width(), 166)
        << "truncated, not rounded";

    const QString xml = writeWallState(QStringLiteral("Стена \"ДП\" & Ко"),
                                       {"Район", "r.xsde_", "1", "100", "0", "0"}, {pane});
    EXPECT_FALSE(xml.startsWith("<?xml"));
    // The name becomes an attribute, so its quotes must be escaped or the value would end at the
    // first one.
    EXPECT_TRUE(xml.startsWith(R"(<video command="setstate" name="Стена &quot;ДП&quot; &amp; Ко"><major )"));
    const auto back = readWallState(xml);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, QStringLiteral("Стена \"ДП\" & Ко"));
    EXPECT_EQ(back->major.name, "r.xsde_");
    ASSERT_EQ(back->panes.size(), 1u);
    EXPECT_EQ(back->panes[0].geometry, pane.geometry);
    EXPECT_EQ(back->panes[0].caption, QStringLiteral("Т1"));
    EXPECT_TRUE(writeWallState("x", {}, {}).endsWith("<popups/></video>"));
}

TEST(TSchWallState, ADamagedStateOrACommandWithQuotesIsNoOtherState)
{
    EXPECT_FALSE(readWallState(R"(<video name="x"><popups><sde name="a")"));
    EXPECT_FALSE(readWallState(R"(<popups/>)")) << "a state names its wall";
    EXPECT_EQ(wallStateRequest(QStringLiteral("Стена \"1\"")),
              R"(<video command="getstate" name="Стена &quot;1&quot;"/>)");
}

TEST(TSchWallState, APaneBeyondWhatAWallCanHoldDamagesTheWholeState)
{
    // The far edge counts too: 2147483000 + 1920 exceeds the 32-bit maximum of 2147483647, though
    // both numbers fit by themselves.
    const char* panes[] = {
        R"(<sde name="a" scale="150" posx="2e79" posy="40"/>)",
        R"(<sde name="a" scale="1e30"/>)",
        R"(<sde name="a" posy="-3000000000"/>)",
        R"(<sde name="a" scale="nan"/>)",
        R"(<sde name="a" left="2147483000" width="1920"/>)",
        R"(<sde name="a" top="-2147483000" height="-1080"/>)",
    };
    for (const char* pane : panes) {
        const QString xml = QStringLiteral(R"(<video name="Стена"><popups>%1</popups></video>)").arg(pane);
        EXPECT_FALSE(readWallState(xml)) << pane;
    }
    // 2147481727 + 1920 is exactly 2147483647, the last value that fits.
    const auto edge = readWallState(
        R"(<video name="Стена"><popups><sde name="a" left="2147481727" width="1920" scale="" posx="-7.5"/></popups></video>)");
    ASSERT_TRUE(edge) << "a pane that just fits is read";
    EXPECT_EQ(edge->panes[0].geometry.width(), 1920);
    EXPECT_EQ(edge->panes[0].scale, 0) << "no scale fits the scheme into the pane";
    EXPECT_EQ(edge->panes[0].scroll.x(), -7.5);
}
