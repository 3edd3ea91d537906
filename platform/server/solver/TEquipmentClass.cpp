#include "server/solver/TEquipmentClass.h"

#include <map>

TEquipmentClass TEquipmentClass::of(const QByteArray& className)
{
    constexpr TEquipmentClass switchingDevice{true, false, true};
    constexpr TEquipmentClass conductor{false, false, true};
    // A class that is not here joins its nodes for energy only, so that an unknown class can never
    // carry a ground to where there is none.
    static const std::map<QByteArray, TEquipmentClass> classes{
        {"Breaker", switchingDevice},
        {"Disconnector", switchingDevice},
        {"DisconnectingCircuitBreaker", switchingDevice},
        {"EmulatedSwitch", switchingDevice},
        {"Fuse", switchingDevice},
        {"GroundDisconnector", {true, true, true}},
        {"LoadBreakSwitch", switchingDevice},
        {"ProtectedSwitch", switchingDevice},
        {"Recloser", switchingDevice},
        {"Sectionaliser", switchingDevice},
        {"Switch", switchingDevice},
        {"ACLineSegment", conductor},
        {"BusbarSection", conductor},
        {"Connector", conductor},
        {"CurrentTransformer", conductor},
        {"Junction", conductor},
        {"WaveTrap", conductor},
    };
    const auto found = classes.find(className);
    return found != classes.end() ? found->second : TEquipmentClass{};
}
