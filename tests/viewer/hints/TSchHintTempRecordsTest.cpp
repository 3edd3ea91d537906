#include "viewer/hints/TSchHintTempRecords.h"

#include "support/TestRecords.h"

#include <gtest/gtest.h>

namespace {

using F = NURFieldType;

/// A log of four records: a ground on the breaker, a jumper from the breaker to the line, one from the
/// line to the bus, and one whose first equipment is not given.
CNUArray tempLog()
{
    return recordsOf(
        {{"KeyLink", F::Char, 32}, {"EquipmentKey1", F::Char, 32}, {"EquipmentKey2", F::Char, 32}},
        {{"ground", "breaker", ""},
         {"jumper", "breaker", "line"},
         {"other", "line", "bus"},
         {"loose", "", "line"}});
}

QList<QByteArray> keysOf(const CNUArray& log, const std::vector<NURData*>& records)
{
    QList<QByteArray> keys;
    for (NURData* record : records) {
        NURVar key;
        log.GetVal(record, "KeyLink", key);
        keys << key.toBytes();
    }
    return keys;
}

} // namespace

TEST(HintTempRecords, ARecordLiesOnTheFirstEquipmentOrOnTheSecondOnce)
{
    const CNUArray log = tempLog();
    const struct {
        const char* name;
        QByteArray first;
        QByteArray second;
        QList<QByteArray> expected;
    } cases[] = {
        {"a ground on the breaker", "breaker", "", {"ground", "jumper"}},
        {"a jumper from the breaker to the line", "breaker", "line", {"ground", "jumper", "loose"}},
        {"nothing on the bus as a first equipment", "bus", "", {}},
        {"an unbound first equipment", "", "line", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keysOf(log, tempRecordsOn(log, c.first, c.second)), c.expected) << c.name;
}
