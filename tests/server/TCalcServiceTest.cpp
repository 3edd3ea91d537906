/*
 * Tests calculations that run on the server: stored procedures called by name, and scripts sent
 * whole with the request. The fixture writes rows into the server's tables through ordinary SQL
 * updates, then calculate() packs the arguments, sends the name or script and unpacks the result.
 * The scripts from ViewerScripts are run here too, so their text is checked against the server's
 * script language.
 */
#include "TServerFixture.h"

#include "data/Keys.h"
#include "data/Packing.h"
#include "data/ServerText.h"
#include "support/ViewerScripts.h"

namespace {

using F = NURFieldType;

// The new key makes the function's name differ on each call, so two scripts of one test do not
// share a name.
QByteArray withKey(const char* text)
{
    return QString::fromLatin1(text).arg(QString::fromLatin1(GenGuid32())).toUtf8();
}

class Calculations : public TServerFixture
{
protected:
    // Values go to fields by position, so there may be fewer values than fields but not more. With
    // NURFlags::Changed the row is sent as a change to one that exists.
    void write(const QByteArray& table, std::initializer_list<NURField> fields, std::vector<NURVar> values,
               NURFlags flags = NURFlags::New)
    {
        CNUArray records(fields);
        auto* rec = records.RecNew();
        for (std::size_t i = 0; i < values.size(); ++i) {
            NURSetVal(NURFldByNum(records.type(), int(i)), rec, values[i]);
            NURSetUser(NURFldByNum(records.type(), int(i)), rec, true);
        }
        NURSetFlags(rec, flags);
        records.RecPost(rec);
        ASSERT_EQ(ivan->send(sqlUpdate(table, records)).code, ReplyOk);
    }

    void writeProcedure(const QByteArray& name, int pnum, const QByteArray& source,
                        NURFlags flags = NURFlags::New)
    {
        // The key is built from the name, so a second call with the same name and
        // NURFlags::Changed addresses the same row.
        write("Calculations",
              {{"KeyLink", F::Char, 32}, {"name", F::Memo}, {"pnum", F::Int32}, {"source", F::Memo}},
              {"calc-" + name, name, pnum, source}, flags);
    }

    /// The result of a calculation, or a text variant saying why there is none.
    CVar calculate(const QByteArray& nameOrScript, const CVar& arguments = {})
    {
        const auto reply = ivan->send(calcExec(nameOrScript, CVarToBuff(arguments)));
        if (reply.code != ReplyOk)
            return CVar("failed: " + reply.text);
        CVar result;
        if (CVarFromBuff(&result, reply.payload) != NUOk)
            return CVar("damaged");
        return result;
    }
};

} // namespace

TEST_F(Calculations, ProbesFindTheStoredProcedures)
{
    auto menu = calculate(ViewerScripts::menuProbe());
    auto geo = calculate(ViewerScripts::geoProbe());
    ASSERT_EQ(menu.type(), CVarType::Int) << menu.toBytes().constData();
    EXPECT_EQ(menu.toInt(), 0);
    ASSERT_EQ(geo.type(), CVarType::Int) << geo.toBytes().constData();
    EXPECT_EQ(geo.toInt(), 0);

    // With these rows the probes give 2 and 1, the pnum of each, where they gave 0 before.
    writeProcedure("GetMenuForEquipment", 2, "GetMenuForEquipment(key, id) { result = 7; }");
    writeProcedure("GetGeoSapKey", 1, "GetGeoSapKey(key) { result = key; }");
    menu = calculate(ViewerScripts::menuProbe());
    geo = calculate(ViewerScripts::geoProbe());
    ASSERT_EQ(menu.type(), CVarType::Int) << menu.toBytes().constData();
    EXPECT_EQ(menu.toInt(), 2);
    ASSERT_EQ(geo.type(), CVarType::Int) << geo.toBytes().constData();
    EXPECT_EQ(geo.toInt(), 1);
}

TEST_F(Calculations, StoredProceduresRunByNameAndFollowTheirRow)
{
    writeProcedure("GetGeoSapKey", 1, "GetGeoSapKey(key) { result = key; }");
    EXPECT_EQ(calculate("GetGeoSapKey", CVar("breaker-1")).toBytes(), "breaker-1");
    writeProcedure("GetGeoSapKey", 1, "GetGeoSapKey(key) { result = 5; }", NURFlags::Changed);
    // The new source must take effect at once: the same name gave "breaker-1" before. The argument
    // is an array of one here and a bare value above.
    EXPECT_EQ(calculate("GetGeoSapKey", CVar(CVar::Array{CVar("breaker-1")})).toInt(), 5);
    EXPECT_NE(ivan->send(calcExec("NoSuchProcedure")).code, ReplyOk);
}

TEST_F(Calculations, TemplateScriptFindsTheHtmlOfAnEventCode)
{
    // The rows lead from code 4001 over cod-4001 and ext-1 to tpl-1. Code 4002 has no row in
    // EventExt, and 4003 not even one in EventCod.
    write("EventCod", {{"KeyLink", F::Char, 32}, {"code", F::Int32}}, {"cod-4001", 4001});
    write("EventCod", {{"KeyLink", F::Char, 32}, {"code", F::Int32}}, {"cod-4002", 4002});
    write("EventExt", {{"KeyLink", F::Char, 32}, {"EventCodKey", F::Char, 32}, {"TemplateKey", F::Char, 32}},
          {"ext-1", "cod-4001", "tpl-1"});
    write("Templates", {{"KeyLink", F::Char, 32}, {"html", F::Memo}},
          {"tpl-1", toServerText("<p>Заземление на {equipmentName}</p>")});

    const auto html = calculate(ViewerScripts::templateLookup(4001));
    ASSERT_EQ(html.type(), CVarType::Str) << html.toBytes().constData();
    EXPECT_EQ(html.toBytes(), toServerText("<p>Заземление на {equipmentName}</p>"));
    // Without an extension, or without a code, the script leaves with no result.
    for (const int code : {4002, 4003}) {
        const auto none = calculate(ViewerScripts::templateLookup(code));
        EXPECT_NE(none.type(), CVarType::Str) << code;
    }
}

TEST_F(Calculations, AScriptThatLoopsIsStopped)
{
    const auto reply = ivan->send(calcExec(withKey("f%1() { var i; i = 0; while (1) { i = i + 1; } }")));
    EXPECT_NE(reply.code, ReplyOk);
    EXPECT_FALSE(reply.text.isEmpty());
    // The same session must still be able to calculate after the endless script was stopped.
    EXPECT_EQ(calculate(withKey("f%1() { result = 3; }")).toInt(), 3);
}
