/*
 * Judges single measured values against their reference data. One path turns a value into quality
 * bits, the other into a switch position, and both give no verdict on a value that is missing or
 * out of service. A last step merges the switch and trolley positions of one device.
 */
#include "server/solver/TNetworkMeasurement.h"

#include "server/solver/TStateFlags.h"

namespace {

/// A signal's value as its normal value is written: 0 or 1 for a bool, the low byte of an integer.
std::optional<int> signalValue(const NURVar& value)
{
    switch (value.type()) {
    case NURFieldType::Bool:
        return value.toBool() ? 1 : 0;
    case NURFieldType::Byte:
    case NURFieldType::Int32:
        // Only the low byte is compared, so 257 counts as 1 and -1 as 255.
        return value.toInt() & 0xFF;
    default:
        return std::nullopt;
    }
}

bool isNumber(const NURVar& value)
{
    const auto type = value.type();
    return type == NURFieldType::Double || type == NURFieldType::Int32 || type == NURFieldType::Byte;
}

} // namespace

quint32 TNetworkMeasurement::quality(const std::optional<TMeasValue>& value) const
{
    using namespace StateFlag;
    if (role == TMeasRole::State || !inService || !value || value->value.isNull())
        return 0;
    // Limit bits that arrive with the value are kept, and those worked out below are added to
    // them.
    quint32 bits = value->flags & (invalid | undefined | limits);
    if (bits & (invalid | undefined))
        return bits; // a doubtful value crosses no limit and is off no normal
    // The comparisons are strict: a value equal to its limit does not cross it.
    if (role == TMeasRole::Analog && isNumber(value->value)) {
        const double x = value->value.toDouble();
        if (limitsOn1 && x < limit1a)
            bits |= warningLow;
        if (limitsOn1 && x > limit1b)
            bits |= warningHigh;
        if (limitsOn2 && x < limit2a)
            bits |= alarmLow;
        if (limitsOn2 && x > limit2b)
            bits |= alarmHigh;
    }
    if (normalSet)
        if (const auto signal = signalValue(value->value); signal && *signal != normalValue)
            bits |= offNormal;
    return bits;
}

TSwitchPosition TNetworkMeasurement::position(const std::optional<TMeasValue>& value) const
{
    using namespace StateFlag;
    if (!inService || !value || (value->flags & (invalid | undefined)))
        return TSwitchPosition::Unknown;
    const auto& v = value->value;
    const bool integer = v.type() == NURFieldType::Int32 || v.type() == NURFieldType::Byte;
    // An integer such as 2 names neither position and ends as Unknown.
    if (v.type() == NURFieldType::Bool || (integer && (v.toInt() == 0 || v.toInt() == 1)))
        return v.toBool() ? TSwitchPosition::Closed : TSwitchPosition::Open;
    return TSwitchPosition::Unknown;
}

// Open is tested before Unknown, so an open switch with an unknown trolley is Open, while a closed
// switch with an unknown trolley is Unknown.
TSwitchPosition combined(TSwitchPosition switchPosition, TSwitchPosition trolley)
{
    using P = TSwitchPosition;
    if (switchPosition == P::Open || trolley == P::Open)
        return P::Open;
    if (switchPosition == P::Unknown || trolley == P::Unknown)
        return P::Unknown;
    return P::Closed;
}
