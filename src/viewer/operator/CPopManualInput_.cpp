/*
 * Gives the inherited manual-input pop-up two answers it takes from the viewer: the symbol name of
 * a piece of equipment, reached from the loaded measurement through the binding to the scheme
 * item, and whether entry is possible at the moment. Both read the viewer's state at the time of
 * the call, and measId must be set before the class is asked for.
 */
#include "viewer/operator/CPopManualInput_.h"

#include "binding/TSchBindMeas.h"
#include "binding/TSchBindTech.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "viewer/CVorSchemeView.h"

CPopManualInput_::CPopManualInput_(CVorSchemeView* viewer) : CPopManualInput(viewer), viewer(viewer) {}

bool CPopManualInput_::getEquipmentClass(const QString& key, QString& className)
{
    // Several elements may show the measurement; the class is that of the one drawing this equipment.
    const TSchBind& bind = viewer->binding();
    int pos = -1;
    if (!bind.FindMeas(measId, &pos) || !viewer->model())
        return false;
    // The scan relies on entries with equal ids standing together from the position FindMeas
    // gives; the first other id ends it.
    for (; pos < int(bind.meas.size()) && bind.meas[pos]->id == measId; ++pos) {
        const TSchBindTech* tech = bind.meas[pos]->tech;
        if (!tech || tech->equip != key)
            continue;
        const CSchZironBaseItem* item = viewer->model()->getZironItemFromId(tech->rtid, 2, 1);
        if (!item)
            return false;
        className = item->getSymbolName();
        return true;
    }
    return false;
}

bool CPopManualInput_::mayEnter(QString& reason)
{
    if (viewer->archiveTime() == 0.0)
        return true;
    reason = QStringLiteral("Схема показана в архивном времени. Ручной ввод невозможен.");
    return false;
}
