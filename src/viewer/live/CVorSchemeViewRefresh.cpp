#include "viewer/CVorSchemeView.h"

#include "scheme/view/CSchView.h"

#include <QTimerEvent>

#include <algorithm>
#include <vector>

// The two periodic entries: the host's idle call and the one-second refresh of the picture. Messages
// only collect what changed; these draw it.

void CVorSchemeView::AppIdleEvent()
{
    forgetGoneContextItem();
    if (std::exchange(timeRefreshPending, false))
        slot_TimeAutoUpdate(archTime == 0.0);
    updateActions();
    // A parameter that makes the module busy again leaves the ones after it for a later call.
    while (!pendingParams.isEmpty() && moduleBusy() == 0) {
        const auto [name, value] = pendingParams.takeFirst();
        SetParamMod(name, value);
    }
}

void CVorSchemeView::timerEvent(QTimerEvent* event)
{
    if (!schemeOpened) {
        killTimer(event->timerId());
        if (event->timerId() == refreshTimerId)
            refreshTimerId = 0;
        return;
    }
    if (!subscriptionsHold())
        return failLoad(QStringLiteral("subscription"));
    // Taken first: drawing an element may mark another one for the next tick. They are drawn in the
    // order of their ids, the same in every run, which is also the order that the model's and the
    // topology's tables keep them in, so that one element's look-ups stand next to the one before.
    std::vector<TSchBindSde*> inOrder = bind.changedSdes.take();
    std::sort(inOrder.begin(), inOrder.end(),
              [](const TSchBindSde* a, const TSchBindSde* b) { return a->rtid < b->rtid; });
    for (TSchBindSde* sde : inOrder)
        doSdeView(sde);
    for (const auto& time : bind.times)
        if (time->tech && time->tech->sde)
            doSdeView(time->tech->sde);
    bind.CalcMeasChanged();
    topoElements.ViewChanged();

    // An empty value asks for nothing: the binding indexes objects without a key under the empty one.
    const QString object = cmdParams.getValue(QStringLiteral("OBJECT"));
    if (object.isEmpty())
        return;
    for (TSchBindObject* found : bind.keyLinkIndex.values(object)) {
        TSchBindSde* sde = nullptr;
        if (found->ObjType() == SchBindKind::Tech)
            sde = static_cast<TSchBindTech*>(found)->sde;
        else if (found->ObjType() == SchBindKind::Meas && static_cast<TSchBindMeas*>(found)->tech)
            sde = static_cast<TSchBindMeas*>(found)->tech->sde;
        if (sde) {
            schemeView->positionObjectOnScheme(sde->rtid, 1);
            break;
        }
    }
    cmdParams.setValue(QStringLiteral("OBJECT"), QString());
}
