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

/// A temporary element in place, by the log's element type.
struct TTemporaryRow {
    int type = 0;
    QByteArray equipmentKey;
    QByteArray terminalKey1;
    QByteArray terminalKey2;
};

struct TMeasurementRow {
    QByteArray key;
    QByteArray equipmentKey;
    TNetworkMeasurement measurement; ///< Its `equipment` is not yet known.
};

/// Every equipment, or the one of this key.
TResult<std::vector<TEquipmentRow>> equipment(CSiteDatabase& db, const QByteArray& key = {});
TResult<std::vector<TTerminalRow>> terminals(CSiteDatabase& db);
/// Also the key of each terminal.
TResult<std::vector<std::pair<QByteArray, TTerminalRow>>> keyedTerminals(CSiteDatabase& db);
/// The temporary elements in place now.
TResult<std::vector<TTemporaryRow>> temporaryElements(CSiteDatabase& db);
/// Every measurement with its signal and analog data, or the one of this key.
TResult<std::vector<TMeasurementRow>> measurements(CSiteDatabase& db, const QByteArray& key = {});

/// The table of temporary elements, whose rows change the network without changing its equipment.
inline constexpr char temporaryTable[] = "TemporaryElementsLog";

/// Whether a change of this table's rows can change the network.
bool isNetworkTable(const QByteArray& table);

} // namespace NetworkTables
