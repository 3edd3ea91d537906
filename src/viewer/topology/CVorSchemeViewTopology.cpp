#include "viewer/CVorSchemeView.h"

#include "binding/SchStaticTables.h"
#include "scheme/CSchModel.h"

// The topology colouring of the scheme shown: switched on and off by the dispatcher; the showing step,
// the drawing of the elements and the refresh feed it.

void CVorSchemeView::slot_TopologyGround(bool checked)
{
    topologyGround = checked;
    doTopologyGround(checked);
}

void CVorSchemeView::doTopologyGround(bool on)
{
    // While a load's tools run they fill the binding; the showing step colours by the flag.
    if (!schemeOpened || !schemeModel || !loadJob.own(toolList()).isEmpty())
        return;
    if (!on) {
        removeTopologyStyles(*schemeModel);
        showCompositeTopology(false);
        return;
    }
    schemeModel->setUpdateItems(false);
    for (const auto& sde : bind.sdes)
        doSdeView(sde.get());
    topoElements.ViewAll();
    showCompositeTopology(true);
    schemeModel->setUpdateItems(true);
}

void CVorSchemeView::removeTopologyStyles(CSchModel& model)
{
    model.setUpdateItems(false);
    for (const int row : {SchSSLRow::DeEnergised, SchSSLRow::Grounded}) {
        CSchHighLightGroup* group = model.getHighLights()->getGroup(SchSSLProp[row].name);
        for (int i = group->count() - 1; i >= 0; --i)
            group->deleteItemByIndex(i);
    }
    model.setUpdateItems(true);
}
