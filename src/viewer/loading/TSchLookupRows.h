#pragma once

#include <QString>

class TSchBindMeas;
class TSchBindTech;
struct NURData;

/// How the rows that the binding tool's look-ups bring back are read into the binding model. Fields are
/// read by number, and a field that the row's table does not have leaves its target as it was, so an
/// older server with fewer fields still binds what it tells.
namespace SchLookupRows {

/// A row of "EquiState" for an equipment object that has a state measurement.
void applyEquiState(const NURData& row, TSchBindTech& tech);

/// A row of "FormMeas" for one measurement.
void applyFormMeas(const NURData& row, TSchBindMeas& meas);

/// The server setting "$TROLLEY_TS_TO_REPAIR": a non-zero number, or "true" in any letter case.
bool trolleySetting(const QString& text);

} // namespace SchLookupRows
