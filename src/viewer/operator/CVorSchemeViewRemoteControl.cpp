#include "binding/TSchBindMeas.h"
#include "dialogs/CVorDialogCollection.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "scheme/view/CSchHint.h"
#include "scheme/view/CSchView.h"
#include "viewer/CVorSchemeView.h"
#include "viewer/loading/CToolSchMeasParams.h"
#include "viewer/operator/CPopRemoteControl_.h"
#include "viewer/operator/TSchCandidates.h"
#include "viewer/operator/TSchRemoteControlTest.h"

#include <QAction>
#include <QMenu>

#include <memory>

namespace {

/// The size of an element that a command window stands beside.
const QSizeF controlledObject(30, 50);

} // namespace

bool CVorSchemeView::createControlMenu(CSchZironBaseItem* item, QMenu* menu, const QObject* receiver,
                                       const char* slot)
{
    const TSchBindSde* sde = item ? bind.FindSde(item->getRTID()) : nullptr;
    return sde && addControlEntries(sde->techs, menu, receiver, slot);
}

bool CVorSchemeView::addControlEntries(const QVector<TSchBindTech*>& techs, QMenu* menu,
                                       const QObject* receiver, const char* slot)
{
    if (archTime != 0.0)
        return false;
    const auto candidates = candidateMeasurements(techs, remoteControlSuits);
    if (candidates.empty() || !menu)
        return false;
    const int before = int(menu->actions().size());
    QMenu* entries = addCandidateEntries(
        menu, QStringLiteral("Телеуправление"), candidates, false,
        [](const TSchBindMeas& meas) { return QVariant(qint64(meas.id)); }, receiver, slot);
    const QList<QAction*> actions = entries == menu ? menu->actions().mid(before) : entries->actions();
    QList<qint32> ids;
    for (const QAction* action : actions)
        ids << qint32(action->data().toLongLong());
    const QList<bool> allowed = testRemoteControl(ses(), ids);
    for (int i = 0; i < actions.size(); ++i)
        actions[i]->setEnabled(allowed[i]);
    return true;
}

void CVorSchemeView::slot_RemoteControl()
{
    const auto* action = qobject_cast<const QAction*>(sender());
    if (!contextItem || !action)
        return;
    if (schemeView && schemeView->objHint)
        schemeView->objHint->hide();
    createRemoteControl(action->data().toInt(), contextItem->getAnchorPoint(), true);
}

bool CVorSchemeView::createRemoteControl(int measId, QPointF pos, bool sceneCoordinates)
{
    // A command is live: it is never given from a picture of the past.
    if (measId == 0 || archTime != 0.0)
        return false;
    const auto tool = std::make_unique<CToolSchMeasParams>(this);
    tool->setObjectName(QStringLiteral("measparams"));
    tool->measId = measId;
    tool->Perform(false);
    if (tool->state() != 2)
        return false;

    if (!remoteControlPopup) {
        remoteControlPopup = new CPopRemoteControl_(this);
        // Connected once: the pop-up is kept and reused for every command.
        connect(remoteControlPopup, &CPopTemplate::signalVorCliWidgetClosed, this,
                &CVorSchemeView::slot_CliWidgetClosed);
    }
    remoteControlPopup->measId = measId;
    remoteControlPopup->SetParams(tool->params);
    const bool automatic = remoteControlPopup->ControlAuto();
    if (!automatic) {
        const QPointF place = calcDialogPos(pos, controlledObject, QSizeF(remoteControlPopup->size()),
                                            sceneCoordinates ? 0 : 1);
        remoteControlPopup->move(place.toPoint());
        remoteControlPopup->hide();
        remoteControlPopup->moveToTop();
        remoteControlPopup->kind = CVorDialogCollection::ControlPopup;
        dialogCollection->add(remoteControlPopup, CVorDialogCollection::ControlPopup);
    }
    remoteControlPopup->FocusToPassword();
    return true;
}
