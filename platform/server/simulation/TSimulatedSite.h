#pragma once

#include "data/TResult.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

class CSiteDatabase;
class TValueStore;

/// Warning (1) and alarm (2) limits of an analog measurement: "a" is the lower bound, "b" the upper.
struct TSimLimits {
    bool on1 = false;
    bool on2 = false;
    double low1 = 0;
    double high1 = 0;
    double low2 = 0;
    double high2 = 0;
};

struct TSimAnalog {
    int id = 0;
    QByteArray equipment; ///< The key of the equipment it measures.
    QString name;
    TSimLimits limits;
    std::optional<double> current; ///< The value the archive holds now, if any.
    bool moved = false;            ///< The archive holds more than one value of it.
};

/// A position or trolley signal: true is closed, or in the service position.
struct TSimSwitch {
    int id = 0;
    QByteArray equipment;
    QString name;
    bool normal = true;
    std::optional<bool> current;
    bool moved = false;
    /// The position of a withdrawable breaker: the breaker of a feeder, which the simulation may open
    /// for a while.
    bool feeder = false;
};

/// What the simulation moves: the analog measurements and the switching signals of a site.
struct TSimulatedSite {
    std::vector<TSimAnalog> analogs;
    std::vector<TSimSwitch> switches;

    /// True when no measurement has moved yet: the archive holds at most the value each one started
    /// with.
    bool isNew() const;

    /// From the site's tables, with the values current in `values`. State measurements are the
    /// server's own and are left out.
    static TResult<TSimulatedSite> load(CSiteDatabase& db, TValueStore& values);
};
