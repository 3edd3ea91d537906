/*
 * Checks manual input from the question whether it is allowed, through the entry itself, to what
 * subscribers, the archive on disk and the accident flags show afterwards. SetUp builds a small
 * site through ivan's session and gives the right to olga alone, so the same request sent through
 * either session shows the effect of the right. Entries are sent as "id;value", where the id is
 * the measurement's locId.
 */
#include "TServerFixture.h"

#include "data/ServerText.h"
#include "support/TestRecords.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

using F = NURFieldType;

/// A breaker with its state and position, a line with an analog and one out of service; olga holds the
/// right to manual input, ivan does not.
class ManualInput : public TServerFixture
{
protected:
    void SetUp() override
    {
        TServerFixture::SetUp();
        // Each row serves a case: 101 is a state, 102 a position, 202 an analog in service and 203
        // one out of service. 301 and 302 are the accident flags of the substation and of the
        // line.
        const auto reply = ivan->send(
            sqlUpdate("Measurement", recordsOf({{"KeyLink", F::Char, 32},
                                                {"locId", F::Int32},
                                                {"PowerSystemResourceKey", F::Char, 32},
                                                {"type_loc", F::Memo},
                                                {"measClass", F::Int32},
                                                {"signalKind", F::Int32},
                                                {"inService", F::Bool}},
                                               {{"state-101", 101, "breaker", "state", 1, 0, true},
                                                {"pos-102", 102, "breaker", "position", 1, 1, true},
                                                {"p-202", 202, "line", "analog", 3, 0, true},
                                                {"q-203", 203, "line", "analog", 3, 0, false},
                                                {"acc-ps", 301, "ps", "accident", 1, 0, true},
                                                {"acc-line", 302, "line", "accident", 1, 0, true}})));
        ASSERT_EQ(reply.code, ReplyOk) << fromServerText(reply.text).toStdString();
        const NURField key{"KeyLink", F::Char, 32};
        ASSERT_EQ(ivan->send(sqlUpdate("IdentifiedObject",
                                       recordsOf({key, {"ClassName", F::Memo}, {"name_", F::Memo}},
                                                 {{"breaker", "Breaker", toServerText("В-110")},
                                                  {"line", "ACLineSegment", toServerText("ВЛ 110 Северная")},
                                                  {"ps", "Substation", toServerText("ПС Северная")}})))
                      .code,
                  ReplyOk);
        // The breaker stands in the substation, so its accident flag is found through its
        // container. The line has a null container and must be served by its own flag.
        ASSERT_EQ(ivan->send(sqlUpdate("Equipment", recordsOf({key, {"EquipmentContainerKey", F::Char, 32}},
                                                              {{"breaker", "ps"}, {"line", NURVar()}})))
                      .code,
                  ReplyOk);
        ASSERT_TRUE(server->grantRight("olga", "ManualInput"));
    }
};

} // namespace

TEST_F(ManualInput, TheTestAllowsOnlyAnEnterableMeasurementToAUserWithTheRight)
{
    // A refusal is no error here: the reply code stays ReplyOk, the payload holds "1" or "0", and
    // the text gives the reason, which is empty when input is allowed.
    const struct {
        const char* what;
        TTestSession* session;
        QByteArray id;
        QByteArray allowed;
        QString reason;
    } cases[] = {
        {"a position", olga.get(), "102", "1", {}},
        {"an analog", olga.get(), "202", "1", {}},
        {"without the right", ivan.get(), "102", "0", "Нет права на ручной ввод"},
        {"a state, which is the server's", olga.get(), "101", "0", "Измерение 101 не вводится вручную"},
        {"out of service", olga.get(), "203", "0", "Измерение 203 выведено из работы"},
        {"unknown", olga.get(), "999", "0", "Нет измерения 999"},
    };
    for (const auto& c : cases) {
        const TReply reply = c.session->send(packet("MANUAL_INPUT_TEST", c.id));
        EXPECT_EQ(reply.code, ReplyOk) << c.what;
        EXPECT_EQ(reply.payload, c.allowed) << c.what;
        EXPECT_EQ(fromServerText(reply.text), c.reason) << c.what;
    }
    // An id that is not a number is malformed, whereas 999 above is a proper id that names no
    // measurement and gets a "0".
    EXPECT_EQ(olga->send(packet("MANUAL_INPUT_TEST", "1x")).code, ReplyMalformed);
}

TEST_F(ManualInput, AnEnteredValueReachesEverySubscriberFlaggedAsManual)
{
    // ivan lacks the right to enter values but may still subscribe to them, so the messages are
    // checked in a session other than the one that entered them.
    ASSERT_EQ(ivan->send(subscribe(RequestKind::SubParam, {102, 202})).code, ReplyOk);
    ASSERT_EQ(olga->send(packet("ManualInput", "102;0")).code, ReplyOk);
    ASSERT_EQ(olga->send(packet("ManualInput", "202;57.5")).code, ReplyOk);
    // The second entry is sent only after the first has its reply, so the position is expected at
    // index 0 and the analog at index 1.
    ASSERT_TRUE(ivan->waitFor([](const auto& m) { return m.size() == 2; }));
    const auto messages = ivan->messages();
    const auto position = readValue(messages[0].message);
    const auto analog = readValue(messages[1].message);
    ASSERT_TRUE(position && analog);
    EXPECT_EQ(position->id, 102);
    // The text "0" arrives as a Bool because 102 has measClass 1, while "57.5" for 202 with
    // measClass 3 arrives as a number.
    EXPECT_EQ(position->value.type(), F::Bool);
    EXPECT_FALSE(position->value.toBool());
    // The flags are masked first, so other bits may be set without failing the check.
    EXPECT_EQ(position->flags & ValueFlag::manualInput, ValueFlag::manualInput);
    EXPECT_EQ(analog->id, 202);
    EXPECT_EQ(analog->value.toDouble(), 57.5);
    EXPECT_EQ(analog->flags & ValueFlag::manualInput, ValueFlag::manualInput);
}

TEST_F(ManualInput, AnEnteredValueIsOnTheDiskWhenItsReplyComes)
{
    // There is no wait between this reply and the read below: the reply itself must mean that the
    // value is stored.
    ASSERT_EQ(olga->send(packet("ManualInput", "202;57.5")).code, ReplyOk);
    // Read beside the server, as the site opened after a crash at this moment would be.
    {
        // The connection has a name of its own, so it does not replace the default one. The block
        // ends the life of db and query before removeDatabase(), which Qt requires to find the
        // connection unused.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "beside");
        db.setDatabaseName(sitePath(CVorServer::databaseName));
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        // A COUNT query gives one row even when nothing matches, but next() is still needed to
        // stand on it before value() is read.
        ASSERT_TRUE(query.exec("SELECT COUNT(*) FROM ValueArchive WHERE id = 202 AND value = 57.5")
                    && query.next());
        EXPECT_EQ(query.value(0).toInt(), 1);
    }
    QSqlDatabase::removeDatabase("beside");
}

TEST_F(ManualInput, AValueThatTheTestForbidsOrThatDoesNotFitIsRefusedAndNeverPublished)
{
    // Subscribed to the very measurements tried below, so that a value let through by mistake
    // would show up among olga's messages.
    ASSERT_EQ(olga->send(subscribe(RequestKind::SubParam, {101, 102, 202, 203})).code, ReplyOk);
    // The cases cover a missing right, a state, a measurement out of service, 2 for a two-state
    // position, text, an infinite number, a missing value and an empty payload. Even the last two
    // are refused and not reported as malformed.
    const struct {
        TTestSession* session;
        QByteArray payload;
        int code;
    } cases[] = {
        {ivan.get(), "102;1", ReplyRefused},   {olga.get(), "101;1", ReplyRefused},
        {olga.get(), "203;5", ReplyRefused},   {olga.get(), "102;2", ReplyRefused},
        {olga.get(), "202;abc", ReplyRefused}, {olga.get(), "202;inf", ReplyRefused},
        {olga.get(), "202", ReplyRefused},     {olga.get(), "", ReplyRefused},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.session->send(packet("ManualInput", c.payload)).code, c.code) << c.payload.constData();
    // A request after them is answered after anything they would have sent.
    ASSERT_EQ(olga->send(packet("MANUAL_INPUT_TEST", "102")).code, ReplyOk);
    EXPECT_TRUE(olga->messages().empty());
}

TEST_F(ManualInput, AccidentFlagsAreThoseOfTheLinesAndSubstationsOfTheKeysEachOnce)
{
    // Sets the line's flag to 1 and leaves the substation's without a value, which must read as 0.
    ASSERT_EQ(olga->send(packet("ManualInput", "302;1")).code, ReplyOk);
    const struct {
        TTestSession* session;
        bool editable;
    } cases[] = {{olga.get(), true}, {ivan.get(), false}};
    // Both users see the same flags; for the line, "_is_edit_" is checked to follow the right of
    // the one who asks.
    for (const auto& c : cases) {
        // The breaker and its position stand in the substation; the line has a flag of its own.
        const CNUArray flags =
            replyTable(c.session->send(packet("MeasAlarm", "breaker,pos-102,line,nothing")));
        // Four keys give two rows: "breaker" and "pos-102" both lead to 301, "line" leads to 302,
        // and "nothing" adds no row.
        ASSERT_EQ(flags.size(), 2);
        const auto field = [&](int row, const char* name) {
            NURVar value;
            flags.GetVal(flags.at(row), name, value);
            return value;
        };
        EXPECT_EQ(field(0, "locId").toInt(), 301);
        EXPECT_EQ(field(0, "objClass").toString(), "Substation");
        EXPECT_EQ(field(0, "objName").toString(), "ПС Северная");
        EXPECT_EQ(field(0, "VAL").toInt(), 0);
        EXPECT_EQ(field(1, "locId").toInt(), 302);
        // The object is stored with the class ACLineSegment but is reported as "Line".
        EXPECT_EQ(field(1, "objClass").toString(), "Line");
        EXPECT_EQ(field(1, "VAL").toInt(), 1);
        EXPECT_EQ(field(1, "_is_edit_").toBool(), c.editable);
    }
    // Keys that match nothing give an empty table, not an error.
    EXPECT_EQ(replyTable(olga->send(packet("MeasAlarm", "nothing"))).size(), 0);
}
