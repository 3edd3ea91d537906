/*
 * Checks the ways a session reads stored records: free SQL, a table by name with chosen fields,
 * and rows by a list of keys. Each test first writes its rows through ivan with write(), then
 * sends a read request and unpacks the reply with replyTable(). Refused requests are checked
 * beside the good ones, by reply code.
 */
#include "TServerFixture.h"

#include "data/ServerText.h"
#include "support/TestRecords.h"

namespace {

using F = NURFieldType;

class RecordReads : public TServerFixture
{
protected:
    /// Writes rows whose values are given in the order of `fields`.
    void write(const QByteArray& table, std::initializer_list<NURField> fields,
               const std::vector<std::vector<NURVar>>& rows)
    {
        // A failed ASSERT leaves only this helper, so the calling test would go on without its
        // rows; the server's own message is printed to explain the later failures.
        const auto reply = ivan->send(sqlUpdate(table, recordsOf(fields, rows)));
        ASSERT_EQ(reply.code, ReplyOk) << fromServerText(reply.text).toStdString();
    }

    // Looks the value up by field name, so it does not depend on the order in which the reply
    // lists its fields.
    static QByteArray text(const CNUArray& table, int row, const char* field)
    {
        NURVar value;
        table.GetVal(table.at(row), field, value);
        return value.toBytes();
    }
};

} // namespace

TEST_F(RecordReads, SqlCanOnlyRead)
{
    // The password table is refused even when its name is in brackets and in lower case, both of
    // which SQLite accepts as a spelling of the same table.
    for (const char* sql : {"DELETE FROM Settings", "UPDATE Settings SET SVALUE = '1'",
                            "INSERT INTO Settings (KeyLink, SVALUE) VALUES ('x', 'y')", "DROP TABLE Settings",
                            "SELECT * FROM NoSuchTable", "SELECT * FROM Settings; DELETE FROM Settings",
                            "SELECT hash FROM [userpasswords]"}) {
        const auto reply = ivan->send(sqlRequest(sql));
        // Two statements in one request may be refused or may answer for the first alone. Either
        // way the DELETE must not run, which the read after the loop confirms.
        if (QByteArray(sql).startsWith("SELECT * FROM Settings;"))
            EXPECT_TRUE(reply.code != ReplyOk || replyTable(reply).size() == 1) << sql;
        else
            EXPECT_NE(reply.code, ReplyOk) << sql;
    }
    // The single row with its value "0" shows that none of the statements above deleted, updated
    // or inserted anything.
    const auto settings = replyTable(ivan->send(sqlRequest("SELECT * FROM Settings")));
    ASSERT_EQ(settings.size(), 1);
    EXPECT_EQ(text(settings, 0, "KeyLink"), "$TROLLEY_TS_TO_REPAIR");
    EXPECT_EQ(text(settings, 0, "SVALUE"), "0");
}

TEST_F(RecordReads, SqlRepliesAreTypedByTheSchema)
{
    write("MarkType", {{"KeyLink", F::Char, 32}, {"caption", F::Memo}, {"hide", F::Bool}},
          {{"type-1", toServerText("Заземлено"), true}, {"type-2", "Work", false}});
    // hide = 1 picks type-1 alone, so one row comes back. The count is an expression with no
    // column in the schema, and still has to arrive as Int32.
    const auto reply =
        ivan->send(sqlRequest("SELECT caption, hide, count(*) AS n FROM MarkType WHERE hide = 1"));
    ASSERT_EQ(reply.code, ReplyOk);
    const auto table = replyTable(reply);
    ASSERT_EQ(table.size(), 1);
    EXPECT_EQ(NURFldByNum(table.type(), 1)->type, F::Bool);
    EXPECT_EQ(NURFldByNum(table.type(), 2)->type, F::Int32);
    EXPECT_EQ(text(table, 0, "caption"), toServerText("Заземлено"));

    // The marks' archive query, as the viewer sends it, on times stored as numbers.
    write("Mark", {{"KeyLink", F::Char, 32}, {"TimeCreate", F::Double}, {"TimeDestroy", F::Double}},
          {{"open", 100.0, 0.0}, {"closed", 100.0, 200.0}, {"later", 300.0, NURVar::null(F::Double)}});
    // At time 250, "open" passes: created at 100 and destroyed at 0, which counts as not
    // destroyed. "closed" ended at 200, before 250, and "later" begins at 300, so both drop out.
    const auto marks = replyTable(ivan->send(sqlRequest(
        "SELECT * FROM Mark WHERE (TimeCreate<=250.000) AND ((TimeDestroy IS NULL) OR (TimeDestroy>=250.000) "
        "OR (TimeDestroy = 0))")));
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(text(marks, 0, "KeyLink"), "open");
    // SELECT * gives the table's full width, though only three fields were written.
    EXPECT_EQ(marks.fieldCount(), 11);
}

TEST_F(RecordReads, TablePacketsNameTheirFields)
{
    write("Cim_Nodes", {{"KeyLink", F::Char, 32}, {"className", F::Memo}, {"terminals", F::Int32}},
          {{"node-1", "Breaker", 2}, {"node-2", "ACLineSegment", 2}});
    // The payload is the table name followed by the wanted fields. The reply has them in the order
    // asked, so terminals is field 2, counted from 0; switch was never written and still takes its
    // place as the fourth.
    const auto nodes =
        replyTable(ivan->send(packet("TableRecords", "Cim_Nodes,KeyLink,className,terminals,switch")));
    ASSERT_EQ(nodes.size(), 2);
    ASSERT_EQ(nodes.fieldCount(), 4);
    EXPECT_EQ(NURFldByNum(nodes.type(), 2)->type, F::Int32);
    EXPECT_EQ(text(nodes, 1, "className"), "ACLineSegment");

    write("IdentifiedObject", {{"KeyLink", F::Char, 32}, {"name_", F::Memo}},
          {{"line-1", toServerText("ВЛ 110")}});
    write("Equipment", {{"KeyLink", F::Char, 32}, {"length_", F::Double}}, {{"line-1", 12.5}});
    write("Organizations", {{"KeyLink", F::Char, 32}, {"name_", F::Memo}}, {{"org-1", "Grid"}});
    // Fields stand before the semicolon and keys after it. The keys may belong to different
    // tables: line-1 has its name and its length in two tables, and org-1 is an organization.
    const auto reply =
        ivan->send(packet("RecsByKeyLinks", "KeyLink,name_,length_;line-1,missing,org-1,line-1"));
    ASSERT_EQ(reply.code, ReplyOk) << fromServerText(reply.text).toStdString();
    const auto rows = replyTable(reply);
    // Four keys give three rows: "missing" is left out without an error, and line-1 is answered
    // twice, in the order asked.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(text(rows, 0, "name_"), toServerText("ВЛ 110"));
    NURVar length;
    rows.GetVal(rows.at(0), "length_", length);
    EXPECT_EQ(length.toDouble(), 12.5);
    EXPECT_EQ(text(rows, 1, "KeyLink"), "org-1");
    EXPECT_EQ(text(rows, 1, "name_"), "Grid");
    // The same variable still holds 12.5 from the first row, so the check below also needs the
    // read to replace it with an empty value: an organization has no length.
    rows.GetVal(rows.at(1), "length_", length);
    EXPECT_TRUE(length.isNull());
    EXPECT_EQ(text(rows, 2, "KeyLink"), "line-1");

    // An unknown table, an unknown field, the password table, an unknown field in a read by keys,
    // and a read by keys with no key part are each refused.
    for (const auto& request :
         {packet("TableRecords", "NoSuchTable,KeyLink"), packet("TableRecords", "Mark,Colour"),
          packet("TableRecords", "UserPasswords"), packet("RecsByKeyLinks", "Colour;line-1"),
          packet("RecsByKeyLinks", "name_")})
        EXPECT_NE(ivan->send(request).code, ReplyOk) << request.payload.constData();
}
