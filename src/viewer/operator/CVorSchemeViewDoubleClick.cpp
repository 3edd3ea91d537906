#include "binding/TSchBindMeas.h"
#include "binding/TSchBindSde.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchModelMarkItem.h"
#include "scheme/view/CSchView.h"
#include "viewer/CVorSchemeView.h"
#include "viewer/operator/TSchCandidates.h"
#include "viewer/operator/TSchRemoteControlTest.h"

#include <QAction>

namespace {

constexpr quint32 manualValueFlag = 0x200;

bool enteredByHand(const TSchBindMeas& meas)
{
    return meas.valueKind != MeasValueKind::None && (meas.valueFlags & manualValueFlag) != 0;
}

} // namespace

void CVorSchemeView::slot_viewLeftMouseDoubleClick(CSchZironBaseItem* item, int x, int y)
{
    if (!item || !schemeModel)
        return;
    TSchBindSde* sde = bind.FindSde(item->getRTID());
    if (!sde) {
        // A mark is no element: its double click centres the equipment it marks.
        const Mark_struct* mark = CSchModelMarkItem::recordOf(item);
        const CSchZironBaseItem* marked = mark ? schemeModel->getZironItemFromId(mark->rtid, 2, 1) : nullptr;
        if (marked && schemeView)
            schemeView->positionObjectOnScheme(marked->getRTID(), 1);
        return;
    }
    if (sde->hasGroup) {
        // The view's signal speaks in the viewer's coordinates, the hint in the view's own.
        const QPoint inView = schemeView ? schemeView->mapFromParent(QPoint(x, y)) : QPoint(x, y);
        slot_viewHint(item, inView.x(), inView.y());
        return;
    }
    if (actCompositeScheme && (item->isComposite() || item->isCompositeTP())) {
        setContextItem(item);
        // A substation opens through its own entry: the bay's finds no sub-scheme of a bay in it.
        (item->isCompositeTP() && actCompositeTPScheme ? actCompositeTPScheme : actCompositeScheme)
            ->trigger();
        return;
    }
    // A link beats every command.
    if (!sde->links.isEmpty()) {
        setContextItem(item);
        slot_LinkExecute();
        return;
    }
    if (archTime != 0.0)
        return;

    const auto candidates = candidateMeasurements(*sde, remoteControlSuits);
    QList<qint32> ids;
    for (const auto& [id, meas] : candidates)
        ids << id;
    const QList<bool> allowed = testRemoteControl(ses(), ids);
    if (allowed.count(true) == 1) {
        createRemoteControl(ids[allowed.indexOf(true)], item->getAnchorPoint(), true);
        return;
    }
    if (const int manual = manualInputChoice(candidateMeasurements(*sde, enteredByHand)))
        createManualControl(manual, item->getAnchorPoint(), true, true);
}
