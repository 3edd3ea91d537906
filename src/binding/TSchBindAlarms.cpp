#include "binding/SchAlarmRecords.h"
#include "binding/TSchBind.h"

#include "data/NuxTime.h"
#include "data/protocol/Messages.h"

#include <QScopeGuard>

#include <limits>

// The alarm store: the unacknowledged alarms of the bound measurements, counted per equipment.

namespace {

/// Sorts after every real time, so that a seek by measurement lands on its newest alarm.
constexpr double afterAllTimes = std::numeric_limits<double>::max();

const NURVar& fieldOf(const NURData* rec, const NURType* type, int number)
{
    static const NURVar none;
    const NURField* field = NURFldByNum(type, number);
    return field && rec && field->number < int(rec->values.size()) ? rec->values[std::size_t(field->number)]
                                                                   : none;
}

/// The measurements of `meas` with that id: they follow each other from the first.
template <typename Visit>
void forEachMeas(const TSchBind& bind, int id, Visit visit)
{
    int pos = -1;
    if (!bind.FindMeas(id, &pos))
        return;
    for (std::size_t i = std::size_t(pos); i < bind.meas.size() && bind.meas[i]->id == id; ++i)
        if (TSchBindTech* tech = bind.meas[i]->tech)
            visit(tech);
}

} // namespace

std::optional<int> alarmMeasId(const QString& caption)
{
    bool ok = false;
    const int id = caption.section(QLatin1Char(','), 0, 0).mid(3).toInt(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

QVector<NURData*> alarmRecordsOf(const CNUArray& alarms, int measId)
{
    const NURVar probe[] = {NURVar(measId), NURVar(afterAllTimes)};
    int pos = 0;
    NUARecSeekV(alarms.handle, AlarmKey::ByMeasurement, probe, &pos);
    QVector<NURData*> records;
    while (NURData* rec = alarms.at(pos++, AlarmKey::ByMeasurement)) {
        if ((*rec)[AlarmField::LocId].toInt() != measId)
            break;
        records.append(rec);
    }
    return records;
}

void TSchBind::AlarmsAppend(NURData* rec, NURType* type, QVector<TSchBindTech*>* changed)
{
    if (!fieldOf(rec, type, AlarmField::Kwit).toBool())
        return;
    const auto id = alarmMeasId(fieldOf(rec, type, AlarmField::Caption).toString());
    if (!id || !FindMeas(*id))
        return;
    // An alarm raised while a scheme loads comes both in the host's list and as a message; counted
    // twice, it would outlive its one acknowledgement.
    const NURVar& key = fieldOf(rec, type, AlarmField::KeyLink);
    const int code = fieldOf(rec, type, AlarmField::Code).toInt();
    const double dt = fieldOf(rec, type, AlarmField::Dt).toDouble();
    for (const NURData* stored : alarms.findAll(AlarmKey::ByKeyLink, key))
        if ((*stored)[AlarmField::Code].toInt() == code && (*stored)[AlarmField::Dt].toDouble() == dt
            && (*stored)[AlarmField::LocId].toInt() == *id)
            return;

    forEachMeas(*this, *id, [&](TSchBindTech* tech) {
        ++tech->alarmCount;
        alarmTechs.insert(tech);
        if (tech->sde)
            changedSdes.insert(tech->sde);
        if (changed)
            changed->append(tech);
    });

    NURData* added = alarms.RecNew();
    if (!added)
        return;
    for (int number = 0; number < AlarmField::LocId; ++number)
        alarms.status = NURSetVal(NURFldByNum(alarms.type(), number), added, fieldOf(rec, type, number));
    NURSetVal(NURFldByNum(alarms.type(), AlarmField::LocId), added, NURVar(*id));
    alarms.RecPost(added);
}

void TSchBind::AlarmsKwit(NURData* rec, NURType* type, QVector<TSchBindTech*>* changed)
{
    if (!type)
        return;
    // A wider acknowledgement carries the event's key in its second field.
    const int keyField = type->fields.size() > 4 ? 1 : 0;
    const QByteArray key = fieldOf(rec, type, keyField).toBytes();
    if (key.isEmpty())
        return;
    NURData* stored = alarms.find(AlarmKey::ByKeyLink, NURVar(key));
    if (!stored)
        return;
    const auto removed = qScopeGuard([this, stored] { alarms.status = NUARecDel(stored); });

    const auto id = alarmMeasId((*stored)[AlarmField::Caption].toString());
    if (!id)
        return;
    forEachMeas(*this, *id, [&](TSchBindTech* tech) {
        if (tech->alarmCount > 0)
            --tech->alarmCount;
        if (tech->alarmCount == 0) {
            alarmTechs.remove(tech);
            if (tech->sde)
                changedSdes.insert(tech->sde);
        }
        // Also while alarms remain: the list shows the time of the newest one, which may be this.
        if (changed)
            changed->append(tech);
    });
}

void TSchBind::AlarmsClear()
{
    for (TSchBindTech* tech : std::as_const(alarmTechs)) {
        tech->alarmCount = 0;
        if (tech->sde)
            changedSdes.insert(tech->sde);
    }
    alarmTechs.clear();
    NUAClearRec(alarms.handle);
}

QString TSchBind::AlarmsTechTime(TSchBindTech* tech)
{
    if (!tech)
        return {};
    double newest = 0;
    QVector<TSchBindMeas*> measurements = tech->meas;
    // Alarms of the equipment's state are its own too.
    if (tech->stateMeas)
        measurements.append(tech->stateMeas);
    for (const TSchBindMeas* m : std::as_const(measurements)) {
        const QVector<NURData*> records = alarmRecordsOf(alarms, m->id);
        if (!records.isEmpty())
            newest = std::max(newest, (*records.first())[AlarmField::Dt].toDouble());
    }
    if (newest == 0)
        return {};
    return NuxTime_to_DateTime(newest, localOffset).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.z"));
}
