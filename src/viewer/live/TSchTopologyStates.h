#pragma once

#include <QtGlobal>

class TSchBindTech;

/// What the topology of one scheme takes of an equipment object's terminals and kind. The main scheme
/// keeps it in the equipment object itself; a composite window keeps its own.
struct TSchTopoTerminals {
    qint8 count = 0; ///< Terminal nodes used, 0 to 4.
    quint8 mask = 0; ///< Bit i: terminal i has a topology node.
    bool ownTermState = false;
    bool isTransformer = false;
    bool isSwitch = false;

    /// As the main scheme left them in the equipment object.
    static TSchTopoTerminals of(const TSchBindTech& tech);
    void writeTo(TSchBindTech& tech) const;
};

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
/// are set. `cimTerminals` is the terminal count of its class, 0 when the class is unknown.
TSchTopologyStates topologyStates(const TSchTopoTerminals& terminals, qint8 cimTerminals, quint32 flags);
/// The same with the terminals of the main scheme.
TSchTopologyStates topologyStates(const TSchBindTech& tech, quint32 flags);
