/*
 * Checks how the catalogue of mark types becomes the marks offered for one equipment class.
 * TCatalogue builds three keyed tables in memory and TSchMarkOffer::of joins them: class rows pick
 * the types, types name their group, and the result holds groups and filled Mark_struct values.
 * Texts go in through server() and are compared as plain strings, so their conversion is exercised
 * too. Either test builds its own const catalogue, so nothing carries over between them.
 */
#include "viewer/marks/TSchMarkType.h"

#include "data/ServerText.h"
#include "support/TestRecords.h"

#include <gtest/gtest.h>

namespace {

using F = NURFieldType;

NURVar server(const char* text)
{
    return NURVar(toServerText(QString::fromUtf8(text)));
}

/// A catalogue as the server sends it: four types in two groups, a third group that no type names and
/// the classes each type is allowed for.
struct TCatalogue {
    // No type refers to g-empty, so it must stay out of the offer: a group gets in through its
    // types, not by having a row.
    CNUArray groups =
        recordsOf({{"KeyLink", F::Char}, {"caption", F::Memo}}, {{"g-ban", server("Запрещающие плакаты")},
                                                                 {"g-text", server("Надписи")},
                                                                 {"g-empty", NURVar::null(F::Memo)}});
    // t-lost and t-lost2 share a group key without a row, so the drop has to hold when that key is
    // met first and when it repeats.
    CNUArray types =
        recordsOf({{"KeyLink", F::Char},
                   {"caption", F::Memo},
                   {"text_", F::Memo},
                   {"params", F::Memo},
                   {"hide", F::Bool},
                   {"noMove", F::Bool},
                   {"offTU", F::Bool},
                   {"MarkGroupKey", F::Char}},
                  {
                      {"t-off", server("Не включать! Работают люди"), NURVar::null(F::Memo),
                       server("FileName=ne-vklyuchat.svg,Scale=-2,CanRotate=1"), false, true, true, "g-ban"},
                      {"t-line", server("Не включать! Работа на линии"), NURVar::null(F::Memo),
                       server("CanRotate=true"), true, false, false, "g-ban"},
                      {"t-note", server("Надпись"), server("Внимание"),
                       server("FileName=x.svg,BackColor=16777215,FontColor=255,FontStyle=[fsBold]"), false,
                       false, false, "g-text"},
                      {"t-plain", NURVar::null(F::Memo), server("Текст"), NURVar::null(F::Memo),
                       NURVar::null(F::Bool), false, false, "g-text"},
                      {"t-lost", server("Без группы"), NURVar::null(F::Memo), NURVar::null(F::Memo), false,
                       false, false, "g-missing"},
                      {"t-lost2", server("Тоже без группы"), NURVar::null(F::Memo), NURVar::null(F::Memo),
                       false, false, false, "g-missing"},
                  });
    // The lambda runs at once, so the keys are added to the filled table before it becomes the
    // member. The second key spans two columns: a class together with a type.
    CNUArray classTypes = [] {
        CNUArray rows = recordsOf({{"KeyLink", F::Char}, {"ClassName", F::Char}, {"MarkTypeKey", F::Char}},
                                  {{"c1", "Breaker", "t-off"},
                                   {"c2", "Breaker", "t-line"},
                                   {"c3", "Breaker", "t-note"},
                                   {"c4", "Breaker", "t-plain"},
                                   {"c5", "Breaker", "t-lost"},
                                   {"c6", "Breaker", "t-lost2"},
                                   {"c7", "Disconnector", "t-off"}});
        rows.KeyAdd("KeyLink");
        rows.KeyAdd("ClassName;MarkTypeKey");
        return rows;
    }();

    TCatalogue()
    {
        groups.KeyAdd("KeyLink");
        types.KeyAdd("KeyLink");
    }
};

TEST(TSchMarkOfferTest, OffersTheTypesOfTheClassInTheirGroups)
{
    const TCatalogue catalogue;
    const auto offer =
        TSchMarkOffer::of(catalogue.types, catalogue.classTypes, catalogue.groups, "Breaker", 100042);
    ASSERT_EQ(offer.groups.size(), 2u) << "a group without a row offers none of its types";
    EXPECT_EQ(offer.groups[0].key, "g-ban");
    EXPECT_EQ(offer.groups[0].caption, "Запрещающие плакаты");
    EXPECT_EQ(offer.groups[1].key, "g-text");
    ASSERT_EQ(offer.marks.size(), 4u);
    // Finds a mark by its type, so the checks don't depend on the order of the marks. A missing
    // type is reported without ending the test, and the empty mark lets the later checks run.
    const auto of = [&](const char* type) {
        for (const Mark_struct& mark : offer.marks)
            if (mark.markType == QLatin1String(type))
                return mark;
        ADD_FAILURE() << type << " is not offered";
        return Mark_struct();
    };

    const Mark_struct off = of("t-off");
    EXPECT_EQ(off.markType, "t-off");
    EXPECT_EQ(off.groupKey, "g-ban");
    EXPECT_EQ(off.rtid, 100042);
    EXPECT_EQ(off.caption, "Не включать! Работают люди");
    EXPECT_EQ(off.kind, "imageFile");
    EXPECT_EQ(off.imageFile, "ne-vklyuchat.svg");
    EXPECT_EQ(off.scaleStep, -2);
    // CanRotate=1 in params gives the first flag, the noMove and offTU columns the other two; hide
    // is false, so Hidden stays out.
    EXPECT_EQ(off.flags, Mark_struct::CanRotate | Mark_struct::NoMove | Mark_struct::OffTU);
    EXPECT_TRUE(off.text.isEmpty());

    const Mark_struct line = of("t-line");
    EXPECT_EQ(line.flags, Mark_struct::Hidden) << "\"true\" in lower case does not let a mark turn";
    // The params of this type hold neither FileName nor Scale, so the defaults show: image "20"
    // and step 0.
    EXPECT_EQ(line.imageFile, "20");
    EXPECT_EQ(line.scaleStep, 0);

    const Mark_struct note = of("t-note");
    EXPECT_EQ(note.kind, "text") << "a text makes a text mark whatever poster its params name";
    EXPECT_EQ(note.text, "Внимание");
    // Colours are read as 0xRRGGBB: 16777215 is 0xFFFFFF, white, and 255 is 0x0000FF, blue rather
    // than red.
    EXPECT_EQ(note.backColor, QColor(255, 255, 255));
    EXPECT_EQ(note.fontColor, QColor(0, 0, 255));
    EXPECT_EQ(note.fontStyle, "fsBold");
    EXPECT_EQ(note.fontFamily, "Tahoma");
    EXPECT_EQ(note.fontSize, 20);

    // Null params and a null hide count as unset, which leaves a black background, no font style
    // and no flags.
    const Mark_struct plain = of("t-plain");
    EXPECT_TRUE(plain.caption.isEmpty());
    EXPECT_EQ(plain.backColor, QColor(0, 0, 0));
    EXPECT_TRUE(plain.fontStyle.isEmpty());
    EXPECT_EQ(plain.flags, 0);
}

TEST(TSchMarkOfferTest, AClassWithoutAllowedTypesIsOfferedNothing)
{
    const TCatalogue catalogue;
    const auto other =
        TSchMarkOffer::of(catalogue.types, catalogue.classTypes, catalogue.groups, "Disconnector", 7);
    ASSERT_EQ(other.marks.size(), 1u);
    EXPECT_EQ(other.marks[0].markType, "t-off");
    // A class that no row of classTypes names gets empty lists, without even the groups.
    const auto none =
        TSchMarkOffer::of(catalogue.types, catalogue.classTypes, catalogue.groups, "BusbarSection", 7);
    EXPECT_TRUE(none.groups.empty());
    EXPECT_TRUE(none.marks.empty());
}

} // namespace
