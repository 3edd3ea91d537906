#pragma once

#include "data/protocol/Messages.h"
#include "server/solver/TNetworkSolver.h"

#include <optional>

/// What a measurement tells the solver about its equipment.
enum class TMeasRole : quint8 {
    Other,
    State,    ///< Computed by the server, never read.
    Position, ///< true = closed.
    Trolley,  ///< true = in the service position.
    Analog,
};

/// A measurement of a network equipment with the reference data that decide its part of the state:
/// the normal value of a signal, the limits of an analog.
struct TNetworkMeasurement {
    int id = 0;
    int equipment = -1;
    TMeasRole role = TMeasRole::Other;
    bool inService = true;
    bool normalSet = false;
    int normalValue = 0;
    bool limitsOn1 = false; ///< Warning limits: below limit1a, above limit1b.
    bool limitsOn2 = false; ///< Alarm limits: below limit2a, above limit2b.
    double limit1a = 0;
    double limit1b = 0;
    double limit2a = 0;
    double limit2b = 0;

    /// The bits that this value gives its equipment's state: invalid, undefined, limits, off normal.
    quint32 quality(const std::optional<TMeasValue>& value) const;
    /// What a position or trolley value says of the switch. A value that is missing, invalid or
    /// undefined, or of a signal out of service, says nothing.
    TSwitchPosition position(const std::optional<TMeasValue>& value) const;
};

/// A withdrawable device conducts only with its trolley in place and its switch closed; either one
/// known to be open opens it.
TSwitchPosition combined(TSwitchPosition switchPosition, TSwitchPosition trolley);
