#pragma once

#include <QString>
#include <QVector>

#include <optional>

class CNUArray;
struct NURData;

/// The fields of a record of the alarm store: those of an event up to its acknowledging user, then the
/// id of the measurement that its caption names.
namespace AlarmField {
enum : int { KeyLink = 0, Code = 1, Dt = 2, Caption = 5, Kwit = 9, LocId = 11 };
}

/// The keys of the alarm store: by the event's key, and by measurement with the newest first.
namespace AlarmKey {
enum : int { ByKeyLink = 0, ByMeasurement = 1 };
}

/// The measurement an alarm's caption names: its first comma-separated part after three characters
/// ("id="), read as a decimal integer; nothing when it does not read so.
std::optional<int> alarmMeasId(const QString& caption);

/// The stored alarms of one measurement, newest first.
QVector<NURData*> alarmRecordsOf(const CNUArray& alarms, int measId);
