/*
 * Ties the inherited command window to the viewer. The equipment class is looked up through the
 * viewer's binding and scheme model, and a command that the server took is appended to the
 * viewer's list of remote controls. Both paths use measId, and both reach the viewer through the
 * parent and check it for null.
 */
#include "viewer/operator/CPopRemoteControl_.h"

#include "binding/TSchBindMeas.h"
#include "binding/TSchBindTech.h"
#include "data/NuxTime.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "viewer/CVorSchemeView.h"

CPopRemoteControl_::CPopRemoteControl_(CVorSchemeView* viewer) : CPopRemoteControl(viewer) {}

CVorSchemeView* CPopRemoteControl_::viewer() const
{
    return qobject_cast<CVorSchemeView*>(parent());
}

void CPopRemoteControl_::getEquipmentClass(const QString& key, QString& className)
{
    CVorSchemeView* view = viewer();
    if (!view || !view->model())
        return;
    TSchBind& bind = view->binding();
    int at = 0;
    if (!bind.FindMeas(measId, &at))
        return;
    for (; at < int(bind.meas.size()); ++at) {
        const TSchBindMeas* meas = bind.meas[size_t(at)].get();
        if (meas->id != measId)
            return;
        // The first entry that draws this equipment decides; if the model has no item for it,
        // className keeps the caller's value.
        if (meas->tech && meas->tech->equip == key) {
            if (const CSchZironBaseItem* item = view->model()->getZironItemFromId(meas->tech->rtid, 2, 1))
                className = item->getTypeName();
            return;
        }
    }
}

void CPopRemoteControl_::doRemoteControl(int id, bool value)
{
    // The base call must come first, since commandTaken() is read for its outcome.
    CPopRemoteControl::doRemoteControl(id, value);
    // Only a command the server took gets a receipt; recording any other would answer a later command
    // of another workstation with a box here.
    if (commandTaken() && viewer())
        viewer()->remoteControls().append({measId, value, CTimeNow()});
}
