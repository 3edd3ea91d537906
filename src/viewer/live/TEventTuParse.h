#pragma once

#include <QtGlobal>

struct NUXCliParam;

/// A remote-control event as the viewer reads it: its code and time, and the measurement and value
/// that its caption names in two parts, "id=<measurement>,val=<value>". A part that is missing or not
/// a number reads as 0.
struct TEventTuParse {
    explicit TEventTuParse(NUXCliParam* prm);

    NUXCliParam* prm;
    qint32 code = 0;
    qint32 measId = 0;
    double time = 0;
    qint32 value = 0;
};

/// A remote-control command that this workstation has sent and whose receipt has not come yet.
struct TSchRemoteControl {
    qint32 measId = 0;
    bool sentValue = false;
    double sentTime = 0; ///< Seconds since 1970 UTC.
};
