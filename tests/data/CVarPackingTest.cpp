/*
 * Checks that variants packed into bytes by CVarToBuff() come back unchanged through
 * CVarFromBuff(), and that bad bytes are refused. Good values make a round trip and are compared
 * by same() or field by field. Bad input is made by cutting good bytes at every length and by
 * writing broken headers by hand. A refusal must give NUBadData and leave the variable empty,
 * whatever it held before.
 */
#include "data/Packing.h"

#include <gtest/gtest.h>

namespace {

// Arrays are compared item by item through this same function, and a different length makes them
// unequal. Kinds outside the switch count as equal on their type alone, so records and tables need
// their own checks.
bool same(const CVar& a, const CVar& b)
{
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case CVarType::Int:
        return a.toInt() == b.toInt();
    case CVarType::Dbl:
        return a.toDouble() == b.toDouble();
    case CVarType::Str:
        return a.toBytes() == b.toBytes();
    case CVarType::Arr:
        return std::equal(a.items().begin(), a.items().end(), b.items().begin(), b.items().end(), same);
    default:
        return true;
    }
}

// The text holds a zero byte, so its length of 2 is given; without it the text would end at once.
// An empty variant, an empty array and an empty text are included because they pack to little or
// no content.
const CVar nested(CVar::Array{CVar(1), CVar(-2.5), CVar(QByteArray("\0\xFF", 2)), CVar(),
                              CVar(CVar::Array{CVar(CVar::Array{}), CVar("")})});

} // namespace

TEST(CVarPacking, EveryKindComesBackAsItWent)
{
    const CVar values[] = {CVar(),
                           CVar(0),
                           CVar(-2147483647 - 1),
                           CVar(1e-300),
                           CVar(QString::fromUtf8("Ячейка")),
                           CVar(""),
                           CVar(CVar::Array{}),
                           nested};
    for (const CVar& value : values) {
        SCOPED_TRACE(int(value.type()));
        // Starting from 99 shows that the call really replaces the old value.
        CVar back(99);
        ASSERT_EQ(CVarFromBuff(&back, CVarToBuff(value)), NUOk);
        EXPECT_TRUE(same(back, value));
    }
}

TEST(CVarPacking, CutBytesAreRefusedAtEveryLength)
{
    const QByteArray packed = CVarToBuff(nested);
    // The loop starts at no bytes at all and stops one short of the full length, which is the only
    // valid one.
    for (qsizetype length = 0; length < packed.size(); ++length) {
        SCOPED_TRACE(length);
        CVar var(5);
        EXPECT_EQ(CVarFromBuff(&var, packed.left(length)), NUBadData);
        EXPECT_EQ(var.type(), CVarType::Empty);
    }
}

TEST(CVarPacking, DamagedBytesAreRefused)
{
    // Packs a length or count as the four bytes that follow the type byte, in the machine's own
    // byte order.
    const auto uint32 = [](quint32 value) { return QByteArray(reinterpret_cast<const char*>(&value), 4); };
    struct Case {
        const char* name;
        QByteArray packed;
    };
    // "abc" after a length of 100 lacks 97 bytes. With 0xFFFFFFFF, a reader that set memory aside
    // by the count alone would ask for gigabytes. The nested case has a full header at each of its
    // 100000 levels, so it is the depth that must be refused before recursion uses up the stack.
    const Case cases[] = {
        {"unknown type", QByteArray("\x07", 1)},
        {"bytes after the end", CVarToBuff(CVar(1)) + "x"},
        {"text longer than the bytes", "\x03" + uint32(100) + "abc"},
        {"text of four billion bytes", "\x03" + uint32(0xFFFFFFFF)},
        {"array of four billion items", "\x04" + uint32(0xFFFFFFFF) + QByteArray(16, '\0')},
        {"arrays nested past any use", QByteArray("\x04" + uint32(1)).repeated(100000) + QByteArray(1, 0)},
        {"table that does not unpack", "\x09" + uint32(3) + "abc"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CVar var(5);
        EXPECT_EQ(CVarFromBuff(&var, test.packed), NUBadData);
        EXPECT_EQ(var.type(), CVarType::Empty);
    }
}

TEST(CVarPacking, TablesAndRecordsTravelWithTheirFields)
{
    auto table = std::make_shared<CNUArray>(
        std::initializer_list<NURField>{{"KeyLink", NURFieldType::Char, 32}, {"pnum", NURFieldType::Int32}});
    table->append({"a", 1});
    NURData* second = table->append({"b", NURVar::null(NURFieldType::Int32)});
    const CVar packed(CVar::Array{CVar(table), CVar(CVar::Record{table, second})});

    CVar back;
    ASSERT_EQ(CVarFromBuff(&back, CVarToBuff(packed)), NUOk);
    ASSERT_EQ(back.items().size(), 2u);
    const CNUArray* copy = back.items()[0].table();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->size(), 2);
    EXPECT_EQ((*copy->at(0))["pnum"].toInt(), 1);
    // Null has to stay null and not turn into 0.
    EXPECT_TRUE((*copy->at(1))["pnum"].isNull());

    const CVar& rec = back.items()[1];
    ASSERT_EQ(rec.type(), CVarType::Rec);
    EXPECT_EQ((*rec.record())["KeyLink"].toBytes(), "b");
    // The source table has two rows, but a record brings along a table that holds only itself.
    EXPECT_EQ(rec.table()->size(), 1);

    const QByteArray bytes = CVarToBuff(packed);
    // Tables and records carry packed contents of their own, so cuts inside those are tried as
    // well.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        CVar cut;
        EXPECT_EQ(CVarFromBuff(&cut, bytes.left(length)), NUBadData) << length;
    }
}
