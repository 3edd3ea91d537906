#include "server/simulation/TSimulation.h"

#include "data/Keys.h"
#include "data/ServerText.h"
#include "data/protocol/EventCodes.h"

#include <cmath>

namespace {

// The pace of the simulation. Bands are counted in half widths of an analog's warning band.
constexpr double tick = 2;             ///< s between live steps
constexpr double historyStep = 10;     ///< s between steps of the hour written at the first start
constexpr double maxCatchUp = 600;     ///< s: after a longer pause the simulation skips ahead
constexpr double meanReversion = 120;  ///< s for a value to forget where it wandered
constexpr double spread = 0.15;        ///< of a half band: how far a value wanders as a rule
constexpr double wander = 0.5;         ///< of a half band: never further from the centre unprompted
constexpr double aperture = 0.01;      ///< of a half band: a smaller change is not sent
constexpr double refresh = 30;         ///< s: a value is sent at least so often
constexpr double excursionEvery = 480; ///< s on average between values driven over a limit
constexpr double alarmShare = 0.35;    ///< of those, over the alarm limit rather than the warning one
constexpr double rise = 20, hold = 60, fall = 20; ///< s of an excursion
constexpr double overshoot = 0.1;                 ///< of a half band beyond the alarm limit
constexpr double openingEvery = 900;              ///< s on average between feeder breaker openings
constexpr double openShortest = 40, openLongest = 120;

/// Without a warning band, the alarm band narrowed so that wandering stays clear of it.
constexpr double alarmBandShare = 0.8;

double weight(double since)
{
    if (since < 0 || since >= rise + hold + fall)
        return 0;
    if (since < rise)
        return since / rise;
    if (since < rise + hold)
        return 1;
    return 1 - (since - rise - hold) / fall;
}

TEvent alarmEvent(int code, int id, const QByteArray& equipment, double time, const QString& text,
                  const QString& comment)
{
    TEvent event;
    event.keyLink = GenGuid32();
    event.code = code;
    event.dt = event.dtcp = time;
    event.obj = equipment;
    // The caption is a field of fixed length, and the server's encoding has a byte for a letter.
    event.caption = toServerText(QString("id=%1,%2").arg(id).arg(text).left(int(EventFields[5].size)));
    event.comment = toServerText(comment);
    event.kwit = EventCode::isAlarm(code);
    return event;
}

} // namespace

TSimulation::TSimulation(TSimulatedSite site, quint32 seed)
    : m_switches(std::move(site.switches)), m_random(seed)
{
    for (auto& source : site.analogs) {
        Analog analog;
        const auto& l = source.limits;
        if (l.on1 && l.high1 > l.low1) {
            analog.centre = (l.low1 + l.high1) / 2;
            analog.halfBand = (l.high1 - l.low1) / 2;
        } else if (l.on2 && l.high2 > l.low2) {
            analog.centre = (l.low2 + l.high2) / 2;
            analog.halfBand = alarmBandShare * (l.high2 - l.low2) / 2;
        } else
            continue; // without limits, nothing says what is normal for it
        analog.offset = source.current
                            ? std::clamp((*source.current - analog.centre) / analog.halfBand, -wander, wander)
                            : uniform(-wander, wander) / 2;
        analog.source = std::move(source);
        m_analogs.push_back(std::move(analog));
    }
    for (std::size_t i = 0; i < m_switches.size(); ++i) {
        if (m_switches[i].feeder)
            m_feeders.push_back(i);
        m_switchesOf[m_switches[i].equipment].push_back(i);
    }
}

TSimOutput TSimulation::advance(double now)
{
    TSimOutput out;
    if (!m_started) {
        m_started = true;
        m_time = now;
        for (std::size_t i = 0; i < m_analogs.size(); ++i) {
            m_analogs[i].value = valueOf(i, now);
            send(m_analogs[i], now, out);
        }
        return out;
    }
    m_time = std::max(m_time, now - maxCatchUp);
    while (m_time + tick <= now) {
        m_time += tick;
        step(m_time, tick, out, true);
    }
    return out;
}

std::vector<TMeasValue> TSimulation::history(double now)
{
    TSimOutput out;
    const double start = now - historyLength;
    m_started = true;
    for (std::size_t i = 0; i < m_switches.size(); ++i)
        sendSwitch(i, m_switches[i].current.value_or(m_switches[i].normal), start, out);
    for (std::size_t i = 0; i < m_analogs.size(); ++i) {
        m_analogs[i].value = valueOf(i, start);
        send(m_analogs[i], start, out);
    }
    for (int k = 1; start + k * historyStep <= now; ++k)
        step(start + k * historyStep, historyStep, out, false);
    m_time = now;
    return std::move(out.values);
}

void TSimulation::step(double time, double seconds, TSimOutput& out, bool raise)
{
    const double keep = std::exp(-seconds / meanReversion);
    std::normal_distribution<double> noise(0, spread * std::sqrt(1 - keep * keep));
    for (auto& analog : m_analogs)
        analog.offset = std::clamp(analog.offset * keep + noise(m_random), -wander, wander);

    if (m_excursion && time - m_excursion->begin >= rise + hold + fall)
        m_excursion.reset();
    if (m_opening && time >= m_opening->reclose)
        endOpening(time, out, raise);
    if (!m_excursion && chance(1 / excursionEvery, seconds))
        startExcursion(time);
    if (!m_opening && chance(1 / openingEvery, seconds))
        startOpening(time, out, raise);

    for (std::size_t i = 0; i < m_analogs.size(); ++i) {
        auto& analog = m_analogs[i];
        analog.value = valueOf(i, time);
        // An open feeder carries nothing, and that is no limit crossed.
        const Zone zone = isOpen(analog.source.equipment) ? Normal : zoneOf(analog, analog.value);
        // A value that enters another band goes out at once; the server raises its alarms.
        const bool changed = zone != analog.zone;
        analog.zone = zone;
        if (changed)
            analog.sentAt = -1;
        send(analog, time, out);
    }
}

double TSimulation::valueOf(std::size_t index, double time) const
{
    const auto& analog = m_analogs[index];
    if (isOpen(analog.source.equipment))
        return 0;
    const double normal = analog.centre + analog.offset * analog.halfBand;
    if (!m_excursion || m_excursion->analog != index)
        return normal;
    return normal + weight(time - m_excursion->begin) * (m_excursion->target - normal);
}

void TSimulation::startExcursion(double time)
{
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < m_analogs.size(); ++i)
        if (!isOpen(m_analogs[i].source.equipment))
            candidates.push_back(i);
    if (candidates.empty())
        return;
    const std::size_t index =
        candidates[std::size_t(uniform(0, double(candidates.size()))) % candidates.size()];
    const auto& analog = m_analogs[index];
    const auto& l = analog.source.limits;
    const bool toAlarm = l.on2 && (!l.on1 || uniform(0, 1) < alarmShare);
    // Currents and powers have no sense below zero: their lower limits are no place to go.
    const bool low = (toAlarm ? l.low2 : l.low1) > 0 && uniform(0, 1) < 0.5;
    const double beyond = overshoot * analog.halfBand;
    double target = 0;
    if (toAlarm)
        target = low ? l.low2 - beyond : l.high2 + beyond;
    else if (l.on2)
        target = low ? (l.low1 + l.low2) / 2 : (l.high1 + l.high2) / 2;
    else
        target = low ? l.low1 - 2 * beyond : l.high1 + 2 * beyond;
    m_excursion = Excursion{index, target, time};
}

void TSimulation::startOpening(double time, TSimOutput& out, bool raise)
{
    std::vector<std::size_t> closed;
    for (const auto index : m_feeders)
        if (m_switches[index].current.value_or(m_switches[index].normal))
            closed.push_back(index);
    if (closed.empty())
        return;
    const auto feeder = closed[std::size_t(uniform(0, double(closed.size()))) % closed.size()];
    m_opening = Opening{feeder, time + uniform(openShortest, openLongest)};
    sendSwitch(feeder, false, time, out);
    if (raise) {
        const auto& signal = m_switches[feeder];
        out.events.push_back(alarmEvent(EventCode::switchedOff, signal.id, signal.equipment, time,
                                        QString("Отключён: %1").arg(signal.name), {}));
    }
}

void TSimulation::endOpening(double time, TSimOutput& out, bool raise)
{
    const auto feeder = m_opening->feeder;
    m_opening.reset();
    sendSwitch(feeder, true, time, out);
    if (raise) {
        const auto& signal = m_switches[feeder];
        out.events.push_back(alarmEvent(EventCode::switchedOn, signal.id, signal.equipment, time,
                                        QString("Включён: %1").arg(signal.name), {}));
    }
}

void TSimulation::send(Analog& analog, double time, TSimOutput& out)
{
    if (analog.sentAt >= 0 && std::abs(analog.value - analog.sent) < aperture * analog.halfBand
        && time - analog.sentAt < refresh)
        return;
    analog.sent = analog.value;
    analog.sentAt = time;
    out.values.push_back({analog.source.id, NURVar(analog.value), 0, time, time});
}

void TSimulation::sendSwitch(std::size_t index, bool closed, double time, TSimOutput& out)
{
    m_switches[index].current = closed;
    out.values.push_back({m_switches[index].id, NURVar(closed), 0, time, time});
}

TSimulation::Zone TSimulation::zoneOf(const Analog& analog, double value) const
{
    const auto& l = analog.source.limits;
    if (l.on2 && value > l.high2)
        return AlarmHigh;
    if (l.on2 && value < l.low2)
        return AlarmLow;
    if (l.on1 && value > l.high1)
        return WarningHigh;
    if (l.on1 && value < l.low1)
        return WarningLow;
    return Normal;
}

bool TSimulation::isOpen(const QByteArray& equipment) const
{
    if (m_opening && m_switches[m_opening->feeder].equipment == equipment)
        return true;
    const auto found = m_switchesOf.constFind(equipment);
    return found != m_switchesOf.constEnd()
           && std::any_of(found->begin(), found->end(),
                          [this](std::size_t i) { return m_switches[i].current == false; });
}

void TSimulation::follow(const std::function<std::optional<bool>(int id)>& positionOf)
{
    for (auto& signal : m_switches)
        if (const auto position = positionOf(signal.id))
            signal.current = *position;
}

double TSimulation::uniform(double from, double to)
{
    return std::uniform_real_distribution<double>(from, to)(m_random);
}

bool TSimulation::chance(double perSecond, double seconds)
{
    return uniform(0, 1) < 1 - std::exp(-perSecond * seconds);
}
