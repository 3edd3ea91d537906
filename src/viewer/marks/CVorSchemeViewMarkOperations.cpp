// What an operator does to marks: set one, move it, change its size or turn, remove it. Every change
// goes to the server as a "Mark" row; the picture follows only when the server's change event comes
// back, to this workstation as to every other.

#include "viewer/CVorSchemeView.h"

#include "binding/TSchBindTech.h"
#include "client/CVorCliApp.h"
#include "client/CVorCliSes.h"
#include "data/Keys.h"
#include "data/NuxTime.h"
#include "data/ServerText.h"
#include "dialogs/CVorListDialog.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchModelMarkItem.h"

namespace {

TSchMarkPlace placeOf(const Mark_struct& mark)
{
    return {mark.x, mark.y, mark.scaleStep, ((mark.angle / 90) % 4 + 4) % 4};
}

} // namespace

void CVorSchemeView::slot_MarkCreate(Mark_struct* mark)
{
    const TSchBindTech* tech = mark ? bind.FindTech(mark->rtid) : nullptr;
    CVorCliSes* session = ses();
    // Equipment without a server key could carry a row that no workstation ever draws or removes.
    if (!tech || tech->equip.isEmpty() || !session || archTime != 0.0)
        return;
    TSchMarkChanges changes(marks);
    NURData* rec = changes.addNew(GenGuid32());
    changes.set(rec, "MarkType", NURVar::fixedText(mark->markType.toUtf8()));
    changes.set(rec, "Equip", NURVar::fixedText(tech->equip.toUtf8()));
    if (!mark->text.isEmpty())
        changes.set(rec, "Text_", NURVar::fixedText(toServerText(mark->text)));
    const QString creator = app() ? app()->userParams.getValue(QStringLiteral("KeyLink")) : QString();
    changes.set(rec, "Creator", NURVar::fixedText(creator.toUtf8()));
    changes.set(rec, "TimeCreate", NURVar(CTimeNow()));
    if (!mark->comment.isEmpty())
        changes.set(rec, "Comment", NURVar(mark->comment));
    changes.set(rec, "Coordinates", NURVar(TSchMarks::withPlace({}, schemeFileName, placeOf(*mark))));
    changes.post(rec);
    changes.send(*session, true);
}

void CVorSchemeView::slot_ViewMarkPosChanged(CSchZironBaseItem* item)
{
    const Mark_struct* mark = CSchModelMarkItem::recordOf(item);
    const NURData* row = mark ? marks.markRows.find(0, NURVar(mark->keyLink.toUtf8())) : nullptr;
    CVorCliSes* session = ses();
    if (archTime != 0.0 || !row || !session)
        return;
    TSchMarkChanges changes(marks);
    NURData* rec = changes.addChange(*row);
    changes.set(
        rec, "Coordinates",
        NURVar(TSchMarks::withPlace(TSchMarks::text(row, "Coordinates"), schemeFileName, placeOf(*mark))));
    changes.post(rec);
    changes.send(*session, false);
}

void CVorSchemeView::slot_MarkIncreaseScale()
{
    doMarkSetParams();
}

void CVorSchemeView::slot_MarkDecreaseScale()
{
    doMarkSetParams();
}

void CVorSchemeView::slot_MarkRotateLeft()
{
    doMarkSetParams();
}

void CVorSchemeView::slot_MarkRotateRight()
{
    doMarkSetParams();
}

void CVorSchemeView::slot_MarkDelete()
{
    doMarkSetParams();
}

QList<CSchZironBaseItem*> CVorSchemeView::markActionItems() const
{
    if (markListDialog && markListDialog->isActivePopup())
        return markListDialog->getListOfSelectedItems();
    return schemeModel ? schemeModel->getZironSelectedItemsList(true) : QList<CSchZironBaseItem*>();
}

int CVorSchemeView::doMarkSetParams()
{
    const QObject* action = sender();
    CVorCliSes* session = ses();
    if (archTime != 0.0 || !action || !session)
        return 0;
    TSchMarkChanges changes(marks);
    for (CSchZironBaseItem* item : markActionItems()) {
        const Mark_struct* mark = CSchModelMarkItem::recordOf(item);
        const NURData* row = mark ? marks.markRows.find(0, NURVar(mark->keyLink.toUtf8())) : nullptr;
        if (!row)
            continue;
        // The actions run on the whole selection, but each mark is asked whether they apply to it: a
        // request mark is removed only with its request, and a mark turns only when its type allows.
        const bool turns = action == actMarkRotateLeft || action == actMarkRotateRight;
        if ((action == actMarkDelete && TSchMarks::isRequest(row))
            || (turns && !(mark->flags & Mark_struct::CanRotate)))
            continue;
        TSchMarkPlace place = placeOf(*mark);
        if (action == actMarkIncrease) {
            if (place.step == 7)
                continue;
            place.step = place.step < 7 ? place.step + 1 : 7;
        } else if (action == actMarkDecrease) {
            if (place.step == -7)
                continue;
            place.step = place.step < -7 ? -7 : place.step - 1;
        } else if (action == actMarkRotateLeft) {
            place.quarters = (place.quarters + 3) % 4;
        } else if (action == actMarkRotateRight) {
            place.quarters = (place.quarters + 1) % 4;
        } else if (action != actMarkDelete) {
            continue;
        }
        NURData* rec = changes.addChange(*row);
        if (action == actMarkDelete) {
            const QString remover = app() ? app()->userParams.getValue(QStringLiteral("KeyLink")) : QString();
            changes.set(rec, "Destructor", NURVar(remover));
            changes.set(rec, "TimeDestroy", NURVar(CTimeUTC()));
        } else {
            changes.set(
                rec, "Coordinates",
                NURVar(TSchMarks::withPlace(TSchMarks::text(row, "Coordinates"), schemeFileName, place)));
        }
        changes.post(rec);
    }
    return changes.send(*session, true);
}
