#include "viewer/operator/TSchCandidates.h"

#include "binding/TSchBindMeas.h"
#include "binding/TSchBindSde.h"
#include "binding/TSchBindTech.h"

#include <QAction>
#include <QMenu>

std::map<int, TSchBindMeas*> candidateMeasurements(const TSchBindSde& sde,
                                                   const std::function<bool(const TSchBindMeas&)>& fits)
{
    std::map<int, TSchBindMeas*> candidates;
    for (const TSchBindTech* tech : sde.techs)
        for (TSchBindMeas* meas : tech->meas)
            if (meas->inService && !meas->deleted && fits(*meas))
                candidates[meas->id] = meas;
    return candidates;
}

QMenu* addCandidateEntries(QMenu* menu, const QString& title, const std::map<int, TSchBindMeas*>& candidates,
                           bool alwaysSubmenu, const std::function<QVariant(const TSchBindMeas&)>& data,
                           const QObject* receiver, const char* slot)
{
    if (candidates.empty())
        return nullptr;
    const bool single = candidates.size() == 1 && !alwaysSubmenu;
    QMenu* entries = single ? menu : menu->addMenu(title);
    for (const auto& [id, meas] : candidates) {
        QAction* action = entries->addAction(single ? title + QStringLiteral("...")
                                                    : QStringLiteral("%1, %2").arg(id).arg(meas->name));
        action->setData(data(*meas));
        QObject::connect(action, SIGNAL(triggered(bool)), receiver, slot);
    }
    return entries;
}
