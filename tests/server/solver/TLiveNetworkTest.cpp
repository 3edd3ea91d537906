/*
 * Writes a small feeder into the site through ordinary row updates, publishes switch positions and
 * a line current, and checks the state flags that the server works out for each piece of
 * equipment. ivan writes and asks, while olga, subscribed to the state measurements, receives the
 * results, and stateBecomes waits until the newest of them has the expected flags. Later tests
 * change the rows themselves, such as service, limits, class or new equipment, and expect the
 * states to follow. The last one calls the graph functions, which answer from the network as last
 * solved, so it waits for a state first.
 */
#include "../TServerFixture.h"

#include "data/Packing.h"
#include "data/ServerText.h"
#include "server/solver/TStateFlags.h"

#include <QtEndian>

namespace {

using F = NURFieldType;
using namespace StateFlag;

// The feeder of the site: source cn0 -Q1- cn1 -QS1- cn2 -line- cn3 -QSG, with a state measurement for
// each equipment (1xx), a position for each switch (2xx) and a current on the line (303).
enum : int { sourceState = 100, q1State, qs1State, lineState, qsgState };
// The last digit follows the state of the same equipment: 201 goes with 101. There is no 203
// because the line has no position.
enum : int { q1Position = 201, qs1Position = 202, qsgPosition = 204, lineCurrent = 303 };

// Flags of a terminal are numbered from 0, while the rows number terminals from 1:
// terminal(presentBit, 1) belongs to the row with sequencenumber 2. The source and QSG have a
// single terminal, so their expected flags are written out without this constant.
constexpr quint32 twoTerminals = usable | terminal(presentBit, 0) | terminal(presentBit, 1);
constexpr quint32 bothDead = terminal(deenergisedBit, 0) | terminal(deenergisedBit, 1);
constexpr quint32 bothGrounded = terminal(groundedBit, 0) | terminal(groundedBit, 1);

class LiveNetwork : public TServerFixture
{
protected:
    void SetUp() override
    {
        TServerFixture::SetUp();
        // olga subscribes before the measurements exist, so that even the states of the first
        // solution reach her.
        ASSERT_EQ(olga->send(subscribe(RequestKind::SubParam,
                                       {sourceState, q1State, qs1State, lineState, qsgState}))
                      .code,
                  ReplyOk);
        writeFeeder();
    }

    /// A request that writes rows, values given in the order of `fields`.
    static TRequest rows(const QByteArray& table, std::initializer_list<NURField> fields,
                         const std::vector<std::vector<NURVar>>& values, NURFlags flags = NURFlags::New)
    {
        CNUArray records(fields);
        // A row may be shorter than the field list: the fields left over get neither a value nor a
        // mark, which is how a test changes one column and leaves the others out.
        for (const auto& row : values) {
            auto* rec = records.RecNew();
            for (std::size_t i = 0; i < row.size(); ++i) {
                NURSetVal(NURFldByNum(records.type(), int(i)), rec, row[i]);
                // The first field is the key and stays unmarked; the fields after it that were
                // given a value are marked.
                NURSetUser(NURFldByNum(records.type(), int(i)), rec, i > 0);
            }
            NURSetFlags(rec, flags);
            records.RecPost(rec);
        }
        return sqlUpdate(table, records);
    }

    static TRequest identified(const std::vector<std::vector<NURVar>>& values)
    {
        return rows("IdentifiedObject",
                    {{"KeyLink", F::Char, 32}, {"ClassName", F::Memo}, {"name_", F::Memo}}, values);
    }
    static TRequest equipment(const std::vector<std::vector<NURVar>>& values, NURFlags flags = NURFlags::New)
    {
        return rows("Equipment",
                    {{"KeyLink", F::Char, 32}, {"normalyInService", F::Bool}, {"isSource", F::Bool}}, values,
                    flags);
    }
    // The nodes named here are what connects the equipment: two terminals with the same
    // ConnectivityNodeKey meet there.
    static TRequest terminals(const std::vector<std::vector<NURVar>>& values)
    {
        return rows("Terminal",
                    {{"KeyLink", F::Char, 32},
                     {"sequencenumber", F::Int32},
                     {"ConnectivityNodeKey", F::Char, 32},
                     {"ConductingEquipmentKey", F::Char, 32}},
                    values);
    }
    // As used here, measClass is 1 for states and positions and 3 for the current, and signalKind
    // is 1 for a position, 2 for a trolley and 0 for the rest.
    static TRequest measurements(const std::vector<std::vector<NURVar>>& values)
    {
        return rows("Measurement",
                    {{"KeyLink", F::Char, 32},
                     {"locId", F::Int32},
                     {"PowerSystemResourceKey", F::Char, 32},
                     {"measClass", F::Int32},
                     {"signalKind", F::Int32},
                     {"type_loc", F::Memo}},
                    values);
    }

    // Only the second pair of limits is written, the one that raises alarms, so no warning flags
    // are to be expected in these tests.
    static TRequest limits(const std::vector<std::vector<NURVar>>& values, NURFlags flags = NURFlags::New)
    {
        return rows("Analog",
                    {{"KeyLink", F::Char, 32},
                     {"limitsOn2", F::Bool},
                     {"limit2a", F::Double},
                     {"limit2b", F::Double}},
                    values, flags);
    }

    // Sends the requests as one block and checks the reply to each. On a failure the server's own
    // text is shown.
    void send(std::vector<TRequest> block)
    {
        for (const auto& reply : ivan->send(std::move(block)))
            ASSERT_EQ(reply.code, ReplyOk) << fromServerText(reply.text).toStdString();
    }

    void writeFeeder()
    {
        // Q1 and QS1 are normally closed (1) and QSG is normally open (0); offNormal is judged
        // against these. The line current has alarm limits of 0 and 100.
        send({identified({{"src", "ExternalNetworkInjection", toServerText("Система")},
                          {"Q1", "Breaker", toServerText("В-10")},
                          {"QS1", "Disconnector", toServerText("Р-10")},
                          {"line", "ACLineSegment", toServerText("ВЛ-10")},
                          {"QSG", "GroundDisconnector", toServerText("ЗН-10")}}),
              equipment({{"src", true, true},
                         {"Q1", true, false},
                         {"QS1", true, false},
                         {"line", true, false},
                         {"QSG", true, false}}),
              terminals({{"t0", 1, "cn0", "src"},
                         {"t1", 1, "cn0", "Q1"},
                         {"t2", 2, "cn1", "Q1"},
                         {"t3", 1, "cn1", "QS1"},
                         {"t4", 2, "cn2", "QS1"},
                         {"t5", 1, "cn2", "line"},
                         {"t6", 2, "cn3", "line"},
                         {"t7", 1, "cn3", "QSG"}}),
              measurements({{"m100", sourceState, "src", 1, 0, "state"},
                            {"m101", q1State, "Q1", 1, 0, "state"},
                            {"m102", qs1State, "QS1", 1, 0, "state"},
                            {"m103", lineState, "line", 1, 0, "state"},
                            {"m104", qsgState, "QSG", 1, 0, "state"},
                            {"m201", q1Position, "Q1", 1, 1, "position"},
                            {"m202", qs1Position, "QS1", 1, 1, "position"},
                            {"m204", qsgPosition, "QSG", 1, 1, "position"},
                            {"m303", lineCurrent, "line", 3, 0, "current"}}),
              rows("Discrete", {{"KeyLink", F::Char, 32}, {"normalValue", F::Int32}, {"normalSet", F::Bool}},
                   {{"m201", 1, true}, {"m202", 1, true}, {"m204", 0, true}}),
              limits({{"m303", true, 0.0, 100.0}})});
    }

    /// Waits until the last value of the state that olga received has these flags.
    ::testing::AssertionResult stateBecomes(int id, quint32 flags)
    {
        // The search starts afresh on each call, because the condition is given the messages again
        // as more arrive. Intermediate states are allowed, since only the newest value for the id
        // is compared. A state that already has the flags passes at once, so a test that wants to
        // see a change has to expect different flags.
        std::optional<TMeasValue> last;
        const bool came = olga->waitFor([&](const auto& messages) {
            last.reset();
            for (const auto& m : messages)
                if (auto value = readValue(m.message); value && value->id == id)
                    last = value;
            return last && last->flags == flags;
        });
        if (!came)
            return ::testing::AssertionFailure() << "state " << id << " has flags 0x" << std::hex
                                                 << (last ? last->flags : 0) << ", not 0x" << flags;
        if (last->dtcp != last->time)
            return ::testing::AssertionFailure() << "state " << id << " is not ordered by its time";
        return ::testing::AssertionSuccess();
    }

    // True is closed and false is open; flags can mark the position as invalid.
    void position(int id, NURVar closed, quint32 flags = 0) { server->publish({id, closed, flags, 0, 0}); }

    // Puts each switch in its normal position, so that no state carries offNormal and a later
    // deviation stands out.
    void allClosedButTheGround()
    {
        position(q1Position, true);
        position(qs1Position, true);
        position(qsgPosition, false);
    }
};

} // namespace

TEST_F(LiveNetwork, PositionsNotYetKnownShowNothingDeadAndNothingGrounded)
{
    // No position has been published yet. The switches are undefined, the line and the source are
    // not, and unknown switches do not make anything behind them dead.
    EXPECT_TRUE(stateBecomes(lineState, twoTerminals));
    EXPECT_TRUE(stateBecomes(q1State, twoTerminals | undefined));
    EXPECT_TRUE(stateBecomes(qsgState, usable | terminal(presentBit, 0) | undefined));
    EXPECT_TRUE(stateBecomes(sourceState, usable | terminal(presentBit, 0)));
}

TEST_F(LiveNetwork, EveryPublishedPositionResolvesTheNetwork)
{
    allClosedButTheGround();
    EXPECT_TRUE(stateBecomes(q1State, twoTerminals | switchClosed));
    EXPECT_TRUE(stateBecomes(qsgState, usable | terminal(presentBit, 0)));

    // Opening Q1 cuts the feeder at cn1. The breaker's terminal 0 on cn0 is still fed by the
    // source, so only terminal 1 is dead, while the line behind it is dead at both ends.
    position(q1Position, false);
    EXPECT_TRUE(stateBecomes(lineState, twoTerminals | bothDead));
    EXPECT_TRUE(stateBecomes(q1State, twoTerminals | terminal(deenergisedBit, 1) | offNormal));

    // The ground enters at cn3 and passes through the line to cn2, so both ends of the line are
    // grounded. QSG is normally open, and closing it sets offNormal.
    position(qsgPosition, true);
    EXPECT_TRUE(stateBecomes(lineState, twoTerminals | bothDead | bothGrounded));
    EXPECT_TRUE(stateBecomes(qsgState, usable | terminal(presentBit, 0) | switchClosed
                                           | terminal(deenergisedBit, 0) | terminal(groundedBit, 0)
                                           | offNormal));

    // An invalid position of the disconnector keeps the ground on the line's side.
    position(qs1Position, true, invalid);
    // The published value says closed, but the invalid flag makes the switch undefined and
    // switchClosed is absent. The ground reaches terminal 1 on cn2 and goes no further to cn1;
    // both sides are dead because Q1 is still open.
    EXPECT_TRUE(
        stateBecomes(qs1State, twoTerminals | bothDead | terminal(groundedBit, 1) | undefined | invalid));
    EXPECT_TRUE(stateBecomes(lineState, twoTerminals | bothDead | bothGrounded));
}

TEST_F(LiveNetwork, StatesAreArchivedAndReadBack)
{
    allClosedButTheGround();
    position(q1Position, false);
    ASSERT_TRUE(stateBecomes(lineState, twoTerminals | bothDead));
    // Thirteen zero bytes with the 11 and the id filled in leave the time at 0, which asks for the
    // latest value.
    QByteArray request(13, '\0');
    request[0] = 11;
    qToLittleEndian(qint32(lineState), request.data() + 1);
    const auto reply = olga->send(TRequest{RequestKind::MeasRead, {}, request});
    ASSERT_EQ(reply.code, ReplyOk);
    ASSERT_EQ(reply.payload.size(), 42);
    EXPECT_EQ(reply.payload[13], char(1)); // a bool: whether any terminal is live
    // The flags stand at byte 22 of the answer and the value begins at byte 34; it is 0 because
    // both ends of the line are dead.
    EXPECT_EQ(qFromLittleEndian<quint32>(reply.payload.constData() + 22), twoTerminals | bothDead);
    EXPECT_EQ(reply.payload[34], char(0));

    // Opened again, the server finds every state as it left it and publishes none of them anew.
    const auto archived = [&] {
        // The range takes in the state measurements 1xx and leaves out the positions 2xx and the
        // current 303.
        return countOf(*ivan, "SELECT COUNT(*) FROM ValueArchive WHERE id >= 100 AND id < 200");
    };
    const int before = archived();
    reopen();
    EXPECT_EQ(archived(), before);
}

TEST_F(LiveNetwork, AnEquipmentRowOutOfServiceIsResolved)
{
    allClosedButTheGround();
    ASSERT_TRUE(stateBecomes(qsgState, usable | terminal(presentBit, 0)));
    const auto service = [&](bool inService) {
        // Two values for three fields: isSource is left out of the change.
        return ivan->send(equipment({{"line", inService}}, NURFlags::Changed)).code;
    };
    ASSERT_EQ(service(false), ReplyOk);
    // The line is fed at cn2 but no longer passes anything on, so cn3 is dead. That shows in the
    // single terminal of QSG and in terminal 1 of the line, whose terminal 0 stays live.
    EXPECT_TRUE(stateBecomes(qsgState, usable | terminal(presentBit, 0) | terminal(deenergisedBit, 0)));
    EXPECT_TRUE(stateBecomes(lineState, twoTerminals | terminal(deenergisedBit, 1)));
    ASSERT_EQ(service(true), ReplyOk);
    EXPECT_TRUE(stateBecomes(qsgState, usable | terminal(presentBit, 0)));
}

TEST_F(LiveNetwork, MeasurementsRollUpIntoTheirEquipmentsState)
{
    allClosedButTheGround();
    // Against the limits 0 and 100, 150 is high and -5 is low. The same 150 marked invalid raises
    // no alarm and shows only invalid, and 50 clears the state.
    server->publish({lineCurrent, 150.0, 0, 0, 0});
    EXPECT_TRUE(stateBecomes(lineState, twoTerminals | alarmHigh));
    server->publish({lineCurrent, -5.0, 0, 0, 0});
    EXPECT_TRUE(stateBecomes(lineState, twoTerminals | alarmLow));
    server->publish({lineCurrent, 150.0, invalid, 0, 0});
    EXPECT_TRUE(stateBecomes(lineState, twoTerminals | invalid));
    server->publish({lineCurrent, 50.0, 0, 0, 0});
    EXPECT_TRUE(stateBecomes(lineState, twoTerminals));
}

TEST_F(LiveNetwork, ReferenceRowsChangeTheStates)
{
    allClosedButTheGround();
    server->publish({lineCurrent, 150.0, 0, 0, 0});
    ASSERT_TRUE(stateBecomes(lineState, twoTerminals | alarmHigh));
    ASSERT_TRUE(stateBecomes(q1State, twoTerminals | switchClosed));

    // Limits and normal positions are read again alone.
    send({limits({{"m303", true, 0.0, 200.0}}, NURFlags::Changed),
          rows("Discrete", {{"KeyLink", F::Char, 32}, {"normalValue", F::Int32}}, {{"m201", 0}},
               NURFlags::Changed)});
    // No new current was published: the stored 150 is judged again and lies below the new limit of
    // 200. In the same way Q1 is still closed, but its normal value is now 0, so it turns
    // offNormal.
    EXPECT_TRUE(stateBecomes(lineState, twoTerminals));
    EXPECT_TRUE(stateBecomes(q1State, twoTerminals | switchClosed | offNormal));

    // New equipment joins the network: a second line off the first one's far end.
    ASSERT_EQ(olga->send(subscribe(RequestKind::SubParam, {lineState, 105})).code, ReplyOk);
    // The new line runs from cn3 to the new node cn4. Its state 105 was subscribed to just before,
    // so its first value is received as well.
    send({identified({{"line2", "ACLineSegment", toServerText("ВЛ-10 отпайка")}}),
          equipment({{"line2", true, false}}),
          terminals({{"t8", 1, "cn3", "line2"}, {"t9", 2, "cn4", "line2"}}),
          measurements({{"m105", 105, "line2", 1, 0, "state"}})});
    EXPECT_TRUE(stateBecomes(105, twoTerminals));
    // The new line has no switch of its own, so its going dead shows that it is really fed through
    // Q1.
    position(q1Position, false);
    EXPECT_TRUE(stateBecomes(105, twoTerminals | bothDead));
}

TEST_F(LiveNetwork, AWithdrawnBreakerFeedsNothing)
{
    constexpr int q1Trolley = 211;
    // This measurement belongs to Q1 like its position, and signalKind 2 tells the two apart.
    send({measurements({{"m211", q1Trolley, "Q1", 1, 2, "trolley"}})});
    allClosedButTheGround();
    server->publish({q1Trolley, true, 0, 0, 0});
    ASSERT_TRUE(stateBecomes(q1State, twoTerminals | switchClosed));
    server->publish({q1Trolley, false, 0, 0, 0});
    // The position still says closed, yet the withdrawn trolley takes away switchClosed and cuts
    // the feed behind the breaker. The state does not become offNormal.
    EXPECT_TRUE(stateBecomes(q1State, twoTerminals | terminal(deenergisedBit, 1)));
    EXPECT_TRUE(stateBecomes(lineState, twoTerminals | bothDead));
    // A trolley of unknown place leaves the line live but the breaker undefined.
    server->publish({q1Trolley, true, invalid, 0, 0});
    EXPECT_TRUE(stateBecomes(q1State, twoTerminals | undefined | invalid));
    EXPECT_TRUE(stateBecomes(lineState, twoTerminals));
}

TEST_F(LiveNetwork, AChangedClassRebuildsTheNetwork)
{
    allClosedButTheGround();
    position(q1Position, false);
    position(qsgPosition, true);
    // With Q1 open and QSG closed, the ground runs from cn3 through the line and QS1 to cn1, where
    // terminal 1 of the breaker lies.
    ASSERT_TRUE(stateBecomes(q1State, twoTerminals | terminal(deenergisedBit, 1) | terminal(groundedBit, 1)
                                          | offNormal));
    // A ground does not pass a transformer.
    send({rows("IdentifiedObject", {{"KeyLink", F::Char, 32}, {"ClassName", F::Memo}},
               {{"line", "PowerTransformer"}}, NURFlags::Changed)});
    // As a transformer the same equipment stops the ground at cn3. Q1 loses its grounded flag, and
    // the equipment itself keeps one at terminal 1 only. The dead flags stay, since Q1 is still
    // open.
    EXPECT_TRUE(stateBecomes(q1State, twoTerminals | terminal(deenergisedBit, 1) | offNormal));
    EXPECT_TRUE(stateBecomes(lineState, twoTerminals | bothDead | terminal(groundedBit, 1)));
}

TEST_F(LiveNetwork, GraphFunctionsAnswerOnTheSolvedNetwork)
{
    // The rows of a function's table as "key type name" texts, or why there are none.
    const auto rowsOf = [this](const QByteArray& function, CVar::Array arguments) {
        // Arguments travel as one packed array. A failed call or a result that is no table becomes
        // a text of its own, so it shows up in the comparison instead of passing for an empty
        // list.
        const auto reply = ivan->send(calcExec(function, CVarToBuff(CVar(std::move(arguments)))));
        if (reply.code != ReplyOk)
            return QStringList{QStringLiteral("failed: ") + fromServerText(reply.text)};
        CVar result;
        if (CVarFromBuff(&result, reply.payload) != NUOk || !result.table())
            return QStringList{QStringLiteral("no table")};
        const CNUArray& table = *result.table();
        // The List functions put the key in column 2 after type and name, the others in column 0
        // before them. Both come out here as key, type and name.
        const int key = function.contains("List") ? 2 : 0;
        QStringList texts;
        for (const NURData* rec : table.records())
            texts << QStringLiteral("%1 %2 %3")
                         .arg((*rec)[key].toString(), (*rec)[key == 0 ? 1 : 0].toString(),
                              (*rec)[key == 0 ? 2 : 1].toString());
        return texts;
    };
    allClosedButTheGround();
    ASSERT_TRUE(stateBecomes(lineState, twoTerminals));
    // The path starts at the equipment asked about and ends at the source, listing each switch it
    // passes.
    EXPECT_EQ(rowsOf("_GraphSourcePath", {CVar("line"), CVar(0.0)}),
              (QStringList{"line Линия ВЛ-10", "QS1 Разъединитель Р-10", "Q1 Выключатель В-10",
                           "src Внешняя сеть Система"}));
    EXPECT_EQ(rowsOf("_GraphSourceList", {CVar("line")}), QStringList{"src Внешняя сеть Система"});
    // One switch is enough to part the line from its source, and it is the nearest, QS1; Q1
    // further up is not listed.
    EXPECT_EQ(rowsOf("_GrapSwitchOffList", {CVar("line")}), QStringList{"QS1 Разъединитель Р-10"});

    // The functions read the network as it was last solved.
    position(q1Position, false);
    position(qsgPosition, true);
    // Waiting for the line's state makes sure that the new positions have been solved before the
    // functions are called.
    ASSERT_TRUE(stateBecomes(lineState, twoTerminals | bothDead | bothGrounded));
    // With Q1 open no source is reached, and the answer is an empty table rather than a failure.
    EXPECT_EQ(rowsOf("_GraphSourceEqui", {CVar("line"), CVar(0.0)}), QStringList{});
    EXPECT_EQ(rowsOf("_GraphGroundList", {CVar("QS1")}), QStringList{"QSG Заземляющий нож ЗН-10"});

    // An unknown key, by contrast, is an error with a text, which rowsOf turns into a single
    // entry.
    const QStringList unknown = rowsOf("_GraphGroundList", {CVar("nothing")});
    ASSERT_EQ(unknown.size(), 1);
    EXPECT_TRUE(unknown.front().startsWith("failed: ")) << unknown.front().toStdString();
}
