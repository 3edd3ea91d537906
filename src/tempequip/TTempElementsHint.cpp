/*
 * Builds the hint rows for one drawn element: it finds the equipment at the element's ends, picks
 * the log rows on that equipment and turns each into texts for the hint.
 */
#include "tempequip/TTempElements.h"

#include "binding/TSchBind.h"
#include "binding/TSchBindTech.h"
#include "data/ServerText.h"
#include "scheme/marks/TempEquip_struct.h"
#include "tempequip/TTempNeighbours.h"
#include "viewer/CVorSchemeView.h"
#include "viewer/hints/TSchHintContent.h"
#include "viewer/hints/TSchHintTempRecords.h"
#include "viewer/marks/TSchMarks.h"

void TTempElements::addHintRows(TSchHintContent& content, const TempEquip_struct& record)
{
    const TSchBind& bind = view->binding();
    const TSchBindTech* first = bind.FindTech(record.rtid1);
    // A negative rtid2 means an element with one end; an empty key then stands for the second
    // equipment in the search below.
    const TSchBindTech* second = record.rtid2 >= 0 ? bind.FindTech(record.rtid2) : nullptr;
    // Equipment the scheme does not bind is shown by the key text of the row, so that its line
    // still tells which one is meant.
    const auto nameOf = [&](const NURData* row, const char* field) {
        const TSchBindTech* tech = techOfRow(row, field);
        return tech ? tech->name : fromServerText((*row)[field].toBytes());
    };
    for (const NURData* row : tempRecordsOn(tempLog, first ? toServerText(first->equip) : QByteArray(),
                                            second ? toServerText(second->equip) : QByteArray())) {
        TSchHintTempElement element;
        element.typeName = TempType((*row)["typeTempElem"].toInt());
        if (const NURVar& item = (*row)["TemporaryElementKey"]; item.isText() && !item.toBytes().isEmpty())
            element.elementName = TempName(item);
        element.timeCreate = (*row)["timeCreate"].toDouble();
        // The author is requested before UserName is asked, so that the name can be shown for a
        // user not loaded so far.
        view->doUserLoad((*row)["Creator"]);
        element.creatorName = view->markStore().UserName((*row)["Creator"], true);
        element.equipmentName = nameOf(row, "EquipmentKey1");
        if (const NURVar& key2 = (*row)["EquipmentKey2"]; key2.isText() && !key2.toBytes().isEmpty())
            element.secondEquipmentName = nameOf(row, "EquipmentKey2");
        content.addTempElement(element);
    }
}

const TSchBindTech* TTempElements::techOfRow(const NURData* row, const char* field) const
{
    return techOfKey(view->binding(), fromServerText((*row)[field].toBytes()), false, view->model());
}
