/*
 * Checks the parts of TSchMarks that turn stored text and rows into values: places of a mark on
 * schemes, the state of a request and the names of users. A place is one name=value pair per
 * scheme within a shared string, so withPlace has to rewrite its own pair and keep the others, and
 * placeOf has to find it again. User names come from userRows, which the test fills by hand and
 * then keys before asking.
 */
#include "viewer/marks/TSchMarks.h"
#include "data/ServerText.h"

#include <gtest/gtest.h>

namespace {

using F = NURFieldType;

TEST(TSchMarks, APlaceIsReadFromThePairOfItsScheme)
{
    // The four parts are x, y, scale step and quarter turns. An unreadable part becomes 0 on its
    // own and a fifth is ignored, so "x,7,y,1,9" gives 0, 7, 0, 1; fewer than four parts give no
    // place. Turns wrap into 0 to 3: 2147483647 leaves 3 when divided by 4, and -1 also lands on
    // 3.
    const struct {
        const char* name;
        QString stored;
        std::optional<std::tuple<double, double, int, int>> place;
    } cases[] = {
        {"two schemes", R"("a.xsde_=1,2,0,0","b.xsde_=100.5,200,2,3")", {{100.5, 200, 2, 3}}},
        {"one pair without quotes", "b.xsde_=100.5,200,2,3", {{100.5, 200, 2, 3}}},
        {"unreadable parts", R"("b.xsde_=x,7,y,1,9")", {{0, 7, 0, 1}}},
        {"coordinates that are no finite numbers", R"("b.xsde_=nan,-inf,1,2")", {{0, 0, 1, 2}}},
        {"turns beyond a circle", R"("b.xsde_=1,2,0,2147483647")", {{1, 2, 0, 3}}},
        {"turns the other way", R"("b.xsde_=1,2,0,-1")", {{1, 2, 0, 3}}},
        {"fewer than four parts", R"("b.xsde_=1,2,3")", std::nullopt},
        {"another scheme only", R"("a.xsde_=1,2,0,0")", std::nullopt},
        {"nothing stored", "", std::nullopt},
        {"no pair at all", "\"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto place = TSchMarks::placeOf(c.stored, "b.xsde_");
        // Stops the test on a mismatch, so c.place surely holds a value where it is dereferenced
        // below.
        ASSERT_EQ(place.has_value(), c.place.has_value());
        if (place) {
            EXPECT_EQ(std::tuple(place->x, place->y, place->step, place->quarters), *c.place);
        }
    }
}

TEST(TSchMarks, AWrittenPlaceKeepsThePairsOfOtherSchemes)
{
    // An unquoted pair of another scheme is read whole, not cut at its commas.
    const QString written = TSchMarks::withPlace("a.xsde_=1,2,0,0", "b.xsde_", {1234567.0, -0.5, -7, 3});
    EXPECT_EQ(TSchMarks::placeOf(written, "a.xsde_")->y, 2);
    const auto place = TSchMarks::placeOf(written, "b.xsde_");
    ASSERT_TRUE(place);
    // The seventh digit is rounded away, 1234567 to 1234570, so a coordinate of this size can move
    // by up to 5 units when stored.
    EXPECT_EQ(place->x, 1234570.0) << "six significant digits";
    EXPECT_EQ(std::tuple(place->y, place->step, place->quarters), std::tuple(-0.5, -7, 3));

    const QString again = TSchMarks::withPlace(written, "b.xsde_", {10, 20, 1, 0});
    // Two pairs after the second write show that the pair of b.xsde_ was replaced and not added
    // again.
    EXPECT_EQ(TSchMarks::readCoordinates(again).Count(), 2);
    EXPECT_EQ(TSchMarks::placeOf(again, "b.xsde_")->x, 10);
    EXPECT_EQ(TSchMarks::placeOf(again, "a.xsde_")->x, 1);
}

TEST(TSchMarks, APlaceWrittenAfterAPlainPairIsReadBack)
{
    for (const char* stored : {"x=1", R"("x=1","a.xsde_=1,2,0,0")", "=", R"(" x=1 ")"}) {
        SCOPED_TRACE(stored);
        const QString written = TSchMarks::withPlace(stored, "b.xsde_", {10, 20, 1, 2});
        const auto place = TSchMarks::placeOf(written, "b.xsde_");
        ASSERT_TRUE(place) << written.toStdString();
        EXPECT_EQ(std::tuple(place->x, place->y, place->step, place->quarters), std::tuple(10.0, 20.0, 1, 2));
        // The first key is compared with a reading of the stored text itself, so whatever key the
        // reader finds in "=" or " x=1 " has to survive the write.
        EXPECT_EQ(TSchMarks::readCoordinates(written).getKeys().first(),
                  TSchMarks::readCoordinates(stored).getKeys().first());
    }
}

TEST(TSchMarks, ARequestMarkIsOpenWhenItsRequestSaysSo)
{
    CNUArray rows{{"KeyLink", F::Char, 32}, {"request", F::Memo}};
    const struct {
        NURVar request;
        bool is;
        bool opened;
    } cases[] = {
        {NURVar("<r state=\"wsOpened\"/>"), true, true},
        {NURVar("<r state=\"wsClosed\"/>"), true, false},
        {NURVar(""), false, false},
        {NURVar::null(F::Memo), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.toBytes().constData());
        // Starts as true, so the false cases prove that isRequest writes the flag even when the
        // row is no request.
        bool opened = true;
        EXPECT_EQ(TSchMarks::isRequest(rows.append({"m", c.request}), &opened), c.is);
        EXPECT_EQ(opened, c.opened);
    }
    // A table without the request field must give the same answer as a null request.
    CNUArray without{{"KeyLink", F::Char, 32}};
    bool opened = true;
    EXPECT_FALSE(TSchMarks::isRequest(without.append({"m"}), &opened));
    EXPECT_FALSE(opened);
}

TEST(TSchMarks, AUserIsNamedWithOrWithoutInitials)
{
    TSchMarks marks(nullptr);
    marks.userRows = CNUArray{{"KeyLink", F::Char, 32},
                              {"login_", F::Memo},
                              {"firstName", F::Memo},
                              {"midlName", F::Memo},
                              {"lastName", F::Memo}};
    marks.userRows.append({"full", "abc", "Def", "Ghi", "Abc"});
    marks.userRows.append({"first", "def", "Def", "Ghi", ""});
    marks.userRows.append(
        {"ru", "ivanov", toServerText("Пётр"), NURVar::null(F::Memo), toServerText("Иванов")});
    // Keyed once the rows are in, ahead of the lookups by KeyLink below.
    TSchMarks::keyOnKeyLink(marks.userRows);

    // Initials follow the last name: Abc, Def, Ghi give "Abc D.G.". An empty last name leaves no
    // blank before the initials, but the full form keeps it, as in " Def Ghi". A null middle name
    // adds no initial, and an unknown key gives an empty name.
    const struct {
        const char* key;
        bool initials;
        QString name;
    } cases[] = {
        {"full", true, "Abc D.G."},   {"full", false, "Abc Def Ghi"}, {"first", true, "D.G."},
        {"first", false, " Def Ghi"}, {"ru", true, "Иванов П."},      {"unknown", true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(marks.UserName(NURVar(c.key), c.initials), c.name) << c.key << " " << c.initials;

    // Clear drops the fields along with the rows, so UserName must also cope with a table that has
    // no columns.
    marks.Clear();
    EXPECT_EQ(marks.userRows.fieldCount(), 0);
    EXPECT_EQ(marks.UserName(NURVar("full"), true), "");
}

} // namespace
