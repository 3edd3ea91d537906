#include "binding/TSchBind.h"

// The alarm store: the unacknowledged alarms of the bound measurements, counted per equipment.

void TSchBind::AlarmsAppend(NURData*, NURType*, QVector<TSchBindTech*>*) {}

void TSchBind::AlarmsKwit(NURData*, NURType*, QVector<TSchBindTech*>*) {}

void TSchBind::AlarmsClear() {}

QString TSchBind::AlarmsTechTime(TSchBindTech*)
{
    return {};
}
