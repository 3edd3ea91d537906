/*
 * Checks that a signal and the measurements linked to it as duplicates are listed together, and
 * that a value published for the signal is also recorded for them. The tables are filled through
 * the ordinary update request, values are published straight into the server, and rows() reads the
 * outcome back through a "Duplicates" request. Each row becomes one string in a list, so the order
 * of the rows is checked along with their content.
 */
#include "TServerFixture.h"

#include "data/Packing.h"
#include "data/ServerText.h"
#include "support/TestRecords.h"

namespace {

using F = NURFieldType;

/// A breaker position that also comes over a second channel.
class Duplicates : public TServerFixture
{
protected:
    void SetUp() override
    {
        TServerFixture::SetUp();
        const NURField key{"KeyLink", F::Char, 32};
        write("IdentifiedObject", recordsOf({key, {"name_", F::Memo}},
                                            {{"pos-102", toServerText("В-110: положение")},
                                             {"pos-103", toServerText("В-110: положение (канал 2)")}}));
        // p-202 has no row in Duplicate, which makes it the signal that stands alone.
        write("Measurement",
              recordsOf({key, {"locId", F::Int32}, {"measClass", F::Int32}, {"duplicable", F::Bool}},
                        {{"pos-102", 102, 1, true}, {"pos-103", 103, 1, false}, {"p-202", 202, 3, false}}));
        write("Duplicate",
              recordsOf(
                  {key, {"MeasurementKey", F::Char, 32}, {"DuplicateKey", F::Char, 32}, {"channel", F::Memo}},
                  {{"dup-1", "pos-102", "pos-103", toServerText("канал 2")}}));
    }

    // A failed ASSERT_EQ leaves only this function, which must therefore return void. The caller
    // goes on with its next step, in a test already marked as failed.
    void write(const QByteArray& table, const CNUArray& rows)
    {
        const auto reply = ivan->send(sqlUpdate(table, rows));
        ASSERT_EQ(reply.code, ReplyOk) << fromServerText(reply.text).toStdString();
    }

    /// Key, channel and value of each row the server gives for `key`.
    QStringList rows(const QByteArray& key)
    {
        const auto reply = ivan->send(packet("Duplicates", key));
        EXPECT_EQ(reply.code, ReplyOk) << fromServerText(reply.text).toStdString();
        CNUArray table;
        EXPECT_EQ(NUXArrayUnPack(table.handle, reply.payload), NUOk);
        QStringList all;
        // Fields are taken by position. A null value prints as "-", and an empty channel leaves
        // two spaces in a row, as in "pos-102  -".
        for (const NURData* rec : table.records())
            all << QStringLiteral("%1 %2 %3")
                       .arg((*rec)[0].toString(), (*rec)[2].toString(),
                            (*rec)[4].isNull() ? "-" : QString::number((*rec)[4].toDouble()));
        return all;
    }
};

} // namespace

TEST_F(Duplicates, ASignalIsShownWithItsDuplicatesFromTheKeyOfEither)
{
    const QStringList group{"pos-102  -", "pos-103 канал 2 -"};
    EXPECT_EQ(rows("pos-102"), group);
    EXPECT_EQ(rows("pos-103"), group) << "a duplicate's key finds its signal";
    EXPECT_EQ(rows("p-202"), QStringList{"p-202  -"}) << "a signal without duplicates stands alone";

    EXPECT_EQ(ivan->send(packet("Duplicates", "nothing")).code, ReplyNotFound);
    EXPECT_EQ(ivan->send(packet("Duplicates", " ")).code, ReplyMalformed);
}

TEST_F(Duplicates, AValueOfTheSignalIsMeasuredOverItsSecondChannelToo)
{
    // Nothing is published for 103 itself, so its 1 can only come from the signal.
    server->publish({102, true, 0, 1000, 1000});
    EXPECT_EQ(rows("pos-102"), QStringList({"pos-102  1", "pos-103 канал 2 1"}));
    server->publish({102, false, 0, 1010, 1010});
    EXPECT_EQ(rows("pos-103"), QStringList({"pos-102  0", "pos-103 канал 2 0"}));

    // A duplicate's own value goes nowhere else; a second channel added later is measured from then on.
    server->publish({103, true, 0, 1020, 1020});
    // 103 moves to 1 while 102 keeps its 0: values spread from the signal to the duplicate and not
    // back.
    EXPECT_EQ(rows("pos-102"), QStringList({"pos-102  0", "pos-103 канал 2 1"}));
    write("Measurement", recordsOf({{"KeyLink", F::Char, 32}, {"locId", F::Int32}, {"measClass", F::Int32}},
                                   {{"pos-104", 104, 1}}));
    // No reopen() follows, so the new link has to take effect in the running server.
    write("Duplicate", recordsOf({{"KeyLink", F::Char, 32},
                                  {"MeasurementKey", F::Char, 32},
                                  {"DuplicateKey", F::Char, 32},
                                  {"channel", F::Memo}},
                                 {{"dup-2", "pos-102", "pos-104", toServerText("канал 3")}}));
    server->publish({102, true, 0, 1030, 1030});
    EXPECT_EQ(rows("pos-102"), QStringList({"pos-102  1", "pos-103 канал 2 1", "pos-104 канал 3 1"}));
}
