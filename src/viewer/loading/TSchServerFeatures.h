#pragma once

/// What the server offers beyond the standard requests, as the binding tool finds it on every load. The
/// viewer owns it; the binding tool writes it while the viewer does not read it, and it keeps its values
/// until a later load renews them.
struct TSchServerFeatures {
    /// The argument count of the server's own equipment menu; 0 when the server has none.
    int serverMenuArgs = 0;
    /// The server can give an object's key on the map.
    bool geoSapAvailable = false;
    /// A trolley signal that reads false means the trolley is moved out for repair.
    bool trolleyTsToRepair = false;
};
