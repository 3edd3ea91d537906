#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class TSchBind;
class TSchBindTech;

/// What one acknowledgement asks of the server: the event's key and its code.
struct TSchKwitPair {
    QByteArray keyLink;
    int code = 0;

    bool operator==(const TSchKwitPair&) const = default;
};

/// The acknowledgements that the alarms of these equipment objects need: each key and code once, however
/// many records or objects share it. Objects without alarms give none.
QVector<TSchKwitPair> kwitPairs(const TSchBind& bind, const QList<TSchBindTech*>& techs);
/// One for every record of the store, in the store's order, repeats included.
QVector<TSchKwitPair> allKwitPairs(const TSchBind& bind);

/// When a row of the alarm list is made: the first fill names an object without a name after the last
/// of its alarmed measurements, a later refresh after its first measurement.
enum class TSchAlarmRowFill { First, Refresh };

/// The name column of an equipment's row in the alarm list.
QString alarmRowName(const TSchBind& bind, const TSchBindTech& tech, TSchAlarmRowFill fill);
/// The texts of an equipment's row: its item's name, its name, the time of its newest alarm.
QStringList alarmRowTexts(TSchBind& bind, TSchBindTech& tech, const QString& itemName, TSchAlarmRowFill fill);
/// The Id text of an equipment's row: its RTID at the level of equipment.
QString alarmRowId(const TSchBindTech& tech);
