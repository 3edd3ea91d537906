#pragma once

#include <QtGlobal>

class TSchBindTech;

/// What the state flags of one equipment object say of its place in the topology colouring. Each state
/// is -1 (keep what the graphs hold), 0 (clear) or 1 (set), as the topology graphs take it.
struct TSchTopologyStates {
    int deEnergised = -1;
    int grounded = -1;
    /// Rows of the style table that the element itself wears for them: "Обесточен", "Заземлен".
    quint32 styleRows = 0;
};

/// The de-energised and grounded states of an equipment object from the flag word of its state
/// measurement. An object with topology terminals is set only when every one of them is flagged; one
/// that carries its own terminal state counts a terminal when both its connection bit and its state bit
/// are set.
TSchTopologyStates topologyStates(const TSchBindTech& tech, quint32 flags);
