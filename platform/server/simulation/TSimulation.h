#pragma once

#include "data/protocol/Messages.h"
#include "server/simulation/TSimulatedSite.h"

#include <QHash>

#include <functional>
#include <optional>
#include <random>
#include <vector>

/// What a stretch of simulated time gave: values for the archive and the sessions, and the alarm events
/// of its breakers.
struct TSimOutput {
    std::vector<TMeasValue> values;
    std::vector<TEvent> events;
};

/// A site that seems alive: the analog values wander about the middle of their warning band, now and
/// then one of them is driven over a limit and back, and now and then a feeder breaker is opened for a
/// minute or two. It raises the alarms of the breakers it moves; the server watches the limits of the
/// values. It owns the state of every value it moves and reads no clock: time is what the caller says
/// it is.
class TSimulation
{
public:
    TSimulation(TSimulatedSite site, quint32 seed);

    /// Everything from the last call up to `now`. The first call starts the clock and gives the value
    /// of every analog measurement.
    TSimOutput advance(double now);

    /// For a site that has no values yet: the hour before `now`, as if the simulation had run then,
    /// beginning with every signal in its normal position. Values only; the alarms of the past were
    /// never raised. The simulation goes on from `now`.
    std::vector<TMeasValue> history(double now);

    static constexpr double historyLength = 3600;

    /// The positions as the field has them now, also those a dispatcher commanded or entered: an open
    /// switch or a trolley out stops what its equipment measures. `positionOf` gives none for a signal
    /// without a value.
    void follow(const std::function<std::optional<bool>(int id)>& positionOf);

private:
    enum Zone { Normal, WarningLow, WarningHigh, AlarmLow, AlarmHigh };

    struct Analog {
        TSimAnalog source;
        double centre = 0;
        double halfBand = 0; ///< Half the width of the band that the value keeps to.
        double offset = 0;   ///< From the centre, in half bands.
        double value = 0;
        double sent = 0;
        double sentAt = -1;
        Zone zone = Normal;
    };
    struct Excursion {
        std::size_t analog = 0;
        double target = 0;
        double begin = 0;
    };
    struct Opening {
        std::size_t feeder = 0;
        double reclose = 0;
    };

    void step(double time, double seconds, TSimOutput& out, bool raise);
    double valueOf(std::size_t index, double time) const;
    void startExcursion(double time);
    void startOpening(double time, TSimOutput& out, bool raise);
    void endOpening(double time, TSimOutput& out, bool raise);
    void send(Analog& analog, double time, TSimOutput& out);
    void sendSwitch(std::size_t index, bool closed, double time, TSimOutput& out);
    Zone zoneOf(const Analog& analog, double value) const;
    bool isOpen(const QByteArray& equipment) const;
    double uniform(double from, double to);
    bool chance(double perSecond, double seconds);

    std::vector<Analog> m_analogs;
    std::vector<TSimSwitch> m_switches;
    std::vector<std::size_t> m_feeders;
    QHash<QByteArray, std::vector<std::size_t>> m_switchesOf; ///< The signals of each equipment.
    std::optional<Excursion> m_excursion;
    std::optional<Opening> m_opening;
    std::mt19937 m_random;
    double m_time = 0;
    bool m_started = false;
};
