/*
 * Checks how selection styles change the look and the bounds of a scheme item, and how colour
 * texts are read. The fixture opens the sample scheme and dresses its breaker in named styles
 * through the model; wearing() renders the result for comparison as a whole image. Styles add up
 * until clearAllSelectionStyle is called, so a test that needs an exact set has to clear first.
 * The bounds test depends on the order of its steps, since the box remembers the room it was once
 * given.
 */
#include "scheme/items/CSchZironBaseItem.h"
#include "scheme/CSchModel.h"
#include "scheme/CSchStyleOfScheme.h"

#include "../TSchSampleScheme.h"

#include <gtest/gtest.h>

namespace {

struct SelectionLooks : testing::Test {
    SelectionLooks() { model.openDocument(sampleScheme()); }

    /// The breaker as it looks wearing exactly these styles, with room for all decorations.
    QImage wearing(const QStringList& names)
    {
        model.clearAllSelectionStyle(20, 1);
        for (const QString& name : names)
            model.setSelectionStyle(breaker(), name, true);
        // The box is read after the styles are set, because they can enlarge it. The margin is
        // wider at the top, where the badges go.
        return renderScene(model, breaker()->sceneBoundingRect().adjusted(-30, -40, 30, 30));
    }
    CSchZironBaseItem* breaker() { return model.getZironItemFromId(20, 1, 1); }

    CSchModel model;
};

TEST_F(SelectionLooks, EveryStyleIsRecognisableOnItsOwn)
{
    const CSchStyleOfScheme& style = *model.getStyleOfScheme();
    // A style added to or removed from the scheme has to be reflected here.
    ASSERT_EQ(style.selectionCount(), 24);
    // Entry 0 is the bare breaker, so entry k belongs to style k - 1, as the message below relies
    // on. Each new look is compared with all earlier ones, 300 pairs for 24 styles.
    QVector<QImage> looks{wearing({})};
    for (int i = 0; i < style.selectionCount(); ++i) {
        const QImage look = wearing({style.selectionLook(i).name});
        for (int k = 0; k < looks.size(); ++k)
            EXPECT_NE(look, looks[k]) << style.selectionLook(i).name.toStdString() << " looks like "
                                      << (k ? style.selectionLook(k - 1).name.toStdString() : "no style");
        looks.append(look);
    }
}

TEST_F(SelectionLooks, CombinedStylesEachStillShow)
{
    const QStringList combination = {"ЗИРОН_ТРЕВОГА", "ЗИРОН_НЕДОСТОВЕРНОСТЬ", "Заземлен",
                                     "Обесточен",     "ЗИРОН_РУЧНОЙ_ВВОД",     "ЗИРОН_ТРАССИРОВКА"};
    const QImage all = wearing(combination);
    // Leaving out one style must change the picture; if it does not, the other five hide it
    // completely.
    for (const QString& left : combination) {
        QStringList others = combination;
        others.removeOne(left);
        EXPECT_NE(wearing(others), all) << left.toStdString() << " is covered by the others";
    }
    QStringList reversed(combination.rbegin(), combination.rend());
    EXPECT_EQ(wearing(reversed), all) << "the order of adding does not matter";
}

TEST_F(SelectionLooks, TheBoundingRectMakesRoomForDecorations)
{
    const QRectF plain = breaker()->boundingRect();
    const QRectF bare = breaker()->shape().boundingRect();
    // Adds to the styles already worn without clearing them, and checks that the shape still lies
    // inside the bounding box.
    const auto wears = [&](const QStringList& names) {
        for (const QString& name : names)
            model.setSelectionStyle(breaker(), name, true);
        EXPECT_TRUE(breaker()->boundingRect().contains(breaker()->shape().boundingRect()));
    };
    wears({"ЗИРОН_ТЕЛЕМЕХАНИКА", "ЗИРОН_ТРЕВОГА"});
    const QRectF room = breaker()->boundingRect();
    EXPECT_TRUE(room.contains(plain));
    // Scene y grows downwards, so a smaller top means the box reaches higher.
    EXPECT_LT(room.top(), plain.top() - 9) << "a row of badges above";
    // The room stays: a frame and a row of badges, or a ground sign, come and go within it.
    model.clearAllSelectionStyle(20, 1);
    EXPECT_EQ(breaker()->boundingRect(), room);
    // The shape goes back to its bare size, while the bounding box keeps its room.
    EXPECT_EQ(breaker()->shape().boundingRect(), bare);
    wears({"Заземлен", "ЗИРОН_НОРМАЛЬНОЕ_СОСТОЯНИЕ"});
    EXPECT_EQ(breaker()->boundingRect(), room);
    // Beyond it the box grows.
    const CSchStyleOfScheme& style = *model.getStyleOfScheme();
    QStringList all;
    for (int i = 0; i < style.selectionCount(); ++i)
        all << style.selectionLook(i).name;
    wears(all);
    EXPECT_LT(breaker()->boundingRect().top(), room.top() - 9) << "rows of badges above";
    model.clearAllSelectionStyle(20, 1);
    // The box shrinks back to the room it had, not to the plain size from before the first style.
    EXPECT_EQ(breaker()->boundingRect(), room);
    EXPECT_EQ(breaker()->shape().boundingRect(), bare);
}

TEST(CSchZironBaseItemTest, ReadsColourTexts)
{
    const struct {
        const char* text;
        // An invalid QColor stands for a text that is refused, such as 256, which is over the
        // limit of a component, or two components instead of three. Spaces around the numbers are
        // allowed, and #102030 is read as hexadecimal 16, 32, 48.
        QColor color;
    } cases[] = {{"rgb(1,2,3)", QColor(1, 2, 3)}, {" rgb( 255 , 0 ,10 ) ", QColor(255, 0, 10)},
                 {"#102030", QColor(16, 32, 48)}, {"rgb(256,0,0)", QColor()},
                 {"rgb(1,2)", QColor()},          {"", QColor()}};
    for (const auto& c : cases)
        EXPECT_EQ(CSchZironBaseItem::colorFromText(c.text), c.color) << c.text;
}

} // namespace
