/*
 * Feeds alarm and acknowledgement messages to a small prepared scheme and checks the bookkeeping
 * that follows. One record is kept for each event, while every equipment showing the measurement
 * counts it, so the counts, the set of alarmed equipment, the elements to redraw and the records
 * have to move together. The set of changed elements grows until a test clears it, which is why
 * some tests empty it between two steps.
 */
#include "BindingReader.h"

#include "binding/SchAlarmRecords.h"
#include "data/NuxTime.h"
#include "data/protocol/EventCodes.h"
#include "data/protocol/Messages.h"

#include <gtest/gtest.h>

namespace {

// Measurement 123 is shown by two elements; the breaker also has measurement 124 and its state, 500.
const QString scheme = QStringLiteral(R"(<Ziron_Document>
  <sdeobject rtid="10"/><techobject rtid="100" equip="breaker"/><meas id="123"/><meas id="124"/>
  <sdeobject rtid="20"/><techobject rtid="200" equip="line"/><meas id="123"/>
</Ziron_Document>)");

// The scheme text gives the breaker's state no id, so the fixture sets this one.
constexpr int stateId = 500;

// The measurement travels only inside the caption, as "id=123,…". With kwit false the event needs
// no acknowledgement.
NUXCliParam alarm(const QByteArray& key, int measId, double dt, int code = EventCode::alarmHigh,
                  bool kwit = true)
{
    TEvent event;
    event.keyLink = key;
    event.code = code;
    event.dt = event.dtcp = dt;
    event.caption = "id=" + QByteArray::number(measId) + ",Выше предела";
    event.kwit = kwit;
    return eventMessage(event);
}

// The binding takes a type that is not const. The pointer belongs to the message and is valid only
// as long as the message lives.
NURType* typeOf(const NUXCliParam& message)
{
    return const_cast<NURType*>(message.type.get());
}

struct AlarmStore : testing::Test {
    // The state's id is set between reading and Prepare, so that Prepare meets it as if the file
    // had held it.
    AlarmStore()
    {
        readBinding(bind, scheme);
        for (const auto& tech : bind.techs)
            if (tech->rtid == 100)
                tech->stateMeas->id = stateId;
        bind.Prepare();
        breaker = bind.FindTech(100);
        line = bind.FindTech(200);
    }

    // The message is a copy that dies on return, so records that a test reads afterwards must be
    // the store's own.
    QVector<TSchBindTech*> append(NUXCliParam message)
    {
        QVector<TSchBindTech*> changed;
        bind.AlarmsAppend(&message.rec, typeOf(message), &changed);
        return changed;
    }
    QVector<TSchBindTech*> kwit(const QByteArray& key)
    {
        NUXCliParam message = kwitMessage(key);
        QVector<TSchBindTech*> changed;
        bind.AlarmsKwit(&message.rec, typeOf(message), &changed);
        return changed;
    }

    TSchBind bind{nullptr};
    TSchBindTech* breaker = nullptr;
    TSchBindTech* line = nullptr;
};

// The first three characters are skipped whatever they are, so "abc123," gives 123. The number
// runs to the comma or to the end; a caption that is too short, or has no number there, names no
// measurement.
TEST(AlarmCaption, namesTheMeasurementAfterItsFirstThreeCharacters)
{
    const struct {
        const char* caption;
        std::optional<int> id;
    } cases[] = {
        {"id=123,Выше предела", 123}, {"abc123,", 123},     {"id=7", 7},
        {"id=,text", std::nullopt},   {"id", std::nullopt}, {"", std::nullopt},
        {"id=x1,", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(alarmMeasId(QString::fromUtf8(c.caption)), c.id) << c.caption;
}

// Measurement 123 stands under both the breaker and the line, so two events give each of them a
// count of 2, but only two records in all.
TEST_F(AlarmStore, countsEveryBindingOfTheMeasurementAndEachAcknowledgementRemovesOneRecord)
{
    EXPECT_EQ(append(alarm("K1", 123, 1000)), (QVector<TSchBindTech*>{breaker, line}));
    append(alarm("K2", 123, 1010));
    EXPECT_EQ(breaker->alarmCount, 2);
    EXPECT_EQ(line->alarmCount, 2);
    EXPECT_EQ(bind.alarmTechs, (QSet<TSchBindTech*>{breaker, line}));
    EXPECT_EQ(bind.changedSdes.elements(), (QSet<TSchBindSde*>{breaker->sde, line->sde}));
    EXPECT_EQ(bind.alarms.size(), 2);

    // Emptied so that the check below sees only what the acknowledgement adds. Going from 2 alarms
    // to 1 redraws nothing; the elements are reported again when the last alarm goes.
    bind.changedSdes.clear();
    kwit("K1");
    EXPECT_EQ(breaker->alarmCount, 1);
    EXPECT_TRUE(bind.alarmTechs.contains(breaker)) << "one alarm is left";
    EXPECT_TRUE(bind.changedSdes.isEmpty());

    EXPECT_EQ(kwit("K2"), (QVector<TSchBindTech*>{breaker, line}));
    EXPECT_EQ(breaker->alarmCount, 0);
    EXPECT_TRUE(bind.alarmTechs.isEmpty());
    EXPECT_EQ(bind.changedSdes.elements(), (QSet<TSchBindSde*>{breaker->sde, line->sde}));
    EXPECT_TRUE(bind.alarms.isEmpty());
}

// An event is recognised by its key together with its time: K1 at 1000 counts once however often
// it comes, while K1 at 1001 is a second alarm.
TEST_F(AlarmStore, theSameEventTwiceIsOneAlarm)
{
    // As when an alarm raised during a load comes in the host's list and as a message.
    append(alarm("K1", 124, 1000));
    EXPECT_TRUE(append(alarm("K1", 124, 1000)).isEmpty());
    EXPECT_EQ(breaker->alarmCount, 1);
    // Another event of the same key is not the same event.
    append(alarm("K1", 124, 1001));
    EXPECT_EQ(breaker->alarmCount, 2);
    // One acknowledgement takes away one record even when two share the key, so the count needs
    // two to go from 2 to 0.
    kwit("K1");
    kwit("K1");
    EXPECT_EQ(breaker->alarmCount, 0);
    EXPECT_TRUE(bind.alarmTechs.isEmpty());
}

TEST_F(AlarmStore, whatIsNoAlarmOfTheSchemeChangesNothing)
{
    EXPECT_TRUE(append(alarm("K1", 124, 1000, EventCode::alarmHigh, false)).isEmpty()) << "needs no kwit";
    EXPECT_TRUE(append(alarm("K2", 999, 1000)).isEmpty()) << "not on the scheme";
    TEvent unnamed;
    unnamed.keyLink = "K3";
    unnamed.caption = "id=,";
    unnamed.kwit = true;
    EXPECT_TRUE(append(eventMessage(unnamed)).isEmpty());
    EXPECT_TRUE(bind.alarms.isEmpty());

    // A real alarm has to be present, or an empty or unknown key would have nothing to remove by
    // mistake.
    append(alarm("K4", 124, 1000));
    EXPECT_TRUE(kwit("").isEmpty());
    EXPECT_TRUE(kwit("unknown").isEmpty());
    EXPECT_EQ(breaker->alarmCount, 1);
}

TEST_F(AlarmStore, aWideAcknowledgementCarriesItsKeyInTheSecondField)
{
    append(alarm("K1", 124, 1000));
    NURType wide = NURTypMake(int(MessageKind::Kwit), {},
                              {{"a", NURFieldType::Int32},
                               {"key", NURFieldType::Char, 32},
                               {"c", NURFieldType::Int32},
                               {"d", NURFieldType::Int32},
                               {"e", NURFieldType::Int32}});
    NURData rec(&wide);
    // Fields are numbered from 0, so this fills the one called "key".
    NURSetVal(NURFldByNum(&wide, 1), &rec, NURVar("K1"));
    // The list of changed equipment is optional.
    bind.AlarmsKwit(&rec, &wide, nullptr);
    EXPECT_EQ(breaker->alarmCount, 0);
}

// The breaker has alarms at 1000.5, 1500 and, on its state, 2000.25, so the last counts. The line
// shows only measurement 123 and gets 1500. Equipment without an alarm gives an empty text.
TEST_F(AlarmStore, theNewestAlarmTimeCountsTheStateOfTheEquipmentToo)
{
    EXPECT_EQ(bind.AlarmsTechTime(breaker), QString());
    append(alarm("K1", 124, 1000.5));
    append(alarm("K2", stateId, 2000.25));
    append(alarm("K3", 123, 1500));
    EXPECT_EQ(breaker->alarmCount, 3);
    EXPECT_EQ(bind.AlarmsTechTime(breaker),
              NuxTime_to_DateTime(2000.25).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.z")));
    EXPECT_EQ(bind.AlarmsTechTime(line),
              NuxTime_to_DateTime(1500).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.z")));

    // This one arrives last but is older, so an order by arrival would put it first.
    append(alarm("K4", 124, 900));
    const QVector<NURData*> newestFirst = alarmRecordsOf(bind.alarms, 124);
    ASSERT_EQ(newestFirst.size(), 2);
    EXPECT_EQ((*newestFirst[0])[AlarmField::Dt].toDouble(), 1000.5);
    EXPECT_EQ((*newestFirst[1])[AlarmField::Dt].toDouble(), 900);
}

TEST_F(AlarmStore, clearingResetsTheCountsAndRedrawsTheirElements)
{
    append(alarm("K1", 123, 1000));
    // Without this the two elements marked by the append would hide a clearing that marks none.
    bind.changedSdes.clear();
    bind.AlarmsClear();
    EXPECT_EQ(breaker->alarmCount, 0);
    EXPECT_EQ(line->alarmCount, 0);
    EXPECT_TRUE(bind.alarmTechs.isEmpty());
    EXPECT_TRUE(bind.alarms.isEmpty());
    EXPECT_EQ(bind.changedSdes.size(), 2);
    // The same key and time as before: clearing must also forget the event, or it would be refused
    // as a duplicate.
    append(alarm("K1", 123, 1000));
    EXPECT_EQ(breaker->alarmCount, 1) << "the keys stay";
}

} // namespace
