/*
 * Rebuilds on the open scheme the temporary equipment that the log lists. A first pass turns
 * usable rows into pending records and queues pairs of equipment and neighbour keys; a single
 * server request then tells which terminals join those pairs; a second pass matches the stored
 * terminal keys against the answer and places the records. The order is fixed, since matching
 * reads what the request brought. Unsuitable rows drop out one by one, while a failed request
 * leaves none placed.
 */
#include "tempequip/TTempElements.h"

#include "binding/TSchBindTech.h"
#include "client/CVorToolGetTopoLinks.h"
#include "data/ServerText.h"
#include "scheme/CSchModel.h"
#include "scheme/marks/TempEquip_struct.h"
#include "tempequip/TTempNeighbours.h"
#include "viewer/CVorSchemeView.h"
#include "viewer/marks/TSchMarks.h"

#include <vector>

namespace {

const QString placeSource = QStringLiteral("TTempElements::PlaceToScheme");

bool isClass(const TSchBindTech* tech, const char* name)
{
    return tech && tech->className.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

/// The kind a stored row is drawn as; 0 for a type that is not drawn, -1 for a row whose equipment does
/// not suit its type.
int kindOfRow(const CSchModel& model, int type, const TSchBindTech* t1, const TSchBindTech* t2)
{
    // `t1` must not be null, as the switching-device cases dereference it; PlaceToScheme skips a
    // row without it before calling. `t2` may be null and matters only to type 2.
    switch (type) {
    case 1:
        return TempEquip_struct::PortableGround;
    case 2:
        // A jumper needs two different objects, and this test also guards the dereference of `t2`
        // below. Both ends must be alike: a busbar section paired with a line gives -1.
        if (!t2 || t2 == t1)
            return -1;
        if (isSwitchingDevice(model, *t1) && isSwitchingDevice(model, *t2))
            return TempEquip_struct::JumperSwitches;
        if (isClass(t1, "BusbarSection") && isClass(t2, "BusbarSection"))
            return TempEquip_struct::JumperBuses;
        if (isClass(t1, "ACLineSegment") && isClass(t2, "ACLineSegment"))
            return TempEquip_struct::JumperLines;
        return -1;
    case 3:
        return isSwitchingDevice(model, *t1) ? TempEquip_struct::Shunt : -1;
    case 4:
        return isClass(t1, "ACLineSegment") || isClass(t1, "Disconnector") ? TempEquip_struct::InsulatingCap
                                                                           : -1;
    case 5:
        return TempEquip_struct::PortableGenerator;
    case 6:
        return isClass(t1, "ACLineSegment") ? TempEquip_struct::LineCut : -1;
    case 7:
        return isClass(t1, "ACLineSegment") ? TempEquip_struct::LineBulch : -1;
    default:
        return 0;
    }
}

QByteArray bytes(const NURData* row, const char* field)
{
    const NURVar& value = (*row)[field];
    return value.isText() ? value.toBytes() : QByteArray();
}

} // namespace

void TTempElements::PlaceToScheme()
{
    CSchModel* model = view->model();
    if (!model)
        return;
    TSchBind& bind = view->binding();
    CVorToolGetTopoLinks links(view);
    std::vector<TempEquip_struct> pending;

    for (const NURData* row : tempLog.records()) {
        TSchBindTech* t1 = techOfKey(bind, fromServerText(bytes(row, "EquipmentKey1")), true, model);
        if (!t1)
            continue;
        TempEquip_struct record;
        record.rtid1 = t1->rtid;
        record.item1 = model->getEquipmentItem(record.rtid1);
        if (!record.item1)
            continue;
        record.keyLink = fromServerText((*row)[0].toBytes());
        TSchBindTech* t2 = techOfKey(bind, fromServerText(bytes(row, "EquipmentKey2")), true, model);
        if (t2) {
            record.rtid2 = t2->rtid;
            record.item2 = model->getEquipmentItem(record.rtid2);
        }
        record.kind = kindOfRow(*model, (*row)["TypeTempElem"].toInt(), t1, t2);
        if (record.kind < 0)
            view->LogFile(3, placeSource,
                          QStringLiteral("Ошибка в полях записи временного оборудования (KeyLink='%1')")
                              .arg(record.keyLink));
        if (record.kind <= 0 || bytes(row, "TerminalKey1").isEmpty())
            continue;
        // No neighbour at any node means no pair to ask about, and match() could then never find
        // the terminal, so the row is dropped.
        const int added = TTempNeighbours::of(*model, bind, *record.item1, t1->rtid)
                              .addPairs(links, toServerText(t1->equip));
        if (added == 0)
            continue;
        if (t2) {
            const int second = bytes(row, "TerminalKey2").isEmpty() || !record.item2
                                   ? 0
                                   : TTempNeighbours::of(*model, bind, *record.item2, t2->rtid)
                                         .addPairs(links, toServerText(t2->equip));
            // When the second side added nothing, the last `added` pairs are still those of the
            // first side and can be taken back. With 2 pairs from the first item and 0 from the
            // second, removeLast(2) leaves the queue as it was before this row.
            if (second == 0) {
                links.removeLast(added);
                continue;
            }
        }
        pending.push_back(record);
    }
    if (pending.empty())
        return;
    if (!links.Perform(false)) {
        view->LogFile(2, placeSource, QStringLiteral("GetTopoLinks failed"));
        view->tellTempFailure(QStringLiteral("Временные элементы не показаны на схеме: сервер не сообщил, "
                                             "к каким выводам оборудования они присоединены."));
        return;
    }
    for (TempEquip_struct& record : pending) {
        const NURData* row = tempLog.find(0, NURVar::fixedText(toServerText(record.keyLink)));
        if (!row)
            continue;
        const QByteArray key1 = bytes(row, "EquipmentKey1");
        // The neighbours are worked out again from the same model and binding, so the keys looked
        // up here are those asked for above.
        if (!TTempNeighbours::of(*model, bind, *record.item1, record.rtid1)
                 .match(links, key1, bytes(row, "TerminalKey1"), record.terminalNumber1,
                        record.neighbourRtid1))
            continue;
        // The stored key decides here, not whether the first pass found the equipment: a row
        // naming a second object that is absent from the scheme has a null `item2` and is skipped,
        // not drawn with one end only.
        const QByteArray key2 = bytes(row, "EquipmentKey2");
        if (!key2.isEmpty()) {
            if (!record.item2
                || !TTempNeighbours::of(*model, bind, *record.item2, record.rtid2)
                        .match(links, key2, bytes(row, "TerminalKey2"), record.terminalNumber2,
                               record.neighbourRtid2)
                || record.neighbourRtid1 < 0 || record.neighbourRtid2 < 0)
                continue;
        } else if (record.neighbourRtid1 < 0) {
            continue;
        }
        model->setTempEquip(&record, 1);
    }
}
