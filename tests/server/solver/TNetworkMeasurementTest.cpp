/*
 * Checks how one measurement turns a received value into quality bits and into a switch position,
 * and how two positions combine into one. Small builders supply a value, an analog measurement and
 * a position measurement; each test varies these in a table and compares every row with its
 * expected result. No solver or network is involved.
 */
#include "server/solver/TNetworkMeasurement.h"

#include "server/solver/TStateFlags.h"

#include <gtest/gtest.h>

namespace {

using namespace StateFlag;
using P = TSwitchPosition;

// Returns an optional because quality() and position() also accept the absence of a value, which
// the tables pass as std::nullopt.
std::optional<TMeasValue> valueOf(NURVar value, quint32 flags = 0)
{
    return TMeasValue{1, std::move(value), flags, 10, 10};
}

TNetworkMeasurement analog()
{
    // The first pair of limits lies inside the second: 5 is below 10 but not below 0, so it gives
    // the warning alone, while -1 is below both and gives warning and alarm together.
    TNetworkMeasurement m{1, 0, TMeasRole::Analog};
    m.limitsOn1 = m.limitsOn2 = true;
    m.limit1a = 10;
    m.limit1b = 90;
    m.limit2a = 0;
    m.limit2b = 100;
    return m;
}

TNetworkMeasurement position(bool normallyClosed)
{
    TNetworkMeasurement m{1, 0, TMeasRole::Position};
    // normalSet gates the comparison, since a normalValue of 0 is a real normal, meaning open.
    m.normalSet = true;
    m.normalValue = normallyClosed ? 1 : 0;
    return m;
}

} // namespace

TEST(NetworkMeasurement, QualityOfAValue)
{
    auto withoutLimits = analog();
    withoutLimits.limitsOn1 = withoutLimits.limitsOn2 = false;
    auto outOfService = analog();
    outOfService.inService = false;
    // The normal value stays at 1 here, so a false value would count as off normal if the flag
    // were ignored.
    auto normalUnset = position(true);
    normalUnset.normalSet = false;
    // Being out of service outranks everything, even the invalid bit of the value. An invalid or
    // undefined value keeps its own bit but is not compared with limits or normal. Of the source's
    // flags alarmLow | 0x200, alarmLow alone comes through.
    const struct {
        const char* name;
        TNetworkMeasurement measurement;
        std::optional<TMeasValue> value;
        quint32 bits;
    } cases[] = {
        {"within every limit", analog(), valueOf(50.0), 0},
        {"under the warning limit", analog(), valueOf(5.0), warningLow},
        {"over the warning limit", analog(), valueOf(95.0), warningHigh},
        {"under both limits", analog(), valueOf(-1.0), warningLow | alarmLow},
        {"over both limits, as an integer", analog(), valueOf(101), warningHigh | alarmHigh},
        {"limits switched off", withoutLimits, valueOf(500.0), 0},
        {"an invalid value crosses no limit", analog(), valueOf(500.0, invalid), invalid},
        {"limit bits of the source pass through", withoutLimits, valueOf(50.0, alarmLow | 0x200), alarmLow},
        {"no value", analog(), std::nullopt, 0},
        {"a null value", analog(), valueOf(NURVar()), 0},
        {"out of service", outOfService, valueOf(500.0, invalid), 0},
        {"position at its normal", position(true), valueOf(true), 0},
        {"position off its normal", position(true), valueOf(false), offNormal},
        {"an integer position off its normal", position(false), valueOf(1), offNormal},
        {"no normal set", normalUnset, valueOf(false), 0},
        {"an undefined position is off no normal", position(true), valueOf(false, undefined), undefined},
    };
    // The row's name is printed on failure, and EXPECT lets the remaining rows run.
    for (const auto& c : cases)
        EXPECT_EQ(c.measurement.quality(c.value), c.bits) << c.name;
}

TEST(NetworkMeasurement, PositionOfASignal)
{
    auto outOfService = position(true);
    outOfService.inService = false;
    // The type of the value matters as well as its size: integer 1 reads as closed, real 1.0 as
    // unknown. Unusable input of every kind listed gives Unknown, never a guess at open or closed.
    const struct {
        const char* name;
        TNetworkMeasurement measurement;
        std::optional<TMeasValue> value;
        P position;
    } cases[] = {
        {"true is closed", position(true), valueOf(true), P::Closed},
        {"false is open", position(true), valueOf(false), P::Open},
        {"an integer 1 is closed", position(true), valueOf(1), P::Closed},
        {"an integer 0 is open", position(true), valueOf(0), P::Open},
        {"any other integer says nothing", position(true), valueOf(2), P::Unknown},
        {"a real says nothing", position(true), valueOf(1.0), P::Unknown},
        {"no value", position(true), std::nullopt, P::Unknown},
        {"an invalid value", position(true), valueOf(true, invalid), P::Unknown},
        {"an undefined value", position(true), valueOf(false, undefined), P::Unknown},
        {"a value entered by hand counts", position(true), valueOf(false, 0x200), P::Open},
        {"a signal out of service", outOfService, valueOf(true), P::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.measurement.position(c.value), c.position) << c.name;
}

TEST(NetworkMeasurement, AWithdrawableDeviceConductsOnlyClosedAndInPlace)
{
    // An open part decides the result even when the other is unknown, because one gap is enough to
    // interrupt the path. Closed needs both parts closed, so Closed with Unknown remains Unknown.
    const struct {
        P switchPosition;
        P trolley;
        P combined;
    } cases[] = {
        {P::Closed, P::Closed, P::Closed},   {P::Closed, P::Open, P::Open},
        {P::Open, P::Closed, P::Open},       {P::Unknown, P::Open, P::Open},
        {P::Closed, P::Unknown, P::Unknown}, {P::Unknown, P::Closed, P::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(combined(c.switchPosition, c.trolley), c.combined)
            << int(c.switchPosition) << " with trolley " << int(c.trolley);
}
