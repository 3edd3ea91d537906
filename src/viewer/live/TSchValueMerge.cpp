#include "viewer/live/TSchValueMerge.h"

#include "binding/TSchBind.h"
#include "data/protocol/Messages.h"

namespace {

constexpr quint32 orderByDtcp = 0x10;

/// Every live measurement of the id, in list order: the first found, then those that follow it.
template <typename F>
void forEachOfId(TSchBind& bind, qint32 id, F f)
{
    int pos = -1;
    if (!bind.FindMeas(id, &pos))
        return;
    for (auto at = bind.meas.begin() + pos; at != bind.meas.end() && (*at)->id == id; ++at)
        f(**at);
}

void markElement(TSchBind& bind, TSchBindMeas& meas)
{
    // Most values of a burst are for elements already queued in this round.
    if (meas.queuedRound == bind.changedSdes.round())
        return;
    if (meas.tech && meas.tech->sde)
        bind.changedSdes.insert(meas.tech->sde);
    meas.queuedRound = bind.changedSdes.round();
}

} // namespace

bool takesValue(const TSchBindMeas& stored, quint32 flags, double time, double dtcp)
{
    if (stored.valueKind == MeasValueKind::None)
        return true;
    return flags & orderByDtcp ? stored.valueDtcp <= dtcp : stored.valueTime <= time;
}

bool mergeValue(TSchBind& bind, const NUXCliParam& message)
{
    const std::optional<TMeasValue> value = readValue(message);
    if (!value)
        return false;
    const MessageKind kind = message.kind();
    forEachOfId(bind, value->id, [&](TSchBindMeas& meas) {
        if (!takesValue(meas, value->flags, value->time, value->dtcp))
            return;
        meas.valueTime = value->time;
        meas.valueDtcp = value->dtcp;
        meas.valueFlags = value->flags;
        // A message without a value leaves the bytes of the last one, which no one reads any more.
        switch (kind) {
        case MessageKind::BoolValue:
            meas.valueKind = MeasValueKind::Bool;
            meas.value.asBool = value->value.toBool();
            break;
        case MessageKind::IntValue:
            meas.valueKind = MeasValueKind::Int;
            meas.value.asInt = value->value.toInt();
            break;
        case MessageKind::DoubleValue:
            meas.valueKind = MeasValueKind::Double;
            meas.value.asDouble = value->value.toDouble();
            break;
        default:
            meas.valueKind = MeasValueKind::None;
            break;
        }
        // The redraw of the element hands the measurement to its handler.
        if (meas.ondataHandler)
            meas.dataChanged = true;
        markElement(bind, meas);
    });
    return true;
}

void setControlState(TSchBind& bind, qint32 id, qint32 state)
{
    forEachOfId(bind, id, [&](TSchBindMeas& meas) {
        if (meas.controlState < 0)
            return;
        meas.controlState = state;
        markElement(bind, meas);
    });
}
