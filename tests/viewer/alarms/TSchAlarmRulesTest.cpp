/*
 * Tries the rules for acknowledging and naming alarms on a binding alone, with neither server nor
 * viewer. The fixture reads a small scheme, names its parts and feeds event messages straight into
 * the binding. The tests then compare the key and code pairs to send and the texts of the alarm
 * rows.
 */
#include "viewer/alarms/TSchAlarmRules.h"

#include "binding/BindingReader.h"
#include "data/protocol/EventCodes.h"
#include "data/protocol/Messages.h"

#include <gtest/gtest.h>

namespace {

// Measurement 123 is shown by two elements; the breaker's state is measurement 500. The breaker has no
// name of its own.
const QString scheme = QStringLiteral(R"(<Ziron_Document>
  <sdeobject rtid="10"/><techobject rtid="100" equip="breaker"/><meas id="123"/><meas id="124"/>
  <sdeobject rtid="20"/><techobject rtid="200" equip="line"/><meas id="123"/>
</Ziron_Document>)");

struct AlarmRules : testing::Test {
    // The state measurement gets its id before Prepare() runs, so that alarms of 500 can find the
    // breaker. The equipment pointers are looked up afterwards and belong to `bind`.
    AlarmRules()
    {
        readBinding(bind, scheme);
        for (const auto& tech : bind.techs)
            if (tech->rtid == 100)
                tech->stateMeas->id = 500;
        bind.Prepare();
        breaker = bind.FindTech(100);
        line = bind.FindTech(200);
        breaker->meas[0]->name = QStringLiteral("Ток");
        breaker->meas[1]->name = QStringLiteral("Мощность");
        line->name = QStringLiteral("ВЛ-1");
    }

    void raise(const QByteArray& key, int measId, double dt, int code = EventCode::alarmHigh)
    {
        TEvent event;
        event.keyLink = key;
        event.code = code;
        event.dt = dt;
        // For measurement 123 the caption is "id=123,", the part that links an event to its
        // measurement.
        event.caption = "id=" + QByteArray::number(measId) + ",";
        event.kwit = true;
        NUXCliParam message = eventMessage(event);
        bind.AlarmsAppend(&message.rec, const_cast<NURType*>(message.type.get()), nullptr);
    }

    TSchBind bind{nullptr};
    TSchBindTech* breaker = nullptr;
    TSchBindTech* line = nullptr;
};

// The breaker sees three records and the line two, yet a selection of both yields two pairs, as K1
// repeats with the same code. Acknowledging everything counts the records themselves: three.
TEST_F(AlarmRules, eachKeyAndCodeIsAcknowledgedOncePerActionButAllSendsOnePerRecord)
{
    // One event key with two times, seen through both elements of measurement 123.
    raise("K1", 123, 1000);
    raise("K1", 123, 1001);
    raise("K2", 124, 1002, EventCode::warningHigh);
    const QVector<TSchKwitPair> selected = kwitPairs(bind, {breaker, line});
    EXPECT_EQ(selected,
              (QVector<TSchKwitPair>{{"K1", EventCode::alarmHigh}, {"K2", EventCode::warningHigh}}));
    EXPECT_EQ(allKwitPairs(bind).size(), 3);
}

// No `meas` element of the scheme has id 500; the alarm reaches the breaker through its stateMeas.
TEST_F(AlarmRules, theStateMeasurementsAlarmsAreAcknowledgedWithTheirEquipment)
{
    raise("S1", 500, 1000, EventCode::switchedOff);
    EXPECT_EQ(breaker->alarmCount, 1);
    EXPECT_EQ(kwitPairs(bind, {breaker}), (QVector<TSchKwitPair>{{"S1", EventCode::switchedOff}}));
    EXPECT_TRUE(kwitPairs(bind, {line}).isEmpty()) << "no alarms, nothing sent";
}

TEST_F(AlarmRules, anObjectWithoutANameIsNamedAfterAMeasurement)
{
    raise("K1", 123, 1000);
    raise("K2", 124, 1001);
    // With alarms on both measurements, First gives the name and id of 124, while Refresh gives
    // the bare name of 123.
    EXPECT_EQ(alarmRowName(bind, *breaker, TSchAlarmRowFill::First), QStringLiteral("Мощность (124)"));
    EXPECT_EQ(alarmRowName(bind, *breaker, TSchAlarmRowFill::Refresh), QStringLiteral("Ток"));
    EXPECT_EQ(alarmRowName(bind, *line, TSchAlarmRowFill::First), QStringLiteral("ВЛ-1"));
    const QStringList texts = alarmRowTexts(bind, *line, QStringLiteral("Л-1"), TSchAlarmRowFill::First);
    EXPECT_EQ(texts.mid(0, 2), (QStringList{QStringLiteral("Л-1"), QStringLiteral("ВЛ-1")}));
    EXPECT_EQ(texts[2], bind.AlarmsTechTime(line));
    // The row id starts with the equipment's rtid, here 200.
    EXPECT_EQ(alarmRowId(*line), QStringLiteral("200,2"));
}

} // namespace
