/*
 * Checks the binary exchange that reads measurement values: the request built from a list, and the
 * reply applied to the same list. Reply entries carry no id that the tests set; they match the
 * list by position, so skipping one entry wrongly would shift every value after it. A reply that
 * ends early or meets a foreign tag is accepted and leaves the rest without a value, while a
 * damaged entry makes applyReply return false.
 */
#include "viewer/loading/TSchMeasRead.h"
#include "binding/TSchBindMeas.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using namespace SchMeasRead;

TMeasList measurements(int count)
{
    TMeasList list;
    for (int i = 0; i < count; ++i) {
        list.push_back(std::make_unique<TSchBindMeas>());
        list.back()->id = 100 + i;
        // A value from before, which a read must not leave standing by mistake.
        list.back()->valueKind = MeasValueKind::Int;
        list.back()->value.asInt = -1;
    }
    return list;
}

/// A reply entry of `kind`, with `text` after it for a text value.
QByteArray entry(quint8 kind, double value, QByteArray text = {})
{
    // The tag is at byte 0, the kind at 13, the time at 14, the flags at 22 and a second time at
    // 26. At 34 stands either an 8-byte value or a 4-byte text length, whose text follows the
    // fixed part.
    char at[replyEntrySize] = {};
    at[0] = char(entryTag);
    at[13] = char(kind);
    qToLittleEndian(50.0, at + 14);
    qToLittleEndian(quint32(0x81), at + 22);
    qToLittleEndian(60.0, at + 26);
    // Only the low four bits choose the form, so 0x13 is written as kind 3, a double.
    if ((kind & 0x0F) == 4)
        qToLittleEndian(qint32(text.size()), at + 34);
    else
        qToLittleEndian(value, at + 34);
    return QByteArray(at, replyEntrySize) + text;
}

TEST(MeasRead, RequestsEachMeasurementAtTheTime)
{
    const auto list = measurements(2);
    const QByteArray request = SchMeasRead::request(list, 1234.5);
    ASSERT_EQ(request.size(), 2 * requestEntrySize);
    // An entry is 1 + 4 + 8 = 13 bytes, so byte 13 is the second entry's tag, followed by its id,
    // 101, and the time.
    EXPECT_EQ(quint8(request[13]), entryTag);
    EXPECT_EQ(qFromLittleEndian<qint32>(request.constData() + 14), 101);
    EXPECT_EQ(qFromLittleEndian<double>(request.constData() + 18), 1234.5);
    EXPECT_TRUE(SchMeasRead::request({}, 0.0).isEmpty());
}

TEST(MeasRead, ReadsEntriesByPosition)
{
    const auto list = measurements(4);
    // A text is skipped whole; the kind's high bits say nothing of the kind.
    const QByteArray reply = entry(4, 0, "текст") + entry(0x13, 2.5) + entry(2, 0);
    ASSERT_TRUE(applyReply(reply, list));
    EXPECT_EQ(list[0]->valueKind, MeasValueKind::None);
    EXPECT_EQ(list[1]->valueKind, MeasValueKind::Double);
    EXPECT_EQ(double(list[1]->value.asDouble), 2.5);
    EXPECT_EQ(double(list[1]->valueTime), 50.0);
    EXPECT_EQ(quint32(list[1]->valueFlags), 0x81u);
    EXPECT_EQ(double(list[1]->valueDtcp), 60.0);
    EXPECT_EQ(list[2]->valueKind, MeasValueKind::Int);
    EXPECT_EQ(qint32(list[2]->value.asInt), 0);
    EXPECT_EQ(list[3]->valueKind, MeasValueKind::None) << "no entry, no value";
}

TEST(MeasRead, AReplyThatEndsOrTurnsForeignLeavesTheRestWithoutValue)
{
    const struct {
        const char* name;
        QByteArray reply;
    } cases[] = {
        {"empty", {}},
        {"foreign tag", QByteArray(1, '\x0C') + entry(3, 1.0).mid(1)},
        {"foreign after one", entry(3, 1.0) + QByteArray(42, '\x01')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list per case, whose old Int values must be cleared even when the reply is
        // empty.
        const auto list = measurements(2);
        EXPECT_TRUE(applyReply(c.reply, list));
        EXPECT_EQ(list[1]->valueKind, MeasValueKind::None);
    }
}

TEST(MeasRead, RefusesDamagedEntries)
{
    const struct {
        const char* name;
        QByteArray reply;
    } cases[] = {
        {"cut short", entry(3, 1.0).left(41)},
        {"kind none", entry(0, 1.0)},
        {"kind beyond text", entry(5, 1.0)},
        {"text longer than the reply", entry(4, 0, "abc").left(44)},
        {"negative text length",
         [] {
             // The length of -42 cancels the 42 bytes of the entry itself, so a reader that simply
             // added it would land on the same entry again.
             char length[4];
             qToLittleEndian(qint32(-42), length);
             return entry(4, 0).left(34) + QByteArray(length, 4) + QByteArray(4, '\0') + entry(3, 1.0);
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(applyReply(c.reply, measurements(2)));
    }
}

} // namespace
