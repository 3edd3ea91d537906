/*
 * Packs tables and single records to bytes, unpacks them and compares both sides, then feeds the
 * unpackers cut, damaged and forged bytes. Many tests start from sample(); expectSame compares two
 * tables cell by cell, while expectWhole checks only the structure where the content cannot be
 * predicted. CTablePacker and CTableReader, which work a row at a time, are held to the same bytes
 * and verdicts as NUXArrayPack and NUXArrayUnPack.
 */
#include "data/Packing.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

using Type = NURFieldType;

// The order matters: tests address these fields by number, such as 2 for Id and 6 for Blob, and
// expect seven of them.
const NURField fields[] = {{"Flag", Type::Bool},   {"Small", Type::Byte},       {"Id", Type::Int32},
                           {"Time", Type::Double}, {"KeyLink", Type::Char, 32}, {"Text", Type::Memo},
                           {"Blob", Type::Binary}};

/// Every type, nulls, flags and marks.
CNUArray sample()
{
    CNUArray array(fields);
    array.append({true, 200, -5, 1.7e9 + 0.125, "K1", QString("Трансформатор"), NURVar::binary("\0\1\2")});
    // Mixes typed nulls with a zero and an empty text, so that confusing the two shows up. The
    // flag and the marks on fields 2 and 6 belong to this row alone, and the test of a single
    // packed row reads it as row 1.
    NURData* rec = array.append({false, NURVar::null(Type::Byte), 0, -0.0, "", NURVar::null(Type::Memo)});
    NURSetFlags(rec, NURFlags::Changed);
    NURSetUser(NURFldByNum(array.type(), 2), rec, true);
    NURSetUser(NURFldByNum(array.type(), 6), rec, true);
    array.append({});
    return array;
}

void expectSame(const CNUArray& actual, const CNUArray& expected)
{
    // The counts are checked with ASSERT because the loops index both sides by the expected ones.
    // Inside a helper this leaves only the helper; the calling test goes on.
    ASSERT_EQ(actual.fieldCount(), expected.fieldCount());
    for (int i = 0; i < expected.fieldCount(); ++i) {
        EXPECT_EQ(actual.type()->fields[i].name, expected.type()->fields[i].name);
        EXPECT_EQ(actual.type()->fields[i].type, expected.type()->fields[i].type);
        EXPECT_EQ(actual.type()->fields[i].size, expected.type()->fields[i].size);
    }
    ASSERT_EQ(actual.size(), expected.size());
    for (int r = 0; r < expected.size(); ++r) {
        const NURData* a = actual.at(r);
        const NURData* e = expected.at(r);
        EXPECT_EQ(a->flags, e->flags) << "row " << r;
        for (int i = 0; i < expected.fieldCount(); ++i) {
            EXPECT_EQ(a->values[i], e->values[i]) << "row " << r << " field " << i;
            // Compared apart from the value, so a null that changed its type shows up even if two
            // nulls count as equal.
            EXPECT_EQ(a->values[i].type(), e->values[i].type()) << "row " << r << " field " << i;
            const NURField* field = NURFldByNum(expected.type(), i);
            EXPECT_EQ(NURIsUser(field, a), NURIsUser(field, e)) << "row " << r << " field " << i;
        }
    }
}

/// An array that unpacking left behind is whole: its records are as many as it says and fit its fields.
void expectWhole(const CNUArray& array)
{
    for (const NURData* rec : array.records()) {
        ASSERT_NE(rec, nullptr);
        ASSERT_EQ(rec->values.size(), size_t(array.fieldCount()));
        ASSERT_EQ(rec->array, array.handle);
    }
}

} // namespace

TEST(Packing, tableComesBackWithTypesNullsFlagsAndMarks)
{
    const CNUArray array = sample();
    CNUArray unpacked;
    ASSERT_EQ(NUXArrayUnPack(unpacked.handle, NUXArrayPack(array.handle)), NUOk);
    expectSame(unpacked, array);
}

TEST(Packing, recordsTravelInTheOrderOfKey0)
{
    CNUArray array{{"Name", Type::Memo}};
    for (const char* name : {"В", "А", "Б"})
        array.append({name});
    // With no key before it, this one becomes key 0 and packing follows it: В, А, Б goes out as А,
    // Б, В.
    ASSERT_EQ(array.KeyAdd("Name"), NUOk);
    CNUArray unpacked;
    ASSERT_EQ(NUXArrayUnPack(unpacked.handle, NUXArrayPack(array.handle)), NUOk);
    EXPECT_EQ(unpacked.at(0)->values[0], NURVar("А"));
    EXPECT_EQ(unpacked.at(2)->values[0], NURVar("В"));
}

TEST(Packing, unpackedTableHasARealRowOrderKey0ThatCopiesKeep)
{
    CNUArray array{{"Name", Type::Memo}};
    for (const char* name : {"В", "А", "Б"})
        array.append({name});
    CNUArray unpacked;
    ASSERT_EQ(NUXArrayUnPack(unpacked.handle, NUXArrayPack(array.handle)), NUOk);
    // The source had no key, but unpacking gives the target a key 0 in the order of arrival. Name
    // therefore becomes key 1: at(0, 1) is А while at(0, 0) is still В.
    ASSERT_EQ(NUAKeyCount(unpacked.handle), 1);
    ASSERT_EQ(unpacked.KeyAdd("Name"), NUOk);
    EXPECT_EQ(unpacked.at(0, 1)->values[0], NURVar("А")) << "the first key added is key 1";
    EXPECT_EQ(unpacked.at(0, 0)->values[0], NURVar("В"));

    const CNUArray copy = unpacked.copy();
    EXPECT_EQ(NUAKeyCount(copy.handle), 2);
    // Deleting key 0 moves the later key down, so Name now answers as key 0 and А comes first.
    EXPECT_EQ(NUAKeyDel(copy.handle, 0), NUOk);
    EXPECT_EQ(copy.at(0, 0)->values[0], NURVar("А"));
}

TEST(Packing, emptyTableKeepsItsStructure)
{
    const CNUArray array(fields);
    CNUArray unpacked;
    ASSERT_EQ(NUXArrayUnPack(unpacked.handle, NUXArrayPack(array.handle)), NUOk);
    EXPECT_EQ(unpacked.fieldCount(), 7);
    EXPECT_EQ(unpacked.size(), 0);
}

TEST(Packing, everyTruncationIsBadDataAndLeavesTheTargetEmpty)
{
    const QByteArray packed = NUXArrayPack(sample().handle);
    // Tries each proper prefix, from no bytes to all but the last. The target starts with seven
    // fields and three rows, so old content left after a refusal would show.
    for (int length = 0; length < packed.size(); ++length) {
        CNUArray target = sample();
        ASSERT_EQ(NUXArrayUnPack(target.handle, packed.left(length)), NUBadData) << length;
        ASSERT_EQ(target.fieldCount(), 0) << length;
        ASSERT_EQ(target.size(), 0) << length;
    }
    CNUArray target;
    EXPECT_EQ(NUXArrayUnPack(target.handle, packed + 'x'), NUBadData) << "bytes after the table";
}

TEST(Packing, damagedBytesGiveBadDataOrAWholeArray)
{
    const QByteArray packed = NUXArrayPack(sample().handle);
    // The fixed seed gives the same damage on every run, so a failing round can be repeated.
    QRandomGenerator random(20261229);
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray damaged = packed;
        // Overwrites one to three bytes. A new byte may equal the old one or alter only a value,
        // so NUOk is a valid answer too.
        for (int flips = 1 + random.bounded(3); flips > 0; --flips)
            damaged[random.bounded(damaged.size())] = char(random.bounded(256));
        CNUArray target;
        const int status = NUXArrayUnPack(target.handle, damaged);
        ASSERT_TRUE(status == NUOk || status == NUBadData) << status;
        if (status == NUBadData) {
            ++refused;
            ASSERT_EQ(target.fieldCount(), 0);
        }
        expectWhole(target);
    }
    EXPECT_GT(refused, 0);
}

TEST(Packing, absurdCountsAndLengthsAreRefusedWithoutAllocating)
{
    const QByteArray packed = NUXArrayPack(CNUArray{{"Text", Type::Memo}}.handle);
    // A table without records ends with its four-byte record count.
    const int countAt = packed.size() - 4;
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    QByteArray hugeCount = packed;
    // Low byte first, this is 2147483647, with no record behind it.
    hugeCount.replace(countAt, 4, QByteArray("\xff\xff\xff\x7f", 4));
    QByteArray hugeText = packed;
    hugeText.replace(countAt, 4, QByteArray("\1\0\0\0", 4));
    // One byte each for flags, marks and present, four for a length of 2147483647 and three of
    // text make ten. The literal is split because \x7f would otherwise take abc as more hex
    // digits, and the size is given because of the zero bytes.
    hugeText += QByteArray("\0\0\1\xff\xff\xff\x7f"
                           "abc",
                           10); // flags, marks, present, length
    QByteArray badType = packed;
    badType[countAt - 8] = 3; // the type byte of the one field "Text"
    QByteArray badMagic = packed;
    badMagic[0] = 'X';
    const Case cases[] = {
        {"a record count far beyond the data", hugeCount},
        {"a text length far beyond the data", hugeText},
        {"an unknown field type", badType},
        {"another format", badMagic},
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        CNUArray target;
        EXPECT_EQ(NUXArrayUnPack(target.handle, c.bytes), NUBadData) << c.what;
    }
    // Shows that countAt - 8 really is the type byte: with a known type there the bytes unpack, so
    // the value 3 alone caused the refusal above.
    QByteArray otherType = packed;
    otherType[countAt - 8] = char(NURFieldType::Binary);
    CNUArray target;
    ASSERT_EQ(NUXArrayUnPack(target.handle, otherType), NUOk) << "the same byte, with a known type";
    EXPECT_EQ(target.type()->fields[0].type, NURFieldType::Binary);
}

TEST(Packing, tableInsideOtherDataGivesItsLength)
{
    const QByteArray packed = NUXArrayPack(sample().handle);
    const QByteArray framed = packed + "tail";
    CNUArray target;
    qsizetype used = 0;
    // This form accepts bytes after the table and reports through used where the table ended,
    // whereas the QByteArray form refuses them.
    ASSERT_EQ(NUXArrayUnPack(target.handle, framed.constData(), framed.size(), &used), NUOk);
    EXPECT_EQ(used, packed.size());
    EXPECT_EQ(target.size(), 3);
}

TEST(Packing, changedRowCarriesItsOwnTypeAndMarksNumberedAsItsTable)
{
    const CNUArray array = sample();
    const NURData* row = array.at(1);
    const QByteArray packed = NURRecPack(row);

    // Declared before rec, which points to it after NURRecSet, so it is destroyed later.
    NURType type;
    NURData rec;
    ASSERT_EQ(NURRecSet(&rec, &type, packed), NUOk);
    EXPECT_EQ(rec.type, &type);
    ASSERT_EQ(type.fields.size(), 7u);
    EXPECT_EQ(NURFldByName(&type, "blob")->number, 6);
    EXPECT_EQ(rec.flags, NURFlags::Changed);
    EXPECT_TRUE(NURIsUser(NURFldByName(&type, "Id"), &rec));
    EXPECT_FALSE(NURIsUser(NURFldByName(&type, "Text"), &rec));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(rec.values[i], row->values[i]) << i;

    for (int length = 0; length < packed.size(); ++length) {
        // rec and type still hold the good record from before, so a refusal has to clear rec.type.
        ASSERT_EQ(NURRecSet(&rec, &type, packed.left(length)), NUBadData) << length;
        ASSERT_EQ(rec.type, nullptr);
    }
    EXPECT_EQ(NURRecSet(&rec, &type, NUXArrayPack(array.handle)), NUBadData) << "a table is not a row";
}

TEST(Packing, tablePackerPacksAsTheArrayWould)
{
    CNUArray array{{"Id", Type::Int32}, {"Name", Type::Char, 8}};
    CTablePacker packer(array.type()->fields);
    const std::vector<std::vector<NURVar>> rows = {{1, "a"}, {2}, {NURVar::null(Type::Int32), "b"}};
    for (const std::vector<NURVar>& row : rows) {
        array.append(row);
        packer.append(row);
    }
    EXPECT_EQ(packer.finish(), NUXArrayPack(array.handle));

    // Eighteen characters for a Char field of 8: the row is kept and only this value turns null.
    packer.append(std::vector<NURVar>{3, "too long for eight"});
    CNUArray unpacked;
    ASSERT_EQ(NUXArrayUnPack(unpacked.handle, packer.finish()), NUOk);
    ASSERT_EQ(unpacked.size(), 1) << "a finished packer starts a new table";
    EXPECT_TRUE(unpacked.at(0)->values[1].isNull()) << "a value the field cannot hold is packed as null";
}

TEST(Packing, tableReaderReadsWhatTheArrayUnpacks)
{
    const CNUArray array = sample();
    const QByteArray packed = NUXArrayPack(array.handle);
    CTableReader reader(packed);
    ASSERT_EQ(reader.type().fields.size(), size_t(array.fieldCount()));
    for (int r = 0; r < array.size(); ++r) {
        const NURData* rec = reader.next();
        ASSERT_NE(rec, nullptr) << "row " << r;
        EXPECT_EQ(rec->flags, array.at(r)->flags) << "row " << r;
        for (int i = 0; i < array.fieldCount(); ++i) {
            EXPECT_EQ(rec->values[i], array.at(r)->values[i]) << "row " << r << " field " << i;
            EXPECT_EQ(rec->values[i].type(), array.at(r)->values[i].type()) << "row " << r << " field " << i;
        }
    }
    // next() returns null at the end and on damage alike; complete(), asked afterwards, tells them
    // apart.
    EXPECT_EQ(reader.next(), nullptr);
    EXPECT_TRUE(reader.complete());
}

TEST(Packing, tableReaderIsNeverCompleteWhereUnpackingFails)
{
    const QByteArray packed = NUXArrayPack(sample().handle);
    const auto readAll = [](const QByteArray& bytes) {
        CTableReader reader(bytes);
        // Rows may be handed out before the damage is reached, so what was read counts only once
        // complete() confirms it.
        while (const NURData* rec = reader.next())
            EXPECT_EQ(rec->values.size(), reader.type().fields.size());
        return reader.complete();
    };
    for (int length = 0; length < packed.size(); ++length)
        ASSERT_FALSE(readAll(packed.left(length))) << length;
    EXPECT_FALSE(readAll(packed + 'x')) << "bytes after the table";
    QRandomGenerator random(20261230);
    for (int round = 0; round < 3000; ++round) {
        QByteArray damaged = packed;
        for (int flips = 1 + random.bounded(3); flips > 0; --flips)
            damaged[random.bounded(damaged.size())] = char(random.bounded(256));
        CNUArray target;
        ASSERT_EQ(readAll(damaged), NUXArrayUnPack(target.handle, damaged) == NUOk) << round;
    }
}
