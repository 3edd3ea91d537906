/*
 * Works out which acknowledgements a set of alarmed equipment objects needs, and the texts of
 * their rows in the alarm list. Records come from the alarm store of the binding, looked up by
 * measurement id, and each is reduced to its key and code. The selective list drops repeats, while
 * the full one walks the whole store and keeps them.
 */
#include "viewer/alarms/TSchAlarmRules.h"

#include "binding/SchAlarmRecords.h"
#include "binding/TSchBind.h"

#include <QSet>

namespace {

/// The measurements whose alarms an equipment object acknowledges: its state's too, since those are
/// counted and drawn as its own.
QVector<const TSchBindMeas*> alarmedBy(const TSchBindTech& tech)
{
    QVector<const TSchBindMeas*> measurements(tech.meas.begin(), tech.meas.end());
    if (tech.stateMeas)
        measurements.append(tech.stateMeas);
    return measurements;
}

TSchKwitPair pairOf(const NURData& rec)
{
    return {rec[AlarmField::KeyLink].toBytes(), rec[AlarmField::Code].toInt()};
}

} // namespace

QVector<TSchKwitPair> kwitPairs(const TSchBind& bind, const QList<TSchBindTech*>& techs)
{
    QVector<TSchKwitPair> pairs;
    // Shared by all objects of the call: two records with key K1 and code 3, even under different
    // objects, give one pair under "K1,3", placed where the first was met.
    QSet<QString> sent;
    for (const TSchBindTech* tech : techs) {
        if (!tech || tech->alarmCount == 0)
            continue;
        for (const TSchBindMeas* m : alarmedBy(*tech))
            for (const NURData* rec : alarmRecordsOf(bind.alarms, m->id)) {
                TSchKwitPair pair = pairOf(*rec);
                const QString key =
                    QStringLiteral("%1,%2").arg(QString::fromLatin1(pair.keyLink)).arg(pair.code);
                if (sent.contains(key))
                    continue;
                sent.insert(key);
                pairs.append(std::move(pair));
            }
    }
    return pairs;
}

QVector<TSchKwitPair> allKwitPairs(const TSchBind& bind)
{
    QVector<TSchKwitPair> pairs;
    for (const NURData* rec : bind.alarms.records())
        pairs.append(pairOf(*rec));
    return pairs;
}

QString alarmRowName(const TSchBind& bind, const TSchBindTech& tech, TSchAlarmRowFill fill)
{
    if (!tech.name.isEmpty())
        return tech.name;
    if (fill == TSchAlarmRowFill::Refresh)
        return tech.meas.isEmpty() ? QString() : tech.meas.first()->name;
    // The loop has no break, so the last alarmed measurement wins: with alarms on A (id 5) and
    // then B (id 9) the name is "B (9)". Without an alarmed one it stays empty.
    const TSchBindMeas* named = nullptr;
    for (const TSchBindMeas* m : tech.meas)
        if (!alarmRecordsOf(bind.alarms, m->id).isEmpty())
            named = m;
    return named ? QStringLiteral("%1 (%2)").arg(named->name).arg(named->id) : QString();
}

QStringList alarmRowTexts(TSchBind& bind, TSchBindTech& tech, const QString& itemName, TSchAlarmRowFill fill)
{
    return {itemName, alarmRowName(bind, tech, fill), bind.AlarmsTechTime(&tech)};
}

QString alarmRowId(const TSchBindTech& tech)
{
    // An rtid of 1047 gives "1047,2".
    return QStringLiteral("%1,%2").arg(tech.rtid).arg(2);
}
