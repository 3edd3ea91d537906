/*
 * Exercises the simulation by itself, without a server: the tests hand it a small site, a seed and
 * made-up times, and examine the values and events that each step returns. Long runs go second by
 * second through half a day or a day, so that rare happenings such as a crossed limit or an
 * opening breaker must occur. Other tests impose a breaker position from outside, or take the
 * history and then go on with the same object. Times given to one simulation move forward
 * throughout.
 */
#include "server/simulation/TSimulation.h"
#include "data/ServerText.h"
#include "data/protocol/EventCodes.h"

#include <gtest/gtest.h>

#include <map>

namespace {

constexpr int position = 1;
constexpr int trolley = 2;
constexpr int current = 10;
constexpr int voltage = 11;
constexpr int unlimited = 12;

const QByteArray feeder = "K-FEEDER";
const QByteArray bus = "K-BUS";

/// A feeder with its current, a bus voltage with limits on both sides, and a value that no limit
/// describes.
TSimulatedSite site()
{
    // Limits are given as two switches, then low and high warning, then low and high alarm. For
    // the current both low limits are 0, so it can only go out upwards. The last analog has none,
    // and only the breaker is marked as a feeder, not its trolley.
    TSimulatedSite site;
    site.analogs = {
        {.id = current, .equipment = feeder, .name = "Ток Ф-1", .limits = {true, true, 0, 300, 0, 400}},
        {.id = voltage,
         .equipment = bus,
         .name = "Напряжение 1 СШ",
         .limits = {true, true, 9.5, 10.5, 9.0, 11.0}},
        {.id = unlimited, .equipment = bus, .name = "Частота"},
    };
    site.switches = {
        {.id = position, .equipment = feeder, .name = "Выключатель Ф-1", .feeder = true},
        {.id = trolley, .equipment = feeder, .name = "Тележка Ф-1"},
    };
    return site;
}

/// Warning or alarm, up or down, as the limits of the site above say.
int zone(int id, double value)
{
    // Repeats the numbers of site(), so a limit changed there must be changed here.
    const auto limits =
        id == current ? TSimLimits{true, true, 0, 300, 0, 400} : TSimLimits{true, true, 9.5, 10.5, 9.0, 11.0};
    // Alarm limits come first because a value beyond them is beyond the warning limits too: 410 is
    // an alarm, 350 a warning, and exactly 300 still lies inside.
    if (value > limits.high2)
        return EventCode::alarmHigh;
    if (value < limits.low2)
        return EventCode::alarmLow;
    if (value > limits.high1)
        return EventCode::warningHigh;
    if (value < limits.low1)
        return EventCode::warningLow;
    return 0;
}

// Ranks the zones, so that a move outwards can be told from a move back: inside is 0, a warning 1,
// an alarm 2.
int severity(int code)
{
    return code == 0 ? 0 : (code == EventCode::warningLow || code == EventCode::warningHigh) ? 1 : 2;
}

// A caption starting "id=1," gives "id=1" up to the comma and then 1 after the first three
// characters are cut.
int captionId(const TEvent& event)
{
    const QString caption = fromServerText(event.caption);
    EXPECT_TRUE(caption.startsWith("id=")) << caption.toStdString();
    return caption.section(',', 0, 0).mid(3).toInt();
}

/// Twelve hours of the clock, looked at each second as the server's timer looks.
struct TRun {
    std::vector<std::pair<double, TSimOutput>> steps;
};

TRun run(quint32 seed, double hours = 12)
{
    TSimulation simulation(site(), seed);
    TRun result;
    const double start = 1'800'000'000;
    // Both ends are included, so twelve hours make 43201 steps. Whole seconds of this size are
    // exact in a double, so adding 1 does not drift.
    for (double t = start; t <= start + hours * 3600; t += 1)
        result.steps.emplace_back(t, simulation.advance(t));
    return result;
}

} // namespace

TEST(Simulation, ValuesWanderInsideTheirBandsAndNowAndThenCrossALimit)
{
    for (const quint32 seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        // An id not yet seen starts at 0, inside its limits, so a first value outside them already
        // counts as a crossing.
        std::map<int, int> zones;
        std::map<int, std::set<double>> seen;
        int warnings = 0, alarms = 0;
        // The loop's reference to the steps member keeps the whole temporary run alive until the
        // loop ends.
        for (const auto& [time, out] : run(seed).steps) {
            // The server watches the limits of every value; the simulation raises no limit alarm itself.
            for (const auto& event : out.events)
                EXPECT_TRUE(event.code == EventCode::switchedOff || event.code == EventCode::switchedOn)
                    << event.code;
            for (const auto& value : out.values) {
                EXPECT_EQ(value.time, time);
                if (value.id == position || value.id == trolley)
                    continue;
                ASSERT_NE(value.id, unlimited) << "a value that no limit describes has no normal to keep";
                const double x = value.value.toDouble();
                seen[value.id].insert(x);
                // Never further out than a little over the alarm limits.
                if (value.id == current)
                    EXPECT_TRUE(x >= 0 && x <= 420) << x;
                else
                    EXPECT_TRUE(x >= 8.9 && x <= 11.1) << x;
                const int now = zone(value.id, x);
                // Only a rise is counted: 290, 350, 410, 350 makes one warning and one alarm, and
                // the way back adds nothing.
                if (severity(now) > severity(zones[value.id]))
                    (severity(now) == 1 ? warnings : alarms) += 1;
                zones[value.id] = now;
            }
        }
        EXPECT_GT(seen[current].size(), 100u) << "values move";
        EXPECT_GT(seen[voltage].size(), 100u);
        EXPECT_GT(warnings, 0);
        EXPECT_GT(alarms, 0);
    }
}

TEST(Simulation, AFeederBreakerOpensForAWhileAndClosesAgain)
{
    int openings = 0;
    // A plain time and a flag: an optional here trips a false warning of the compiler.
    bool open = false;
    double openedAt = 0;
    // The position is expected only when it changes: a second opening in a row, or a closing
    // without an opening, fails the assertions below.
    for (const auto& [time, out] : run(7, 24).steps) {
        for (const auto& value : out.values) {
            ASSERT_NE(value.id, trolley) << "only the breaker moves";
            if (value.id == position && !value.value.toBool()) {
                ASSERT_FALSE(open);
                open = true;
                openedAt = time;
                ++openings;
            } else if (value.id == position) {
                ASSERT_TRUE(open);
                // An opening lasts from 40 to 122 seconds, measured between the steps that report
                // the two changes.
                EXPECT_GE(time - openedAt, 40);
                EXPECT_LE(time - openedAt, 122);
                open = false;
            } else if (value.id == current && open) {
                EXPECT_EQ(value.value.toDouble(), 0.0) << "an open feeder carries nothing";
            }
        }
        // Events are read after the values of the same step, so open and openedAt already describe
        // it. An opening at this time must come with switchedOff; after a closing, open is false
        // and the event must be switchedOn.
        for (const auto& event : out.events) {
            if (event.code != EventCode::switchedOff && event.code != EventCode::switchedOn)
                continue;
            EXPECT_EQ(captionId(event), position);
            EXPECT_EQ(event.obj, feeder);
            EXPECT_EQ(event.code == EventCode::switchedOff, open && openedAt == time);
        }
    }
    EXPECT_GT(openings, 0);
}

TEST(Simulation, ABreakerOpenedFromOutsideCarriesNothingUntilItIsClosedAgain)
{
    TSimulation simulation(site(), 3);
    const double start = 1'800'000'000;
    // Takes the first step beforehand, so the zero below answers the imposed position and not the
    // start.
    simulation.advance(start);
    // Each call is a step of the simulation, so the times must rise from call to call. An empty
    // result means that the current was not sent in that step.
    const auto currentAt = [&](double time) -> std::optional<double> {
        std::optional<double> sent;
        for (const auto& value : simulation.advance(time).values)
            if (value.id == current)
                sent = value.value.toDouble();
        return sent;
    };
    // The function answers for the breaker alone; no value for another id says that nothing is
    // known of it.
    simulation.follow([](int id) { return id == position ? std::optional<bool>(false) : std::nullopt; });
    EXPECT_EQ(currentAt(start + 2), 0.0) << "sent at the next step";
    // Silence counts as zero here, since the zero was already sent. In the last check of the test
    // the same fallback makes silence a failure.
    for (double t = start + 3; t < start + 60; ++t)
        EXPECT_EQ(currentAt(t).value_or(0.0), 0.0);
    simulation.follow([](int id) { return id == position ? std::optional<bool>(true) : std::nullopt; });
    EXPECT_GT(currentAt(start + 60).value_or(0.0), 0.0);
}

TEST(Simulation, TheFirstStartWritesTheHourBeforeIt)
{
    const double now = 1'800'000'000;
    TSimulation simulation(site(), 5);
    const auto past = simulation.history(now);
    ASSERT_FALSE(past.empty());

    std::map<int, std::vector<TMeasValue>> byId;
    double last = 0;
    for (const auto& value : past) {
        EXPECT_GE(value.time, last) << "in the order of time";
        last = value.time;
        byId[value.id].push_back(value);
    }
    // The times were found in order, so the last one is the greatest and this bounds the whole
    // history.
    EXPECT_LE(last, now);
    for (const int id : {position, trolley, current, voltage}) {
        ASSERT_FALSE(byId[id].empty()) << id;
        EXPECT_EQ(byId[id].front().time, now - TSimulation::historyLength) << id;
    }
    EXPECT_TRUE(byId[position].front().value.toBool()) << "signals begin in their normal position";
    EXPECT_TRUE(byId[trolley].front().value.toBool());
    EXPECT_GT(byId[voltage].size(), 60u) << "archive time finds a value every minute or so";
    // Still a true test after the lookups by [] above, which create an entry for a missing id:
    // this id is not among those looked up.
    EXPECT_FALSE(byId.contains(unlimited));

    const auto next = simulation.advance(now + 10);
    ASSERT_FALSE(next.values.empty());
    for (const auto& value : next.values)
        EXPECT_GT(value.time, now) << "the live run goes on from where the history ends";
}
