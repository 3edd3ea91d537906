#include "wall/TSchWallState.h"

#include <gtest/gtest.h>

TEST(TSchWallState, TheIniNamesTheWallOnAnUncommentedLine)
{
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
    EXPECT_EQ(pane.scale, 100);
    EXPECT_EQ(pane.scroll, QPointF(60, 20));
    EXPECT_EQ(paneInWallUnits("a", "", QRect(0, 0, 100, 10), 1, {}, 0.6).geometry.width(), 166)
        << "truncated, not rounded";

    const QString xml = writeWallState(QStringLiteral("Стена \"ДП\" & Ко"),
                                       {"Район", "r.xsde_", "1", "100", "0", "0"}, {pane});
    EXPECT_FALSE(xml.startsWith("<?xml"));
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
