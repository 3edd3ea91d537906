/*
 * Checks the record array's rules for posting, reading, writing, keys and moves, with the stress
 * on what a refused call leaves behind. Each test starts from an empty array with the same three
 * fields. Several set the status or the output variable to a telling value first, so that a call
 * which should leave it alone, or overwrite it, can be seen to do so.
 */
#include "data/CNUArray.h"

#include <gtest/gtest.h>

namespace {

using Type = NURFieldType;

// Fields are numbered from 0: KeyLink is 0, id is 1 and name_ is 2. Tests below use these numbers
// directly, so the order matters.
CNUArray measurements()
{
    return CNUArray{{"KeyLink", Type::Char, 32}, {"id", Type::Int32}, {"name_", Type::Memo}};
}

} // namespace

TEST(CNUArray, postingARecordOfAnotherArrayGivesNullAndKeepsTheStatus)
{
    CNUArray array = measurements();
    CNUArray other = measurements();
    array.status = NUBadType;
    NURData* foreign = other.RecNew();
    EXPECT_EQ(array.RecPost(foreign), nullptr);
    EXPECT_EQ(array.RecPost(nullptr), nullptr);
    EXPECT_EQ(array.status, NUBadType);
    EXPECT_EQ(array.size(), 0);
    // RecNew() alone does not add to the size; a record counts once it is posted.
    EXPECT_EQ(other.size(), 0);

    NURData* own = array.RecNew();
    EXPECT_EQ(array.RecPost(own), own);
    EXPECT_EQ(array.status, NUOk);
}

TEST(CNUArray, getValByNumberTakesItModulo256)
{
    CNUArray array = measurements();
    const NURData* rec = array.append({"K1", 7, QString("Выключатель")});
    NURVar var;
    // 258 modulo 256 is 2, the name_ field, and 257 gives 1, the id.
    EXPECT_EQ(array.GetVal(rec, 258, var), NUOk);
    EXPECT_EQ(var.toString(), "Выключатель");
    EXPECT_EQ(array.GetVal(rec, 257, var), NUOk);
    EXPECT_EQ(var.toInt(), 7);
    // Number 3 is past the last field, yet the call succeeds and gives a variable of type None.
    EXPECT_EQ(array.GetVal(rec, 3, var), NUOk);
    EXPECT_EQ(var.type(), Type::None);
}

TEST(CNUArray, missingFieldReadsEmptyAndIsNeverWritten)
{
    CNUArray array = measurements();
    NURData* rec = array.append({"K1", 7});
    NURVar var = 5;
    EXPECT_EQ(array.GetVal(rec, "Missing", var), NUOk);
    EXPECT_EQ(var.type(), Type::None);
    EXPECT_TRUE(var.isNull());

    array.status = NUBadType;
    EXPECT_EQ(array.SetValF(rec, "Missing", 1), NUOk);
    EXPECT_EQ(array.status, NUBadType) << "SetValF leaves the status alone";
    EXPECT_EQ(rec->values.size(), 3u);
    // SetVal() reports the missing field that SetValF() passes over with NUOk.
    EXPECT_EQ(array.SetVal(rec, "Missing", 1), NUBadArgument);
}

TEST(CNUArray, setValFMarksTheFieldOnlyWhenTheValueIsTaken)
{
    CNUArray array = measurements();
    NURData* rec = array.append({"K1"});
    const NURField* id = NURFldByName(array.type(), "id");
    // "ID" finds the field declared as "id", so case does not matter here. The text is no number
    // and is refused before the field is marked.
    EXPECT_EQ(array.SetValF(rec, "ID", "seven"), NUBadType);
    EXPECT_FALSE(NURIsUser(id, rec));
    EXPECT_EQ(array.SetValF(rec, "ID", 7), NUOk);
    EXPECT_TRUE(NURIsUser(id, rec));
    EXPECT_EQ(rec->values[1].toInt(), 7);
}

TEST(CNUArray, keyFieldListIsCutAt384Characters)
{
    CNUArray array = measurements();
    // 386 characters: the cut leaves "KeyLi", which names no field.
    const QByteArray padded = "id" + QByteArray(376, ' ') + ";KeyLink";
    EXPECT_EQ(array.KeyAdd(padded), NUBadArgument);
    EXPECT_EQ(array.status, NUBadArgument);
    // 2 + 374 + 8 makes exactly 384 characters, so the whole list is read.
    const QByteArray fits = "id" + QByteArray(374, ' ') + ";KeyLink";
    EXPECT_EQ(array.KeyAdd(fits), NUOk);
    // One key, not two: the refused list added nothing.
    EXPECT_EQ(NUAKeyCount(array.handle), 1);
}

TEST(CNUArray, appendRefusesWholeRecordsAndMovesKeepAddresses)
{
    CNUArray array = measurements();
    EXPECT_EQ(array.append({"K1", "not a number"}), nullptr);
    EXPECT_EQ(array.status, NUBadType);
    EXPECT_EQ(array.append({"K1", 1, "a", "one too many"}), nullptr);
    EXPECT_EQ(array.size(), 0);

    NURData* rec = array.append({"K2", 2});
    CNUArray moved = std::move(array);
    EXPECT_EQ(array.handle, nullptr); // NOLINT(bugprone-use-after-move): what a move leaves behind
    EXPECT_EQ(moved.at(0), rec);
    // A record points to the handle, which the move passes on whole, so pointers to records stay
    // valid.
    EXPECT_EQ(rec->array, moved.handle);
}
