#pragma once

#include "data/TResult.h"
#include "server/solver/TNetworkMeasurement.h"

#include <vector>

class CSiteDatabase;

/// Reads the rows that the network is made of from the reference tables, as plain records. Empty
/// flags read as their defaults: in service, no source, no normal, no limits.
namespace NetworkTables {

struct TEquipmentRow {
    QByteArray key;
    QByteArray className;
    bool inService = true;
    bool isSource = false;
};

struct TTerminalRow {
    QByteArray equipmentKey;
    int sequence = 0;
    QByteArray nodeKey;
};

struct TMeasurementRow {
    QByteArray key;
    QByteArray equipmentKey;
    TNetworkMeasurement measurement; ///< Its `equipment` is not yet known.
};

/// Every equipment, or the one of this key.
TResult<std::vector<TEquipmentRow>> equipment(CSiteDatabase& db, const QByteArray& key = {});
TResult<std::vector<TTerminalRow>> terminals(CSiteDatabase& db);
/// Every measurement with its signal and analog data, or the one of this key.
TResult<std::vector<TMeasurementRow>> measurements(CSiteDatabase& db, const QByteArray& key = {});

/// Whether a change of this table's rows can change the network.
bool isNetworkTable(const QByteArray& table);

} // namespace NetworkTables
