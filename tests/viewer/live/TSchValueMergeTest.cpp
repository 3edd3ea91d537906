/*
 * Drives mergeValue and setControlState against a small binding built by hand, without a server or
 * a viewer. A test stores a value or none, merges a message and then reads two things: the
 * measurement itself and changedSdes, the queue of elements waiting to be redrawn. The fixture is
 * rebuilt for each test, but within a test the queue keeps its entries until take or clear empties
 * it.
 */
#include "viewer/live/TSchValueMerge.h"
#include "binding/TSchBind.h"
#include "data/protocol/Messages.h"

#include <gtest/gtest.h>

namespace {

constexpr quint32 byDtcp = 0x10;

/// A binding of two elements: the breaker's position 12 is bound to two of its items, the line's value
/// 20 to one, and the line's value has an ondata handler.
class Merge : public testing::Test
{
protected:
    Merge()
    {
        // Both elements are added before Prepare, and FindMeas is called only after it, so a new
        // element belongs above that call.
        breaker = element(11, {12, 12});
        line = element(21, {20});
        bind.Prepare();
        // Only the address matters here: it makes the handler pointer non-null. There is no
        // NUCalcNameDef behind it, so it must not be dereferenced.
        bind.FindMeas(20)->ondataHandler = reinterpret_cast<NUCalcNameDef*>(&handlerTag);
    }

    // The vectors of the bind own the objects through unique_ptr, while the lists inside the
    // element and its tech hold plain pointers. The objects stay in place when a vector grows, so
    // the returned pointer is valid as long as the bind keeps the element. For rtid 11 the tech
    // gets rtid 1011.
    TSchBindSde* element(int rtid, std::initializer_list<int> ids)
    {
        auto& sde = bind.sdes.emplace_back(std::make_unique<TSchBindSde>());
        sde->rtid = rtid;
        auto& tech = bind.techs.emplace_back(std::make_unique<TSchBindTech>());
        tech->rtid = rtid + 1000;
        tech->sde = sde.get();
        sde->techs.append(tech.get());
        for (int id : ids) {
            auto& meas = bind.meas.emplace_back(std::make_unique<TSchBindMeas>());
            meas->id = id;
            meas->tech = tech.get();
            tech->meas.append(meas.get());
        }
        return sde.get();
    }

    // Gives the measurement a real value of 5 before a merge. The kind must not be None, because a
    // measurement without a value takes any message and the times would not be compared.
    TSchBindMeas* stored(int id, double time, double dtcp)
    {
        TSchBindMeas* meas = bind.FindMeas(id);
        meas->valueKind = MeasValueKind::Double;
        meas->value.asDouble = 5;
        meas->valueTime = time;
        meas->valueDtcp = dtcp;
        return meas;
    }

    TSchBind bind{nullptr};
    TSchBindSde* breaker;
    TSchBindSde* line;
    int handlerTag = 0;
};

NUXCliParam value(int id, NURVar v, double time, quint32 flags = 0, double dtcp = 0)
{
    // The message takes the flags before the time, the helper after it, so that tests can leave
    // out flags and dtcp.
    return valueMessage({id, v, flags, time, dtcp});
}

TEST_F(Merge, TheTimeThatTheFlagsChooseOrdersValues)
{
    const struct {
        const char* name;
        double time, dtcp;
        quint32 flags;
        bool taken;
    } cases[] = {
        {"older by time", 9.5, 0, 0, false},
        {"equal time", 10.0, 0, 0, true},
        {"newer by time", 10.5, 0, 0, true},
        {"older by time, newer by dtcp", 9.0, 21.0, byDtcp, true},
        {"newer by time, older by dtcp", 11.0, 19.0, byDtcp, false},
        {"equal dtcp", 1.0, 20.0, byDtcp, true},
    };
    for (const auto& c : cases) {
        // Stored anew for each case, since a taken value leaves 7.0 and its own times behind. With
        // byDtcp set, time 9.0 against 10.0 does not count and dtcp 21.0 against 20.0 wins.
        TSchBindMeas* meas = stored(20, 10.0, 20.0);
        bind.changedSdes.clear();
        // True is also the answer for a value that is too old: it is dropped without being an
        // error.
        EXPECT_TRUE(mergeValue(bind, value(20, 7.0, c.time, c.flags, c.dtcp))) << c.name;
        EXPECT_EQ(double(meas->value.asDouble), c.taken ? 7.0 : 5.0) << c.name;
        EXPECT_EQ(bind.changedSdes.contains(line), c.taken) << c.name;
    }
}

TEST_F(Merge, EveryItemOfTheIdTakesTheValueAndItsElementIsRedrawnOnce)
{
    EXPECT_TRUE(mergeValue(bind, value(12, true, 3.0, 0x41, 4.0)));
    for (const TSchBindMeas* meas : breaker->techs.first()->meas) {
        EXPECT_EQ(meas->valueKind, MeasValueKind::Bool);
        EXPECT_TRUE(meas->value.asBool);
        EXPECT_EQ(double(meas->valueTime), 3.0);
        EXPECT_EQ(double(meas->valueDtcp), 4.0);
        EXPECT_EQ(quint32(meas->valueFlags), 0x41u);
    }
    EXPECT_EQ(bind.changedSdes.elements(), QSet<TSchBindSde*>{breaker});
}

TEST_F(Merge, AValueAfterTheRefreshTookTheElementsQueuesItsElementAgain)
{
    for (double time : {1.0, 2.0})
        ASSERT_TRUE(mergeValue(bind, value(20, time, time)));
    // take returns a vector, so one entry shows that two merged values queued the line once. It
    // also empties the queue, and the next value must be able to queue the same element again.
    EXPECT_EQ(bind.changedSdes.take(), std::vector<TSchBindSde*>{line});
    EXPECT_TRUE(bind.changedSdes.isEmpty());
    ASSERT_TRUE(mergeValue(bind, value(20, 3.0, 3.0)));
    EXPECT_EQ(bind.changedSdes.elements(), QSet<TSchBindSde*>{line});
    bind.changedSdes.clear();
    ASSERT_TRUE(mergeValue(bind, value(20, 4.0, 4.0)));
    EXPECT_EQ(bind.changedSdes.elements(), QSet<TSchBindSde*>{line});
}

TEST_F(Merge, EachKindSetsItsValueAndNoValueKeepsTheBytes)
{
    TSchBindMeas* meas = bind.FindMeas(20);
    ASSERT_TRUE(mergeValue(bind, value(20, 42, 1.0)));
    EXPECT_EQ(meas->valueKind, MeasValueKind::Int);
    EXPECT_EQ(qint32(meas->value.asInt), 42);
    ASSERT_TRUE(mergeValue(bind, value(20, 2.5, 2.0)));
    EXPECT_EQ(meas->valueKind, MeasValueKind::Double);
    EXPECT_EQ(double(meas->value.asDouble), 2.5);
    // An empty value still moves the time to 3.0 and replaces the flags. Only the kind becomes
    // None, and the 2.5 stays in place.
    ASSERT_TRUE(mergeValue(bind, value(20, NURVar(), 3.0, 0x800)));
    EXPECT_EQ(meas->valueKind, MeasValueKind::None);
    EXPECT_EQ(quint32(meas->valueFlags), 0x800u);
    EXPECT_EQ(double(meas->valueTime), 3.0);
    EXPECT_EQ(double(meas->value.asDouble), 2.5);
    // Without a value any later one is taken, whatever its time.
    ASSERT_TRUE(mergeValue(bind, value(20, 1.0, 0.5)));
    EXPECT_EQ(double(meas->value.asDouble), 1.0);
}

TEST_F(Merge, AHandlerWaitsForTheRedrawOfItsElement)
{
    ASSERT_TRUE(mergeValue(bind, value(20, 1.0, 1.0)));
    EXPECT_TRUE(bind.FindMeas(20)->dataChanged);
    ASSERT_TRUE(mergeValue(bind, value(12, true, 1.0)));
    EXPECT_FALSE(bind.FindMeas(12)->dataChanged);
    // The measurement with a handler is marked by its own dataChanged and is not put into
    // changedMeas.
    EXPECT_TRUE(bind.changedMeas.isEmpty());
}

TEST_F(Merge, AValueOfNoBoundMeasurementChangesNothing)
{
    EXPECT_TRUE(mergeValue(bind, value(13, 1.0, 1.0)));
    EXPECT_TRUE(bind.changedSdes.isEmpty());
}

TEST_F(Merge, RemoteControlStatesSkipMeasurementsWithoutRemoteControl)
{
    // The list is a copy, but it holds pointers, so the writes reach the measurements of the bind.
    // The second item is left as created, with -1 for no remote control, and must keep it although
    // it shares id 12.
    auto items = breaker->techs.first()->meas;
    items[0]->controlState = 0;
    setControlState(bind, 12, 1);
    EXPECT_EQ(items[0]->controlState, 1);
    EXPECT_EQ(items[1]->controlState, -1);
    EXPECT_EQ(bind.changedSdes.elements(), QSet<TSchBindSde*>{breaker});
}

} // namespace
