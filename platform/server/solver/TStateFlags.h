#pragma once

#include <QtGlobal>

/// The bits of a state measurement's flags: what the viewer reads of an equipment's topology and of
/// the quality of its measurements. Per-terminal bits are numbered by terminal order, terminal 0 being
/// the one of sequence number 1; only the first `terminalBits` terminals have bits.
namespace StateFlag {

constexpr int terminalBits = 4;

constexpr quint32 invalid = 0x1;
constexpr int presentBit = 4;
constexpr quint32 usable = 0x400;
constexpr quint32 switchClosed = 0x1000;
constexpr quint32 warningLow = 0x4000;
constexpr quint32 warningHigh = 0x8000;
constexpr quint32 alarmLow = 0x10000;
constexpr quint32 alarmHigh = 0x20000;
constexpr int groundedBit = 18;
constexpr quint32 undefined = 0x400000;
constexpr quint32 offNormal = 0x800000;
constexpr int deenergisedBit = 24;

constexpr quint32 limits = warningLow | warningHigh | alarmLow | alarmHigh;

constexpr quint32 terminal(int firstBit, int terminal)
{
    return quint32(1) << (firstBit + terminal);
}

} // namespace StateFlag
