#pragma once

#include "binding/TSchBindObject.h"

#include <QString>
#include <QVector>

class TSchBindMeas;
class TSchBindSde;
class TSchBindTime;

/// One equipment object drawn by an element: its server key, its measurements and time displays, and what
/// the server and topology tell of it. The binding owns it and everything it points to.
class TSchBindTech : public TSchBindObject
{
public:
    void LoadAttributes(const TBindElement& element) override;
    int ObjType() const override { return SchBindKind::Tech; }

    qint32 rtid = 0; ///< Of the equipment's own item; never 0 in a kept object.
    QString equip;   ///< The equipment's KeyLink; empty when the object has no server equipment.
    TSchBindSde* sde = nullptr;
    QVector<TSchBindMeas*> meas; ///< From the scheme, in file order; without `stateMeas`.
    QVector<TSchBindTime*> times;
    TSchBindMeas* stateMeas = nullptr; ///< Made for every object with an `equip`.
    QString className;                 ///< Its CIM class, once the server has told it.
    QString name;
    bool deleted = false; ///< The server has deleted the equipment.
    /// Its own state flags carry its de-energised and grounded state: one-terminal elements, lines,
    /// Petersen coils.
    bool ownTermState = false;
    bool isTransformer = false;
    bool isSwitch = false;
    bool normalPosEditable = true;
    qint32 alarmCount = 0;   ///< Unacknowledged alarm records of its measurements.
    qint8 terminalCount = 0; ///< Terminal nodes that topology uses, 0 to 4.
    quint8 terminalMask = 0; ///< Bit i: terminal i has a topology node.
    qint8 cimTerminals = 0;  ///< Of its class in the CIM node table; 0 when the class is not there.
};
