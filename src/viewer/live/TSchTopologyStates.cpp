#include "viewer/live/TSchTopologyStates.h"

#include "binding/SchStaticTables.h"
#include "binding/TSchBindTech.h"

namespace {

/// A switching device is grounded on its own only when the server says its ground is closed.
constexpr quint32 switchGroundedFlag = 0x1000;

struct TState {
    int state = -1;
    bool styled = false;
};

/// One state, whose terminal 0 is flag bit `base` and terminals 1 to 3 the bits above it.
TState stateAt(const TSchTopoTerminals& terminals, qint8 cimTerminals, quint32 flags, int base)
{
    const int unknown = cimTerminals != 0 ? 0 : -1;
    const quint32 mask = terminals.mask & 0xF;
    if (mask != 0) {
        const quint32 wanted = mask << base;
        const quint32 flagged = wanted & flags;
        if (flagged == 0)
            return {unknown, false};
        if (flagged == wanted)
            return {1, terminals.ownTermState};
        return {-1, false};
    }
    if (!terminals.ownTermState)
        return {unknown, false};
    // Terminal i counts when its connection bit 4 + i and its state bit base + i are both set.
    const quint32 counted = ((flags & 0xF0) << (base - 4)) & (quint32(0xF) << base) & flags;
    return counted == 0 ? TState{0, false} : TState{1, true};
}

} // namespace

TSchTopoTerminals TSchTopoTerminals::of(const TSchBindTech& tech)
{
    return {tech.terminalCount, tech.terminalMask, tech.ownTermState, tech.isTransformer, tech.isSwitch};
}

void TSchTopoTerminals::writeTo(TSchBindTech& tech) const
{
    tech.terminalCount = count;
    tech.terminalMask = mask;
    tech.ownTermState = ownTermState;
    tech.isTransformer = isTransformer;
    tech.isSwitch = isSwitch;
}

TSchTopologyStates topologyStates(const TSchTopoTerminals& terminals, qint8 cimTerminals, quint32 flags)
{
    const TState deEnergised =
        stateAt(terminals, cimTerminals, flags, SchSSLProp[SchSSLRow::DeEnergised].mask);
    const TState grounded = stateAt(terminals, cimTerminals, flags, SchSSLProp[SchSSLRow::Grounded].mask);
    TSchTopologyStates states{deEnergised.state, grounded.state, 0};
    if (deEnergised.styled && !terminals.isSwitch)
        states.styleRows |= 1u << SchSSLRow::DeEnergised;
    if (grounded.styled && (!terminals.isSwitch || (flags & switchGroundedFlag)))
        states.styleRows |= 1u << SchSSLRow::Grounded;
    return states;
}

TSchTopologyStates topologyStates(const TSchBindTech& tech, quint32 flags)
{
    return topologyStates(TSchTopoTerminals::of(tech), tech.cimTerminals, flags);
}
