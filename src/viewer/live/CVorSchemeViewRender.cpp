#include "viewer/CVorSchemeView.h"

#include "client/CVorCliSes.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "viewer/live/TSchStateRender.h"

// Drawing the bound elements in the styles of their values, flags, alarms and topology.

void CVorSchemeView::doSdeView(TSchBindSde* sde)
{
    if (!sde || !schemeModel)
        return;
    TSchRenderSettings settings;
    settings.topologyGround = topologyGround;
    settings.trolleyTsToRepair = serverFeatures.trolleyTsToRepair;
    settings.traced = trace.active ? &trace.traced : nullptr;
    settings.now = [this] { return ses() ? ses()->NuxTimeToSesTime() : QDateTime::currentDateTime(); };
    settings.topologyChanged = [this](TSchBindTech* tech, int deEnergised, int grounded) {
        topoElements.SetChanged(tech, deEnergised, grounded);
    };
    if (TSchStateRender(*schemeModel, bind, settings).draw(*sde))
        topoElements.SetRedrawn(*sde);
    drawCompositeWindows(sde);
    refreshObjectPassport(sde);
}

void CVorSchemeView::slot_zironBaseItemSelected(CSchZironBaseItem* item)
{
    if (!item)
        return;
    // The element's own procedure only says that a click on it means something; the scheme's handles it.
    const TSchBindSde* sde = bind.FindSde(item->getRTID());
    if (sde && sde->onclickHandler)
        bind.CalcExecute(bind.onclickHandler, item->getRTID());
}
