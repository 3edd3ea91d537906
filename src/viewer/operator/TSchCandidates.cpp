#include "viewer/operator/TSchCandidates.h"

#include "binding/TSchBindMeas.h"
#include "binding/TSchBindSde.h"
#include "binding/TSchBindTech.h"

#include <QAction>
#include <QMenu>

namespace {

constexpr quint32 invalidFlag = 0x1;

} // namespace

std::map<int, TSchBindMeas*> candidateMeasurements(const TSchBindSde& sde,
                                                   const std::function<bool(const TSchBindMeas&)>& fits)
{
    return candidateMeasurements(sde.techs, fits);
}

std::map<int, TSchBindMeas*> candidateMeasurements(const QVector<TSchBindTech*>& techs,
                                                   const std::function<bool(const TSchBindMeas&)>& fits)
{
    std::map<int, TSchBindMeas*> candidates;
    for (const TSchBindTech* tech : techs)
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

int manualInputChoice(const std::map<int, TSchBindMeas*>& candidates)
{
    if (candidates.size() == 1)
        return candidates.begin()->first;
    int chosen = 0;
    for (const auto& [id, meas] : candidates) {
        if (meas->measType == 1 && meas->signalKind == 1) {
            if (chosen != 0)
                return 0;
            chosen = id;
        } else if (meas->measType == 1 && meas->signalKind == 2
                   && ((meas->valueFlags & invalidFlag) != 0 || meas->value.asInt != 0)) {
            return 0;
        }
    }
    return chosen;
}
