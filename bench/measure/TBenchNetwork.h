#pragma once

#include "site/TSiteNetwork.h"

/// The network that the bench measures the workstation on, made in code for any size: rows of 10 kV
/// substations, each a busbar fed from the grid with ten feeder bays under it (disconnector, breaker,
/// disconnector, an overhead line and the load at its end). Every equipment has its state and one more
/// measurement: a switch its position, anything else an analog value shown beside it. Every fiftieth
/// breaker is open, so that part of the picture is de-energised, and every twenty-fifth wears a poster.
/// Each equipment stands where the site builder should draw it, clear of every other label and symbol.
namespace BenchNetwork {

/// The scheme's bound elements of one substation with `bays` bays: its busbar, the grid's feed and their
/// values, and eight for each bay (five equipment and the values of the breaker, the line and the load).
int boundElements(int bays);

/// Substations of ten bays, the last one fewer, until the scheme has at least `elements` bound elements.
TSiteNetwork make(int elements);

} // namespace BenchNetwork
