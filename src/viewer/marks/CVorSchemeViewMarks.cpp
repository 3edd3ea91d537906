// Marks on the scheme: each stored row placed as a mark of the scheme model, beside its equipment, and
// taken off again. A row that this scheme cannot show leaves the store.

#include "viewer/CVorSchemeView.h"

#include "binding/TSchBindTech.h"
#include "client/CVorCliApp.h"
#include "dialogs/CVorListDialog.h"
#include "scheme/CSchModel.h"
#include "scheme/marks/CSchMarksLibrary.h"
#include "viewer/marks/TSchMarkType.h"

namespace {

constexpr int equipmentLevel = 2;

} // namespace

void CVorSchemeView::doMarksLoad()
{
    // From the last row back, so that a row that leaves the store does not disturb those still to come.
    for (int i = marks.markRows.size() - 1; i >= 0; --i)
        doMarkToSch(marks.markRows.at(i));
    // A list made before keeps its place on screen, and shows the marks of the new picture.
    if (markListDialog) {
        for (NURData* row : marks.markRows.records())
            doMarkToForm(row, false);
        markListDialog->rowsCounted = false;
        markListDialog->fillTable();
    }
}

bool CVorSchemeView::doMarkToSch(NURData* row)
{
    bool opened = false;
    if (TSchMarks::isRequest(row, &opened) && !opened)
        return true;
    const NURData* type = marks.typeRows.find(0, (*row)["MarkType"]);
    const QString equip = TSchMarks::key((*row)["Equip"]);
    const TSchBindTech* tech = nullptr;
    if (!equip.isEmpty())
        for (TSchBindObject* object : bind.keyLinkIndex.values(equip))
            if (object->ObjType() == SchBindKind::Tech) {
                tech = static_cast<const TSchBindTech*>(object);
                break;
            }
    if (!type || !tech || !schemeModel) {
        doMarkDelete(row, true);
        return false;
    }
    doUserLoad((*row)["Creator"]);

    Mark_struct mark;
    TSchMarkType::describe(type, mark);
    mark.keyLink = TSchMarks::key((*row)[0]);
    mark.markType = TSchMarks::key((*row)["MarkType"]);
    mark.text = TSchMarks::text(row, "text_");
    mark.comment = TSchMarks::text(row, "comment");
    mark.rtid = tech->rtid;
    if (mark.isImage()) {
        // A poster named outside the posters folder reads as none.
        const QString posters = (app() ? app()->rootDir : QString()) + QStringLiteral("files/posters");
        mark.imageFile = CSchMarksLibrary::posterFile(posters, mark.imageFile);
    }
    if (const auto place = TSchMarks::placeOf(TSchMarks::text(row, "Coordinates"), schemeFileName)) {
        mark.x = place->x;
        mark.y = place->y;
        mark.scaleStep = place->step;
        mark.angle = place->quarters * 90;
    }
    if (mark.x == 0 && mark.y == 0)
        if (const CSchZironBaseItem* item = schemeModel->getZironItemFromId(mark.rtid, equipmentLevel, 1)) {
            mark.x = item->getAnchorPoint().x();
            mark.y = item->getAnchorPoint().y();
        }
    mark.editable = archTime == 0.0;
    schemeModel->setMark(&mark);
    return true;
}

void CVorSchemeView::doMarkDelete(NURData* row, bool remove)
{
    if (!row)
        return;
    if (Mark_struct* placed =
            schemeModel ? schemeModel->getMarkByKeyLink(TSchMarks::key((*row)[0])) : nullptr) {
        if (placed->item && markListDialog)
            markListDialog->removeRow(placed->item);
        schemeModel->deleteMark(placed);
    }
    if (remove && row->array == marks.markRows.handle)
        NUARecDel(row);
}

void CVorSchemeView::doMarkClear()
{
    while (NURData* row = marks.markRows.at(0))
        doMarkDelete(row, true);
}
