#include "viewer/hints/TSchHintTempRecords.h"

#include "data/CNUArray.h"

std::vector<NURData*> tempRecordsOn(const CNUArray& log, const QByteArray& first, const QByteArray& second)
{
    std::vector<NURData*> found;
    if (first.isEmpty())
        return found;
    for (NURData* record : log.records()) {
        NURVar key1;
        NURVar key2;
        log.GetVal(record, "EquipmentKey1", key1);
        log.GetVal(record, "EquipmentKey2", key2);
        const bool onFirst = key1.isText() && key1.toBytes() == first;
        const bool onSecond = !second.isEmpty() && key2.isText() && key2.toBytes() == second;
        if (onFirst || onSecond)
            found.push_back(record);
    }
    return found;
}
