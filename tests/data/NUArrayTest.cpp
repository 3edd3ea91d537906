/*
 * Tests a table of typed records with sorted keys: ordering, seeking, editing and posting,
 * deletion, copying and added fields. Most tests fill it through stations, whose Row column
 * numbers the rows as they were posted, and read a key back with rowsInKey, so that an expected
 * order is a short list of numbers. A record from RecNew joins the array only once it is posted.
 * Keys are addressed by number, and with no key at all number 0 stands for the order of posting.
 */
#include "data/CNUArray.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

using Type = NURFieldType;

/// A table of substations: name, voltage, and the order in which rows came.
CNUArray stations(std::initializer_list<std::tuple<NURVar, NURVar, int>> rows)
{
    // Row must stay the third field, because rowsInKey and several tests read it as values[2].
    CNUArray array{{"Name", Type::Memo}, {"Voltage", Type::Double}, {"Row", Type::Int32}};
    for (const auto& [name, voltage, row] : rows)
        EXPECT_NE(array.append({name, voltage, row}), nullptr);
    return array;
}

std::vector<int> rowsInKey(const CNUArray& array, int key)
{
    std::vector<int> rows;
    for (const NURData* rec : array.records(key))
        rows.push_back(rec->values[2].toInt());
    return rows;
}

const NURVar none = NURVar::null(Type::Memo);

} // namespace

TEST(NUArray, keysOrderByTheirFieldsAndKeepDuplicatesInPostingOrder)
{
    CNUArray array = stations({{"Б", 110.0, 0},
                               {"А", 220.0, 1},
                               {none, 35.0, 2},
                               {"Б", 35.0, 3},
                               {"", 10.0, 4},
                               {"А", 220.0, 5},
                               {"Б", 110.0, 6}});
    EXPECT_EQ(rowsInKey(array, 0), (std::vector{0, 1, 2, 3, 4, 5, 6})) << "no key: order of posting";

    struct Case {
        const char* fields;
        int option;
        std::vector<int> rows;
    };
    // Equal rows keep their posting order in a descending key too: by voltage 220 gives 1, 5, then
    // 110 gives 0, 6, then 35 gives 2, 3, and 10 gives 4. Field names match in any letter case and
    // with spaces around them.
    const Case cases[] = {
        {"name", 0, {2, 4, 1, 5, 0, 3, 6}},         // null and empty text together and first
        {"NAME;voltage", 0, {4, 2, 1, 5, 3, 0, 6}}, // null and empty tie, so voltage decides
        {"Voltage", NUAKeyDef::descending, {1, 5, 0, 6, 2, 3, 4}},
        {" Voltage ; Name ", 8, {4, 2, 3, 0, 6, 1, 5}}, // option 8 orders as 0
    };
    // Each key is added to an array that already holds records, so KeyAdd has to sort what is
    // there. The keys pile up, which makes the loop index the number of the newest one.
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(array.KeyAdd(cases[i].fields, cases[i].option), NUOk) << cases[i].fields;
        EXPECT_EQ(rowsInKey(array, int(i)), cases[i].rows) << cases[i].fields;
    }
    EXPECT_EQ(NUAKeyCount(array.handle), 4);
}

TEST(NUArray, keyOnAnUnknownFieldIsRefused)
{
    CNUArray array = stations({{"А", 1.0, 0}});
    // One empty or unknown name spoils the whole list, even beside valid ones, and no key is left
    // behind.
    for (const char* fields : {"", "Name;Nope", "Name;;Row", ";"})
        EXPECT_EQ(array.KeyAdd(fields), NUBadArgument) << fields;
    EXPECT_EQ(NUAKeyCount(array.handle), 0);
}

TEST(NUArray, deletingAKeyRenumbersTheLaterOnes)
{
    CNUArray array = stations({{"Б", 1.0, 0}, {"А", 2.0, 1}});
    ASSERT_EQ(array.KeyAdd("Voltage", NUAKeyDef::descending), NUOk);
    ASSERT_EQ(array.KeyAdd("Name"), NUOk);
    // The key on Name moves down from number 1 to 0, so number 1 names no key afterwards: lookups
    // through it give nothing and deleting it is refused.
    EXPECT_EQ(NUAKeyDel(array.handle, 0), NUOk);
    EXPECT_EQ(rowsInKey(array, 0), (std::vector{1, 0}));
    EXPECT_EQ(NUARec(array.handle, 1, 0), nullptr);
    EXPECT_EQ(array.records(1).size(), 0) << "a key that is gone has no records";
    EXPECT_EQ(NUAKeyDel(array.handle, 1), NUBadArgument);
    EXPECT_EQ(NUAKeyDel(array.handle, 0), NUOk);
    EXPECT_EQ(rowsInKey(array, 0), (std::vector{0, 1})) << "without keys again: order of posting";
}

TEST(NUArray, seekFindsTheFirstMatchOfLeadingFieldsOrWhereItWouldStand)
{
    CNUArray array = stations(
        {{"Б", 110.0, 0}, {"А", 220.0, 1}, {"Б", 35.0, 2}, {"В", 10.0, 3}, {"Б", 35.0, 4}, {none, 1.0, 5}});
    // The key puts the rows in the order 5, 1, 2, 4, 0, 3. The positions below count from 0 in
    // that order.
    ASSERT_EQ(array.KeyAdd("Name;Voltage"), NUOk);

    struct Case {
        const char* what;
        std::vector<NURVar> values;
        int row; ///< -1: none
        int position;
    };
    // A miss still reports a position, the place where the values would be inserted. Б with 50
    // falls after the two records of 35 and before the one of 110, so it gets 4; Я lies beyond the
    // last record and gets 6, the size.
    const Case cases[] = {
        {"one field of two", {"Б"}, 2, 2},
        {"both fields, a duplicate", {"Б", 35}, 2, 2},
        {"fixed text seeks a memo field", {NURVar::fixedText("В")}, 3, 5},
        {"miss between", {"Б", 50.0}, -1, 4},
        {"miss at the end", {"Я"}, -1, 6},
        {"empty text finds null", {""}, 5, 0},
        {"more values than fields", {"А", 220.0, 7}, 1, 1},
        {"no values: the first record", {}, 5, 0},
    };
    for (const Case& c : cases) {
        // Reset for each case, so that a seek that leaves the position unwritten shows up.
        int position = -1;
        const NURData* rec = NUARecSeekV(array.handle, 0, c.values, &position);
        EXPECT_EQ(rec ? rec->values[2].toInt() : -1, c.row) << c.what;
        EXPECT_EQ(position, c.position) << c.what;
    }
    EXPECT_EQ(array.findAll(0, "Б").size(), 3);
    EXPECT_EQ(array.findAll(0, "Г").size(), 0);
    // Only key 0 exists, so a seek through key 3 finds nothing.
    EXPECT_EQ(NUARecSeekV(array.handle, 3, std::vector<NURVar>{"Б"}), nullptr);
}

TEST(NUArray, changingAKeyFieldOfAPostedRecordMovesIt)
{
    CNUArray array = stations({{"А", 1.0, 0}, {"Б", 2.0, 1}, {"В", 3.0, 2}});
    ASSERT_EQ(array.KeyAdd("Name"), NUOk);
    ASSERT_EQ(array.KeyAdd("Voltage", NUAKeyDef::descending), NUOk);
    NURData* first = array.at(0);
    // Editing works on the record itself: the same pointer comes back and no working copy is made.
    ASSERT_EQ(NUARecEdit(first), first);
    EXPECT_EQ(array.SetVal(first, "Name", "Г"), NUOk);
    EXPECT_EQ(array.SetVal(first, "Voltage", 2.5), NUOk);
    NURData* posted = nullptr;
    EXPECT_EQ(NUARecPost(first, &posted), NUOk);
    EXPECT_EQ(posted, first) << "records keep their addresses";
    // By name the order is now Б, В, Г. By falling voltage it is 3.0, 2.5, 2.0, so the edited row
    // 0 ends last in one key and in the middle of the other.
    EXPECT_EQ(rowsInKey(array, 0), (std::vector{1, 2, 0}));
    EXPECT_EQ(rowsInKey(array, 1), (std::vector{2, 0, 1}));
    EXPECT_EQ(array.find(0, "Г"), first);
    EXPECT_EQ(array.find(0, "А"), nullptr);
}

TEST(NUArray, newRecordIsUnseenUntilPostedAndCanBeDeletedEitherWay)
{
    CNUArray array = stations({{"А", 1.0, 0}});
    NURData* fresh = array.RecNew();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->array, array.handle);
    EXPECT_EQ(array.size(), 1);
    // The record was never posted, so deleting it leaves the size at 1.
    EXPECT_EQ(NUARecDel(fresh), NUOk);
    EXPECT_EQ(array.size(), 1);

    NURData* posted = array.append({"Б", 2.0, 1});
    ASSERT_EQ(array.size(), 2);
    EXPECT_EQ(NUARecDel(posted), NUOk);
    EXPECT_EQ(rowsInKey(array, 0), (std::vector{0}));

    // Copying a record keeps its type and values but not its array, so the change below touches
    // only the copy and the original keeps its name.
    NURData copy = *array.at(0);
    EXPECT_EQ(copy.array, nullptr) << "a copy belongs to no array";
    EXPECT_EQ(NURSetVal(NURFldByNum(copy.type, 0), &copy, "Я"), NUOk);
    EXPECT_EQ(array.at(0)->values[0], NURVar("А"));

    NURData stranger;
    stranger.array = array.handle; // a record that claims an array is still none of its records
    EXPECT_EQ(NUARecPost(&stranger), NUBadArgument);
    EXPECT_EQ(NUARecDel(&stranger), NUBadArgument);
    EXPECT_EQ(NUARecEdit(&stranger), nullptr);
    EXPECT_EQ(array.size(), 1);
}

TEST(NUArray, recordsStayTheArraysOwnWhateverIsDeletedBeforeThem)
{
    CNUArray array = stations({{"А", 1.0, 0}, {"Б", 2.0, 1}, {"В", 3.0, 2}});
    NURData* first = array.at(0);
    NURData* last = array.at(2);
    NURData* unposted = array.RecNew();
    ASSERT_EQ(NUARecDel(first), NUOk);
    // The records that were made after it are still found as the array's own, posted or not.
    EXPECT_EQ(NUARecEdit(last), last);
    EXPECT_EQ(NURSetVal(NURFldByNum(array.type(), 0), last, "Я"), NUOk);
    // Posting a record that was made before the deletion has to work, as its place among the
    // array's records may have shifted.
    EXPECT_EQ(NUARecPost(unposted), NUOk);
    // The last 0 is not the deleted row 0. It is the newly posted record, whose Row was never set
    // and reads as 0 because it is null.
    EXPECT_EQ(rowsInKey(array, 0), (std::vector{1, 2, 0}));
    EXPECT_EQ(array.at(1)->values[0], NURVar("Я"));
    NURData copy = *last;
    copy.array = array.handle;
    EXPECT_EQ(NUARecDel(&copy), NUBadArgument) << "a copy never takes its original's place";
    // The list is evaluated before the loop starts, so at(0) is still row 1 and the three pointers
    // are distinct. Deleting them empties the array.
    for (NURData* rec : {unposted, last, array.at(0)})
        EXPECT_EQ(NUARecDel(rec), NUOk);
    EXPECT_TRUE(array.isEmpty());
}

TEST(NUArray, flagsAndMarksAreReadableAfterPosting)
{
    CNUArray array = stations({});
    NURData* rec = array.RecNew();
    NURSetFlags(rec, NURFlags::New);
    // SetValF leaves a user mark on the field that it writes, here Voltage. Name was never written
    // and has none.
    EXPECT_EQ(array.SetValF(rec, "voltage", 110.0), NUOk);
    NURData* posted = array.RecPost(rec);
    ASSERT_EQ(posted, rec);
    EXPECT_EQ(posted->flags, NURFlags::New);
    EXPECT_TRUE(NURIsUser(NURFldByName(array.type(), "Voltage"), posted));
    EXPECT_FALSE(NURIsUser(NURFldByName(array.type(), "Name"), posted));
}

TEST(NUArray, clearingKeepsWhatItShould)
{
    CNUArray array = stations({{"А", 1.0, 0}, {"Б", 2.0, 1}});
    ASSERT_EQ(array.KeyAdd("Name"), NUOk);
    // Clearing the records keeps fields and keys, and the key must go on working: the next append
    // is found through it.
    NUAClearRec(array.handle);
    EXPECT_EQ(array.size(), 0);
    EXPECT_EQ(array.fieldCount(), 3);
    EXPECT_EQ(NUAKeyCount(array.handle), 1);
    array.append({"В", 3.0, 2});
    EXPECT_EQ(array.find(0, "В")->values[2].toInt(), 2);

    // This one drops the fields and the keys as well as the records.
    NUAClearAll(array.handle);
    EXPECT_EQ(array.fieldCount(), 0);
    EXPECT_EQ(NUAKeyCount(array.handle), 0);
    EXPECT_EQ(array.size(), 0);
}

TEST(NUArray, fieldsAddedLaterAreNullInEarlierRecords)
{
    CNUArray array = stations({{"А", 1.0, 0}});
    const NURField more[] = {{"Extra", Type::Int32}};
    ASSERT_EQ(NUAFldAdd(array.handle, more), NUOk);
    EXPECT_EQ(array.fieldCount(), 4);
    EXPECT_TRUE(array.at(0)->values[3].isNull());
    // The older record must also accept a value in the new field, not merely read it as null.
    EXPECT_EQ(array.SetVal(array.at(0), "extra", 5), NUOk);

    // Names are compared without letter case, so name clashes with the existing Name, and x with X
    // inside one batch.
    const NURField clash[] = {{"name", Type::Memo}};
    const NURField twice[] = {{"x", Type::Memo}, {"X", Type::Int32}};
    const NURField unknown[] = {{"y", NURFieldType(3)}};
    EXPECT_EQ(NUAFldAdd(array.handle, clash), NUBadArgument);
    EXPECT_EQ(NUAFldAdd(array.handle, twice), NUBadArgument);
    EXPECT_EQ(NUAFldAdd(array.handle, unknown), NUBadType);
    // A refused batch adds none of its fields: twice begins with a usable x, yet the count stays
    // at 4.
    EXPECT_EQ(array.fieldCount(), 4);
}

TEST(NUArray, copyTakesStructureOrRecordsAndNeedsASource)
{
    CNUArray array = stations({{"Б", 1.0, 0}, {"А", 2.0, 1}, {"А", 3.0, 2}});
    ASSERT_EQ(array.KeyAdd("Name"), NUOk);
    NURSetFlags(array.at(0), NURFlags::Changed); // row 1, the first in the order of the name

    const CNUArray structure = array.copy(NUACopyMode::Structure);
    EXPECT_EQ(structure.status, NUOk);
    EXPECT_EQ(structure.fieldCount(), 3);
    EXPECT_EQ(NUAKeyCount(structure.handle), 1);
    EXPECT_EQ(structure.size(), 0);

    // Mode 3 must behave just as Records does, while mode 2 is refused below.
    for (const NUACopyMode mode : {NUACopyMode::Records, NUACopyMode(3)}) {
        const CNUArray copy = array.copy(mode);
        EXPECT_EQ(copy.status, NUOk);
        // The two rows named А keep their posting order 1, 2 in the copy, and the flag travels
        // with row 1.
        EXPECT_EQ(rowsInKey(copy, 0), (std::vector{1, 2, 0}));
        EXPECT_EQ(copy.at(0)->flags, NURFlags::Changed);
        EXPECT_EQ(copy.at(1)->flags, NURFlags::None);
        EXPECT_EQ(copy.at(0)->array, copy.handle);
        // The copied records are objects of their own and point to the new array, as checked just
        // above.
        EXPECT_NE(copy.at(0), array.at(0));
    }
    CNUArray target;
    EXPECT_EQ(NUACopy(target.handle, nullptr, NUACopyMode::Records), NUNoSource);
    EXPECT_EQ(NUACopy(target.handle, array.handle, NUACopyMode(2)), NUBadArgument);
}

TEST(NUArray, fillsALargeArrayInRandomOrderAndKeepsEveryKeySorted)
{
    constexpr int count = 200000;
    CNUArray array{{"KeyLink", Type::Char, 32}, {"Id", Type::Int32}, {"Value", Type::Double}};
    // Both keys exist before the fill, so every post has to place its record in each of them.
    ASSERT_EQ(array.KeyAdd("KeyLink"), NUOk);
    ASSERT_EQ(array.KeyAdd("Id", NUAKeyDef::descending), NUOk);
    // A fixed seed gives the same values on each run, so a failure can be repeated.
    QRandomGenerator random(7);
    std::vector<NURData*> posted;
    for (int i = 0; i < count; ++i) {
        NURData* rec = array.RecNew();
        // A 32-bit number has at most 7 digits in base 36, which fits the field of 32.
        array.SetVal(rec, "KeyLink", QByteArray::number(random.generate(), 36));
        array.SetVal(rec, "Id", int(random.bounded(count)));
        array.SetVal(rec, "Value", i * 0.5);
        posted.push_back(array.RecPost(rec));
    }
    // No clock is read: a quadratic fill of this size runs far past the test's time-out.
    ASSERT_EQ(array.size(), count);
    // Comparing each record with its neighbour proves the whole order. Equal values are allowed,
    // since an Id is drawn from 200000 numbers and may repeat.
    for (int i = 1; i < count; ++i) {
        ASSERT_LE(array.at(i - 1, 0)->values[0].toBytes(), array.at(i, 0)->values[0].toBytes());
        ASSERT_GE(array.at(i - 1, 1)->values[1].toInt(), array.at(i, 1)->values[1].toInt());
    }
    const NURData* some = posted[count / 2];
    // A find returns the first of several equal records, so this holds when no earlier record has
    // the same KeyLink.
    EXPECT_EQ(array.find(0, some->values[0]), some);
}
