/*
 * Sends log records for one object through server sessions and reads them back. SetUp stores the
 * object "breaker" and grants the right OperLog to olga, so ivan stands for a user without it. A
 * write is an "OperLogRecord" packet whose payload record() builds; a read is "OperLogRecords"
 * with the bare key, whose packed table texts() turns into a list.
 */
#include "TServerFixture.h"

#include "data/Packing.h"
#include "data/ServerText.h"

namespace {

using F = NURFieldType;

class OperLog : public TServerFixture
{
protected:
    void SetUp() override
    {
        TServerFixture::SetUp();
        CNUArray rows{{"KeyLink", F::Char, 32}, {"name_", F::Memo}};
        rows.append({NURVar("breaker"), NURVar(QStringLiteral("В-110"))});
        NURSetFlags(rows.at(0), NURFlags::New);
        ASSERT_EQ(ivan->send(sqlUpdate("IdentifiedObject", rows)).code, ReplyOk);
        ASSERT_TRUE(server->grantRight("olga", "OperLog"));
    }

    // The first semicolon ends the key, so the text may hold more of them: "breaker;Введён в
    // работу; проверен" keeps its second one.
    static QByteArray record(const char* key, const char* text)
    {
        return QByteArray(key) + ';' + toServerText(QString::fromUtf8(text));
    }

    // Field 2 is the text, after the time and the author. The checks are EXPECT because
    // GoogleTest's ASSERT macros cannot be used in a function that returns a value.
    QStringList texts(TTestSession& session)
    {
        CNUArray table;
        const TReply reply = session.send(packet("OperLogRecords", "breaker"));
        EXPECT_EQ(reply.code, ReplyOk);
        EXPECT_EQ(NUXArrayUnPack(table.handle, reply.payload), NUOk);
        QStringList all;
        for (const NURData* rec : table.records())
            all << (*rec)[2].toString();
        return all;
    }
};

TEST_F(OperLog, ARecordNeedsTheRightAKnownObjectAndAText)
{
    const struct {
        bool byOlga;
        QByteArray payload;
        int code;
    } cases[] = {
        {false, record("breaker", "Выведен в ремонт"), ReplyRefused},
        {true, record("nothing", "Выведен в ремонт"), ReplyNotFound},
        {true, record("breaker", "   "), ReplyMalformed},
        {true, "breaker", ReplyMalformed},
    };
    for (const auto& c : cases) {
        TTestSession& session = c.byOlga ? *olga : *ivan;
        EXPECT_EQ(session.send(packet("OperLogRecord", c.payload)).code, c.code) << c.payload.constData();
    }
    // ivan was refused the write, yet he may read: reading does not need the right.
    EXPECT_TRUE(texts(*ivan).isEmpty()) << "a refused record is not written";
}

TEST_F(OperLog, RecordsAreReadNewestFirstWithTheirAuthorAndTime)
{
    ASSERT_EQ(olga->send(packet("OperLogRecord", record("breaker", "Выведен в ремонт"))).code, ReplyOk);
    ASSERT_EQ(olga->send(packet("OperLogRecord", record("breaker", "Введён в работу; проверен"))).code,
              ReplyOk);
    EXPECT_EQ(texts(*ivan), QStringList({"Введён в работу; проверен", "Выведен в ремонт"}))
        << "every session reads them, and a semicolon belongs to the text";

    CNUArray table;
    ASSERT_EQ(NUXArrayUnPack(table.handle, ivan->send(packet("OperLogRecords", "breaker")).payload), NUOk);
    ASSERT_EQ(table.size(), 2);
    EXPECT_GT((*table.at(0))[0].toDouble(), 0.0);
    EXPECT_FALSE((*table.at(0))[1].toString().isEmpty()) << "the server names the author";
}

} // namespace
