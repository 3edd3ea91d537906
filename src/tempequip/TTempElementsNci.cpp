/*
 * Applies the server's change events to the cached names, the log, the scheme and the list window.
 * A changed inventory item is updated in tempNames; an update of a log row is copied into tempLog
 * or, when it names a remover, treated like a deletion. An insert takes the longest way:
 * insertFromNci binds the equipment, asks for the terminal links, matches the row's terminals and
 * draws the element before the row goes into the log and the list.
 */
#include "tempequip/TTempElements.h"

#include "binding/TEventNciParse.h"
#include "binding/TSchBind.h"
#include "binding/TSchBindTech.h"
#include "client/CVorToolGetTopoLinks.h"
#include "data/ServerText.h"
#include "data/protocol/EventCodes.h"
#include "dialogs/CVorListDialog.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchModelTempEquipItem.h"
#include "tempequip/TTempNeighbours.h"
#include "viewer/CVorSchemeView.h"

namespace {

QByteArray bytes(const NURData& rec, const char* field)
{
    const NURVar& value = rec[field];
    return value.isText() ? value.toBytes() : QByteArray();
}

bool isClass(const TSchBindTech* tech, const char* name)
{
    return tech->className.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

/// The kind a new row is drawn as; 0 when it is not drawn.
int kindOfInsert(const CSchModel& model, int type, const TSchBindTech* t1)
{
    // Type 2 covers three kinds, so the first equipment decides between them, with the
    // switching-device test ahead of the class names; the other types do not look at t1. Type 2 on
    // equipment that fits none of the three gives 0.
    switch (type) {
    case 1:
        return TempEquip_struct::PortableGround;
    case 2:
        return isSwitchingDevice(model, *t1)  ? TempEquip_struct::JumperSwitches
               : isClass(t1, "BusbarSection") ? TempEquip_struct::JumperBuses
               : isClass(t1, "ACLineSegment") ? TempEquip_struct::JumperLines
                                              : 0;
    case 3:
        return TempEquip_struct::Shunt;
    case 4:
        return TempEquip_struct::InsulatingCap;
    case 5:
        return TempEquip_struct::PortableGenerator;
    case 6:
        return TempEquip_struct::LineCut;
    case 7:
        return TempEquip_struct::LineBulch;
    default:
        return 0;
    }
}

/// Copies the fields after the key that the event marks changed.
void copyChanged(const TEventNciParse& event, CNUArray& cache, NURData* rec)
{
    // Starts at 1 so that the key the record is found by is not rewritten. Field i of the cache
    // and of the event row must be the same column, as values are copied by position.
    for (int i = 1; i < cache.fieldCount(); ++i)
        if (event.isChanged(i))
            NURSetVal(NURTypFldN(cache.type(), i), rec, event.rec[i]);
}

} // namespace

void TTempElements::UpdateFromNci(TEventNciParse& event)
{
    if (event.className.compare(QLatin1String("IdentifiedObject"), Qt::CaseInsensitive) == 0) {
        if (tempNames.fieldCount() == 0)
            return;
        // A deleted object carries no row; its key is the event's own.
        NURData* cached = tempNames.find(0, NURVar::fixedText(event.objKey));
        // A deletion brings no values, so a name once cached stays.
        if (!cached || event.rec.values.empty())
            return;
        NUARecEdit(cached);
        copyChanged(event, tempNames, cached);
        tempNames.RecPost(cached);
        return;
    }
    if (event.className.compare(QLatin1String("TemporaryElementsLog"), Qt::CaseInsensitive) != 0)
        return;
    if (event.code == EventCode::rowInserted)
        return insertFromNci(event);
    if (event.code != EventCode::rowUpdated && event.code != EventCode::rowDeleted)
        return;
    const QByteArray key(event.objKey);
    NURData* cached = tempLog.fieldCount() > 0 ? tempLog.find(0, NURVar::fixedText(key)) : nullptr;
    if (!cached)
        return;
    // A removal can come as an update that fills Destructor: while that is empty the changed
    // fields are copied, and once it is set control falls through to the deletion below.
    if (event.code == EventCode::rowUpdated && bytes(event.rec, "Destructor").isEmpty()) {
        NUARecEdit(cached);
        copyChanged(event, tempLog, cached);
        tempLog.RecPost(cached);
        return;
    }
    // The key was taken from the event, so it can still find the scheme item after the record is
    // gone.
    NUARecDel(cached);
    if (CSchModel* model = view->model())
        if (CSchModelTempEquipItem* item = model->getTempEquipFromKeyLink(fromServerText(key))) {
            if (CVorListDialog* list = view->tempListDialog())
                list->removeRow(item);
            model->removeTempEquip(item);
        }
}

void TTempElements::insertFromNci(TEventNciParse& event)
{
    CSchModel* model = view->model();
    // In archive time the scheme shows a past state, to which a row inserted now does not belong.
    if (!model || event.rec.values.empty() || view->archiveTime() != 0.0)
        return;
    const TSchBind& bind = view->binding();
    const NURData& rec = event.rec;
    const TSchBindTech* t1 = techOfKey(bind, fromServerText(bytes(rec, "EquipmentKey1")), false, model);
    const QByteArray terminal1 = bytes(rec, "TerminalKey1");
    if (!t1 || terminal1.isEmpty())
        return;
    TempEquip_struct record;
    record.item1 = model->getEquipmentItem(t1->rtid);
    if (!record.item1)
        return;
    CVorToolGetTopoLinks links(view);
    const QByteArray key1 = toServerText(t1->equip);
    // Both sides add their pairs to the same tool, so one request serves them; a side without
    // pairs has nothing to match and ends the insert.
    const TTempNeighbours side1 = TTempNeighbours::of(*model, bind, *record.item1, t1->rtid);
    if (side1.addPairs(links, key1) == 0)
        return;
    record.rtid1 = t1->rtid;

    // Without a bound second equipment the element is drawn with one end; once it is bound, it has
    // to pass the same checks as the first.
    const TSchBindTech* t2 = techOfKey(bind, fromServerText(bytes(rec, "EquipmentKey2")), false, model);
    TTempNeighbours side2;
    const QByteArray terminal2 = bytes(rec, "TerminalKey2");
    if (t2) {
        if (terminal2.isEmpty())
            return;
        record.item2 = model->getEquipmentItem(t2->rtid);
        if (!record.item2)
            return;
        side2 = TTempNeighbours::of(*model, bind, *record.item2, t2->rtid);
        if (side2.addPairs(links, toServerText(t2->equip)) == 0)
            return;
        record.rtid2 = t2->rtid;
    }
    if (!links.Perform(false)) {
        view->LogFile(2, QStringLiteral("TTempElements::UpdateFromNci"),
                      QStringLiteral("GetTopoLinks failed"));
        view->tellTempFailure(QStringLiteral("Установленный временный элемент не показан на схеме: сервер не "
                                             "сообщил, к каким выводам оборудования он присоединён."));
        return;
    }
    // The row's terminal is looked for among the links just fetched, and its number and neighbour
    // are filled into the record; when it is not found there, the element is not drawn.
    if (!side1.match(links, key1, terminal1, record.terminalNumber1, record.neighbourRtid1))
        return;
    if (t2
        && !side2.match(links, toServerText(t2->equip), terminal2, record.terminalNumber2,
                        record.neighbourRtid2))
        return;
    record.kind = kindOfInsert(*model, rec["typeTempElem"].toInt(), t1);
    if (record.kind == 0)
        return;
    record.keyLink = fromServerText(QByteArray(event.objKey));
    if (!model->setTempEquip(&record, 1))
        return;

    // The element is drawn by now and stays so, even when the log has no fields yet to take the
    // row.
    if (tempLog.fieldCount() == 0)
        return;
    // An insert held back while the log was read may find its row there already.
    if (tempLog.find(0, NURVar::fixedText(QByteArray(event.objKey))))
        return;
    NURData* added = tempLog.RecNew();
    for (int i = 0; i < tempLog.fieldCount(); ++i)
        NURSetVal(NURTypFldN(tempLog.type(), i), added, rec[i]);
    const NURData* posted = tempLog.RecPost(added);
    view->doUserLoad(rec["Creator"]);
    if (posted && view->tempListDialog())
        doTempToForm(posted, true);
}
