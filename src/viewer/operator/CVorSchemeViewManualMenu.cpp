/*
 * Collects the candidate measurements of the given equipment, asks the server about all of them in
 * one request and builds the menu from the answer. Measurement entries that may not be entered
 * stay visible but disabled, and accident flags follow as checkable entries. Nothing is offered in
 * archive time or without a session.
 */
#include "viewer/CVorSchemeView.h"

#include "binding/TSchBindMeas.h"
#include "binding/TSchBindSde.h"
#include "binding/TSchBindTech.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "viewer/operator/TSchCandidates.h"
#include "viewer/operator/TSchManualMenu.h"

#include <QAction>
#include <QMenu>

// The manual-input entries of an object menu: the element's measurements that the server lets this
// operator enter now, and the accident flags of its lines and substations.

bool CVorSchemeView::createManualMenu(CSchZironBaseItem* item, QMenu* menu, QObject const* receiver,
                                      char const* slot)
{
    const TSchBindSde* sde = item ? bind.FindSde(item->getRTID()) : nullptr;
    return sde && addManualEntries(sde->techs, menu, receiver, slot, true);
}

bool CVorSchemeView::addManualEntries(const QVector<TSchBindTech*>& techs, QMenu* menu,
                                      QObject const* receiver, char const* slot, bool accidentFlags)
{
    CVorCliSes* session = ses();
    if (!menu || !session || archTime != 0.0)
        return false;
    const auto candidates = candidateMeasurements(techs, [](const TSchBindMeas&) { return true; });
    // Flags are asked for by the keys of both the equipment and its measurements; without
    // accidentFlags the list stays empty.
    QStringList keys;
    if (accidentFlags) {
        for (const TSchBindTech* tech : techs)
            if (!tech->equip.isEmpty())
                keys << tech->equip;
        for (const auto& [id, meas] : candidates)
            keys << meas->keyLink;
    }
    // With keys alone the request still goes out, since equipment without measurements may have
    // flags.
    if (candidates.empty() && keys.isEmpty())
        return false;

    QList<qint32> ids;
    for (const auto& [id, meas] : candidates)
        ids << id;
    const std::optional<TSchManualMenuAnswer> answer = askManualMenu(*session, ids, keys);
    // Without an answer no entry is added, as nothing would tell which are allowed.
    if (!answer) {
        LogFile(2, QStringLiteral("CVorSchemeView::createManualMenu"), QStringLiteral("wait BlockEnd"));
        return false;
    }

    QMenu* entries = addCandidateEntries(
        menu, QStringLiteral("Ручной ввод"), candidates, false,
        [](const TSchBindMeas& meas) { return QVariant(qint64(meas.id)); }, receiver, slot);
    if (entries) {
        const QList<QAction*> actions = entries->actions();
        // Answers are matched to the last actions, so entries standing before the candidates are
        // passed over: 5 actions and 3 answers give first = 2, and actions 2 to 4 are set.
        const int first = int(actions.size() - answer->allowed.size());
        for (int i = 0; i < answer->allowed.size(); ++i)
            actions[first + i]->setEnabled(answer->allowed[i]);
    }
    for (const TSchAccidentFlag& flag : answer->accidentFlags) {
        QAction* action = menu->addAction(flag.text);
        // A flag entry carries locId where a measurement entry carries its id, and both reach the
        // same slot; this one is connected through triggered(bool).
        action->setData(flag.locId);
        action->setCheckable(true);
        action->setChecked(flag.set);
        action->setEnabled(flag.editable);
        connect(action, SIGNAL(triggered(bool)), receiver, slot);
    }
    return true;
}
