#pragma once

#include <QString>

/// The outside network files that some tests read; they are not part of the sources, and a test that
/// needs one skips when it is absent.
inline QString multivoltageNetwork()
{
    return qEnvironmentVariable("VOR_NETWORK_DATA", "/work/shared/networks") + "/multivoltage.json";
}
