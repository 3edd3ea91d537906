/*
 * Tests single records and their values: lookup of fields, conversion when a value is set, the
 * typed getters, flags and marks, and equality of NURVar. The tests share one type with a field of
 * each kind that they need, and each builds its own records on it. Values are written through a
 * field descriptor and read back either through the same descriptor or by indexing the record.
 */
#include "data/NURData.h"

#include <gtest/gtest.h>

namespace {

using Type = NURFieldType;

// Fields are numbered from 0 in this order, and tests use the numbers directly: Count is 2,
// KeyLink 4 and Blob 6. KeyLink holds at most 4 characters, which the conversion cases depend on.
const NURType type = NURTypMake(0, "Sample",
                                {{"Flag", Type::Bool},
                                 {"Small", Type::Byte},
                                 {"Count", Type::Int32},
                                 {"Time", Type::Double},
                                 {"KeyLink", Type::Char, 4},
                                 {"Text", Type::Memo},
                                 {"Blob", Type::Binary}});

} // namespace

TEST(NURData, newRecordIsNullInEveryFieldOfItsType)
{
    const NURData rec(&type);
    ASSERT_EQ(rec.values.size(), type.fields.size());
    for (const NURField& field : type.fields) {
        EXPECT_TRUE(rec[field.number].isNull());
        // A null still carries the type of its field.
        EXPECT_EQ(rec[field.number].type(), field.type);
    }
    // An unknown name or number reads as null instead of failing.
    EXPECT_TRUE(rec["missing"].isNull());
    EXPECT_EQ(rec[99].type(), Type::None);
}

TEST(NURData, fieldsMatchInAnyLetterCaseButKeepTheirSpelling)
{
    const NURField* field = NURFldByName(&type, "keylink");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->name, "KeyLink");
    EXPECT_EQ(field->number, 4);
    EXPECT_EQ(NURFldByName(&type, "KeyLinks"), nullptr);
    // The last field is number 6, so 7 is the first number past the end.
    EXPECT_EQ(NURFldByNum(&type, 7), nullptr);
    EXPECT_EQ(NURTypFldN(&type, 6)->name, "Blob");
}

TEST(NURData, setConvertsWithinNumbersAndWithinTextsAndRefusesTheRest)
{
    struct Case {
        const char* what;
        const char* field;
        NURVar given;
        int status;
        NURVar stored;
    };
    // A refused value leaves the field as it was, here the null of a new record. 256 would become
    // 0 if it were wrapped into a byte, and 3.0e10 is beyond the int32 limit of about 2.1e9. A
    // null is accepted whatever its type and takes on the type of the field.
    const Case cases[] = {
        {"int into bool", "Flag", 7, NUOk, true},
        {"double into int, rounded", "Count", 2.6, NUOk, 3},
        {"int into double", "Time", 5, NUOk, 5.0},
        {"byte in range", "Small", 255, NUOk, 255},
        {"byte out of range is not wrapped", "Small", 256, NUBadType, NURVar::null(Type::Byte)},
        {"int32 out of range", "Count", 3.0e10, NUBadType, NURVar::null(Type::Int32)},
        {"memo into fixed text", "KeyLink", "ABCD", NUOk, NURVar::fixedText("ABCD")},
        {"text too long for its field is refused, never cut", "KeyLink", "ABCDE", NUBadType,
         NURVar::null(Type::Char)},
        {"fixed text into memo", "Text", NURVar::fixedText("x"), NUOk, "x"},
        {"bytes into binary", "Blob", "raw", NUOk, NURVar::binary("raw")},
        {"text into a number", "Count", "12", NUBadType, NURVar::null(Type::Int32)},
        {"number into a text", "Text", 12, NUBadType, NURVar::null(Type::Memo)},
        {"null of another type", "Count", NURVar::null(Type::Memo), NUOk, NURVar::null(Type::Int32)},
    };
    for (const Case& c : cases) {
        // A new record for each case keeps an earlier value from hiding a refused one.
        NURData rec(&type);
        const NURField* field = NURFldByName(&type, c.field);
        EXPECT_EQ(NURSetVal(field, &rec, c.given), c.status) << c.what;
        NURVar read;
        EXPECT_EQ(NURGetVal(field, &rec, read), NUOk) << c.what;
        EXPECT_EQ(read, c.stored) << c.what;
        // Checked apart from the value, because equality joins the number kinds: an int 5 kept in
        // the double field would still equal 5.0.
        EXPECT_EQ(read.type(), field->type) << c.what;
    }
}

TEST(NURData, gettersReadEveryKindAndNullInputsReadAsNull)
{
    NURData rec(&type);
    const NURField* count = NURFldByName(&type, "Count");
    const NURField* text = NURFldByName(&type, "Text");
    ASSERT_EQ(NURSetVal(count, &rec, -42), NUOk);
    ASSERT_EQ(NURSetVal(text, &rec, QString("Схема")), NUOk);

    EXPECT_EQ(NURGetAsInt32(count, &rec), -42);
    EXPECT_EQ(NURGetAsDouble(count, &rec), -42.0);
    EXPECT_TRUE(NURGetAsBool(count, &rec));
    // Five Cyrillic letters come back as five bytes, so the text is held in a single-byte
    // encoding; toString turns it back into Unicode.
    EXPECT_EQ(NURGetTextRef(text, &rec).toHex(), QByteArray("d1f5e5ece0"));
    EXPECT_EQ(rec[text->number].toString(), "Схема");
    // A number has no text to point to, and the getter gives an empty string, not a null pointer.
    EXPECT_STREQ(NURGetTextPtr(count, &rec), "");

    // Starts with a value, so the checks below show that a failed read resets the variable to null
    // and does not leave the old 5 in it.
    NURVar var = 5;
    EXPECT_EQ(NURGetVal(nullptr, &rec, var), NUBadArgument);
    EXPECT_TRUE(var.isNull());
    EXPECT_EQ(NURGetAsInt32(count, nullptr), 0);
    EXPECT_STREQ(NURGetTextPtr(nullptr, nullptr), "");
    EXPECT_TRUE(NURGetRec(nullptr).empty());
    EXPECT_EQ(NURSetVal(count, nullptr, 1), NUBadArgument);
}

TEST(NURData, descriptorOfAnotherTypeWritesInTheTypeOfTheRecordsOwnField)
{
    const NURType other = NURTypMake(0, "Other", {{"a", Type::Memo}, {"b", Type::Memo}, {"c", Type::Double}});
    NURData rec(&type);
    // Only the number of the foreign field counts. Its field 2 is a double, but field 2 of the
    // record is the int32 Count, so 7.4 is stored as 7.
    EXPECT_EQ(NURSetVal(NURFldByNum(&other, 2), &rec, 7.4), NUOk);
    EXPECT_EQ(rec[2].type(), Type::Int32);
    EXPECT_EQ(rec[2].toInt(), 7);
    EXPECT_EQ(NURGetAsInt32(NURFldByNum(&other, 2), &rec), 7);
}

TEST(NURData, flagsAndUserMarksStayWithTheRecord)
{
    NURData rec(&type);
    const NURField* count = NURFldByName(&type, "Count");
    NURSetFlags(&rec, NURFlags::Changed);
    // Marks belong to single fields and flags to the whole record: marking Count changes neither
    // the flags nor the mark of Text.
    EXPECT_EQ(NURSetUser(count, &rec, true), NUOk);
    EXPECT_EQ(rec.flags, NURFlags::Changed);
    EXPECT_TRUE(NURIsUser(count, &rec));
    EXPECT_FALSE(NURIsUser(NURFldByName(&type, "Text"), &rec));
    EXPECT_EQ(NURSetUser(count, &rec, false), NUOk);
    EXPECT_FALSE(NURIsUser(count, &rec));
    EXPECT_EQ(NURSetUser(nullptr, &rec, true), NUBadArgument);
}

TEST(NURVar, equalityJoinsTheKindsOfTextAndOfNumberOnly)
{
    EXPECT_EQ(NURVar(1), NURVar(1.0));
    EXPECT_EQ(NURVar(true), NURVar(1));
    EXPECT_EQ(NURVar::fixedText("a"), NURVar("a"));
    EXPECT_FALSE(NURVar("1") == NURVar(1));
    EXPECT_FALSE(NURVar::binary("a") == NURVar("a"));
    // Null equals null of any type, but neither zero nor empty text. The keys of an array are
    // looser and order null and empty text together.
    EXPECT_FALSE(NURVar::null(Type::Int32) == NURVar(0));
    EXPECT_EQ(NURVar::null(Type::Int32), NURVar::null(Type::Memo));
    EXPECT_FALSE(NURVar("") == NURVar::null(Type::Memo));
    // A number too large for an int stops at the largest int and does not wrap.
    EXPECT_EQ(NURVar(4.0e12).toInt(), std::numeric_limits<int>::max());
    // In binary 0.57 * 100 comes out slightly below 57, so cutting off the fraction would give 56;
    // rounding gives 57.
    EXPECT_EQ(NURVar(0.57 * 100).toInt(), 57);
    EXPECT_EQ(NURVar(-2.6).toInt(), -3);
}
