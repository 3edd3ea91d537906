#include "viewer/CVorSchemeView.h"

#include "binding/TEventNciParse.h"
#include "passport/CPopObjectPassport.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchModelTempEquipItem.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "scheme/view/CSchHint.h"
#include "scheme/view/CSchView.h"

// The object passport: opened for the item selected on the scheme, refreshed when its element is redrawn
// and when reference data of the objects it lists change.

namespace {

constexpr int markType = 26;
constexpr int tempEquipType = 31;
const QSizeF objectSize(30, 50);

} // namespace

bool CVorSchemeView::createObjectPassport(CSchZironBaseItem* item, QPointF point, bool bySde)
{
    if (!item)
        return false;
    if (!objectPassport) {
        objectPassport = new CPopObjectPassport(this);
        connect(objectPassport, &CPopTemplate::signalVorCliWidgetClosed, this,
                &CVorSchemeView::slot_CliWidgetClosed);
    }
    // Hiding clears what a passport still showed.
    objectPassport->hide();
    const int type = item->getItemType();
    // A mark has none; a temporary element lists the elements on its equipment.
    if (type == markType)
        return false;
    if (type == tempEquipType) {
        auto* temp = dynamic_cast<CSchModelTempEquipItem*>(item);
        if (!temp)
            return false;
        objectPassport->LoadDataTemp(temp, false, archTime);
        const QPointF place =
            calcDialogPos(point, objectSize, QSizeF(objectPassport->width(), objectPassport->height()), 0);
        objectPassport->moveToPos(int(place.x()), int(place.y()));
        return true;
    }
    TSchBindObject* binding = bySde ? static_cast<TSchBindObject*>(bind.FindSde(item->getRTID()))
                                    : static_cast<TSchBindObject*>(bind.FindTech(item->getRTID_Tech()));
    if (!binding)
        return false;
    objectPassport->LoadData(binding, false, archTime);
    const QPointF place = calcDialogPos(
        point, objectSize, QSizeF(objectPassport->width(), objectPassport->height()), bySde ? 0 : 1);
    objectPassport->moveToPos(int(place.x()), int(place.y()));
    return true;
}

void CVorSchemeView::slot_PassporObject()
{
    const QObject* from = sender();
    if (!from || !from->parent() || qstrcmp(from->parent()->metaObject()->className(), "CVorSchemeView") != 0)
        return;
    if (!schemeModel)
        return;
    // A placed temporary element has a passport of its own, and its menu offers this one; a mark has none.
    for (CSchZironBaseItem* item : schemeModel->getZironSelectedItemsList(true)) {
        if (!item || item->getItemType() == int(TSchItemType::Mark))
            continue;
        if (schemeView && schemeView->objHint)
            schemeView->objHint->hide();
        createObjectPassport(item, item->sceneDrawnRect().topLeft(), true);
        return;
    }
}

void CVorSchemeView::refreshObjectPassport(TSchBindSde* sde)
{
    // A half-typed edit is the dispatcher's until saved or cancelled: no redraw writes it in passing.
    if (objectPassport && objectPassport->currentObject == sde && !objectPassport->isChanged())
        objectPassport->LoadData(sde, true, archTime);
}

void CVorSchemeView::doPassportChangeEvent(TEventNciParse& e)
{
    if (!objectPassport || !objectPassport->currentObject || !objectPassport->HasKey(e.objKey))
        return;
    if (TSchBindSde* sde = objectPassport->SdeObject())
        bind.changedSdes.insert(sde);
}

void CVorSchemeView::closeObjectPassport()
{
    if (!objectPassport)
        return;
    objectPassport->hide();
    objectPassport->Clear();
}
