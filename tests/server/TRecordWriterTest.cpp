/*
 * Writes records through SqlUpdate and follows them to the events that other sessions hear and to
 * the rows that are stored. The sessions subscribe in SetUp, since the tests wait for the events
 * that a write causes. Arrays are built with markArray() and addRecord(), and the row inside an
 * event is unpacked by changedRow(). The tests cover inserts and updates, failing requests that
 * must leave no trace, and failures inside a block of requests.
 */
#include "TServerFixture.h"

#include "data/Packing.h"
#include "data/ServerText.h"

namespace {

using F = NURFieldType;

// Fields are numbered here as 0 key, 1 text, 2 time. The rows in events are numbered as the stored
// table instead, where the text is 3 and the creation time 5.
CNUArray markArray()
{
    return CNUArray{{"KeyLink", F::Char, 32}, {"Text_", F::Memo}, {"TimeCreate", F::Double}};
}

/// A record as a session writes it: its values, what it asks for, and which fields it marks.
void addRecord(CNUArray& array, const std::vector<NURVar>& values, NURFlags flags,
               const std::vector<int>& marked = {})
{
    // The record is filled, marked and flagged before RecPost hands it to the array; callers pack
    // the array only after that.
    auto* rec = array.RecNew();
    for (std::size_t i = 0; i < values.size(); ++i)
        NURSetVal(NURFldByNum(array.type(), int(i)), rec, values[i]);
    for (const int field : marked)
        NURSetUser(NURFldByNum(array.type(), field), rec, true);
    NURSetFlags(rec, flags);
    ASSERT_TRUE(array.RecPost(rec));
}

// The values in rec are read through the field descriptions in type, so the two are kept together
// for as long as the row is used.
struct TChangedRow {
    NURType type;
    NURData rec;
};

// Returns null when the event's data cannot be read as a record, so callers assert the result
// before they use it.
std::unique_ptr<TChangedRow> changedRow(const TEvent& event)
{
    auto row = std::make_unique<TChangedRow>();
    if (NURRecSet(&row->rec, &row->type, event.data) != NUOk)
        return nullptr;
    return row;
}

class RecordWrites : public TServerFixture
{
protected:
    void SetUp() override
    {
        TServerFixture::SetUp();
        // Neither session asks for the codes 601 and 602 that the tests expect: listening to some
        // event is enough to hear of record changes. olga's subscription is made for subscriber 3,
        // which her messages then name.
        ASSERT_EQ(ivan->send(subscribe(RequestKind::SubEvent, {201})).code, ReplyOk);
        ASSERT_EQ(olga->send(subscribe(RequestKind::SubEvent, {5101}, 3)).code, ReplyOk);
    }
};

} // namespace

TEST_F(RecordWrites, ReachEveryListeningModuleAndLast)
{
    // A module that listens to no event hears of no change.
    ASSERT_EQ(olga->send(subscribe(RequestKind::SubEvent, {}, 4)).code, ReplyOk);

    auto marks = markArray();
    addRecord(marks, {"mark-1", toServerText("Не включать"), 1000.0}, NURFlags::New);
    ASSERT_EQ(ivan->send(sqlUpdate("Mark", marks)).code, ReplyOk);

    // The writer hears of its own change as well. olga gets one message and not two, because her
    // subscriber 4 has an empty list of events.
    for (auto* session : {ivan.get(), olga.get()}) {
        ASSERT_TRUE(session->waitFor([](const auto& m) { return m.size() == 1; }));
        const auto events = session->events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].code, 601);
        EXPECT_EQ(events[0].obj, "mark-1");
        EXPECT_EQ(events[0].caption, "tbl=Mark,");
        EXPECT_EQ(events[0].user, ivanKey);
        const auto row = changedRow(events[0]);
        ASSERT_TRUE(row);
        // Numbered as the table: the text is field 3, and an insert marks every field.
        EXPECT_EQ(NURGetTextRef(NURFldByNum(&row->type, 3), &row->rec), toServerText("Не включать"));
        EXPECT_TRUE(NURIsUser(NURFldByNum(&row->type, 3), &row->rec));
        // Field 9 was not among the three values sent, yet it is marked, as the whole row is new.
        EXPECT_TRUE(NURIsUser(NURFldByNum(&row->type, 9), &row->rec));
    }
    EXPECT_EQ(olga->messages()[0].subscriber, 3);

    // The record carries a new text and the time 5.0 but marks only field 1, the text. The time
    // must therefore stay 1000.0, both in the event and in the table.
    auto change = markArray();
    addRecord(change, {"mark-1", "Work here", 5.0}, NURFlags::Changed, {1});
    ASSERT_EQ(olga->send(sqlUpdate("Mark", change)).code, ReplyOk);
    ASSERT_TRUE(ivan->waitFor([](const auto& m) { return m.size() == 2; }));
    const auto update = ivan->events().back();
    EXPECT_EQ(update.code, 602);
    EXPECT_EQ(update.user, olgaKey);
    const auto row = changedRow(update);
    ASSERT_TRUE(row);
    EXPECT_EQ(NURGetTextRef(NURFldByNum(&row->type, 3), &row->rec), "Work here");
    EXPECT_TRUE(NURIsUser(NURFldByNum(&row->type, 3), &row->rec));
    // An unmarked field is neither written nor reported as changed.
    EXPECT_FALSE(NURIsUser(NURFldByNum(&row->type, 5), &row->rec));
    EXPECT_EQ(NURGetAsDouble(NURFldByNum(&row->type, 5), &row->rec), 1000.0);

    // Reading after reopen() checks what was stored and not just what was announced: the text of
    // the update joined with the time of the insert.
    reopen();
    const auto stored = replyTable(ivan->send(sqlRequest("SELECT * FROM Mark")));
    ASSERT_EQ(stored.size(), 1);
    NURVar text, created, destroyed;
    stored.GetVal(stored.at(0), "Text_", text);
    stored.GetVal(stored.at(0), "TimeCreate", created);
    stored.GetVal(stored.at(0), "TimeDestroy", destroyed);
    EXPECT_EQ(text.toBytes(), "Work here");
    EXPECT_EQ(created.type(), NURFieldType::Double);
    EXPECT_EQ(created.toDouble(), 1000.0);
    // A field that no write gave stays empty and is not turned into zero.
    EXPECT_TRUE(destroyed.isNull());
    EXPECT_EQ(NURFldByNum(stored.type(), 5)->name, "TimeCreate");
}

TEST_F(RecordWrites, ThatFailChangeNothingAndSayWhy)
{
    auto existing = markArray();
    addRecord(existing, {"mark-1", "first", 1.0}, NURFlags::New);
    ASSERT_EQ(ivan->send(sqlUpdate("Mark", existing)).code, ReplyOk);
    // The event of this first insert has to arrive before the failing requests are sent, so that
    // the count of one at the end can speak of them alone.
    ASSERT_TRUE(olga->waitFor([](const auto& m) { return m.size() == 1; }));

    auto unknownField = CNUArray{{"KeyLink", F::Char, 32}, {"Colour", F::Int32}};
    addRecord(unknownField, {"mark-2", 3}, NURFlags::New);
    auto badFlag = markArray();
    addRecord(badFlag, {"mark-2", "x", 1.0}, NURFlags(7));
    auto missingRow = markArray();
    addRecord(missingRow, {"mark-9", "x", 1.0}, NURFlags::Changed, {1});
    auto existingKey = markArray();
    addRecord(existingKey, {"mark-1", "again", 1.0}, NURFlags::New);
    // The field has the right name but is declared as text, so the value "yesterday" meets a
    // numeric column.
    auto textForTime = CNUArray{{"KeyLink", F::Char, 32}, {"TimeCreate", F::Memo}};
    addRecord(textForTime, {"mark-1", "yesterday"}, NURFlags::Changed, {1});
    // The first record is written before the second fails; the request as a whole changes nothing.
    auto halfGood = markArray();
    addRecord(halfGood, {"mark-3", "good", 1.0}, NURFlags::New);
    addRecord(halfGood, {"mark-9", "bad", 1.0}, NURFlags::Changed, {1});

    // The cases fail at different depths: in the table name, the field list, the flag, the
    // unpacking of a payload cut to 20 bytes, the row's presence or absence, and the value's type.
    // The last case fails only after its first record was good.
    const struct {
        const char* what;
        TRequest request;
    } cases[] = {
        {"an unknown table", sqlUpdate("Colours", existing)},
        {"an unknown field", sqlUpdate("Mark", unknownField)},
        {"a bad flag", sqlUpdate("Mark", badFlag)},
        {"a damaged payload", {RequestKind::SqlUpdate, "Mark", NUXArrayPack(existing.handle).left(20)}},
        {"an update of a missing row", sqlUpdate("Mark", missingRow)},
        {"an insert of a key that is taken", sqlUpdate("Mark", existingKey)},
        {"a text for a time", sqlUpdate("Mark", textForTime)},
        {"a server table", sqlUpdate("Events", existing)},
        {"a half good request", sqlUpdate("Mark", halfGood)},
    };
    for (const auto& c : cases) {
        const auto reply = ivan->send(c.request);
        EXPECT_NE(reply.code, ReplyOk) << c.what;
        EXPECT_FALSE(reply.text.isEmpty()) << c.what;
        // The first count catches an added or removed row, the second a changed one. Both run
        // after each case, so the message names the request that left a trace.
        EXPECT_EQ(countOf(*ivan, "SELECT count(*) FROM Mark"), 1) << c.what;
        EXPECT_EQ(countOf(*ivan, "SELECT count(*) FROM Mark WHERE Text_ = 'first' AND TimeCreate = 1"), 1)
            << c.what;
    }
    // Still the one message of the first insert: a failed request announces nothing.
    EXPECT_EQ(olga->messages().size(), 1u);
}

TEST_F(RecordWrites, ThatFailDoNotStopTheirBlock)
{
    auto good = markArray();
    addRecord(good, {"mark-1", "good", 1.0}, NURFlags::New);
    auto bad = markArray();
    addRecord(bad, {"mark-2", "bad", 1.0}, NURFlags::Changed, {1});
    // One send carries three requests and returns three replies in the same order. The failing
    // update comes first to show that the good insert after it still runs.
    const auto replies =
        ivan->send({sqlUpdate("Mark", bad), sqlUpdate("Mark", good), packet("NoSuchPacket")});
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_NE(replies[0].code, ReplyOk);
    EXPECT_EQ(replies[1].code, ReplyOk);
    EXPECT_EQ(replies[2].code, ReplyUnknown);
    EXPECT_FALSE(replies[2].text.isEmpty());
    EXPECT_EQ(countOf(*ivan, "SELECT count(*) FROM Mark WHERE KeyLink = 'mark-1'"), 1);
    ASSERT_TRUE(olga->waitFor([](const auto& m) { return m.size() == 1; }));
    // The first event olga hears is the good insert, so the failed update before it sent none.
    EXPECT_EQ(olga->events()[0].obj, "mark-1");
}
