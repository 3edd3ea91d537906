#include "TServerFixture.h"

#include "data/Keys.h"
#include "data/Packing.h"
#include "data/ServerText.h"

namespace {

using F = NURFieldType;

// The viewer's two probes, as it sends them on every load.
const char menuProbe[] = "f%1() { var t, r; t=_ModelTableByName(\"Calculations\"); "
                         "r=CTblRecSeek(t,1,\"GetMenuForEquipment\"); if (type(r[0])==var_Rec) "
                         "result=CRecFldGet(r[0],\"pnum\"); else result=0; }";
const char geoProbe[] = "f%1() { var t, r; t=_ModelTableByName(\"Calculations\"); "
                        "r=CTblRecSeek(t,1,\"GetGeoSapKey\"); result=(type(r[0])==var_Rec); }";

/// The viewer's look-up of an event's HTML template, line by line.
QByteArray templateScript(int code)
{
    const char* lines[] = {
        "f%1() ",
        "{",
        "  var t,r,v;",
        "  t=_ModelTableByName(\"EventCod\");",
        "  r=CTblRecSeek(t,1,%2);",
        "  if (type(r[0])!=var_Rec) exit;",
        "  v=CRecFldGet(r[0],\"KeyLink\");",
        "  t=_ModelTableByName(\"EventExt\");",
        "  r=CTblRecSeek(t,1,v);",
        "  if (type(r[0])!=var_Rec) exit;",
        "  v=CRecFldGet(r[0],\"TemplateKey\");",
        "  if (type(v)!=var_Str) exit;",
        "  t=_ModelTableByName(\"Templates\");",
        "  if (type(t)!=var_Tbl) exit;",
        "  r=CTblRecSeek(t,0,v);",
        "  if (type(r[0])!=var_Rec) exit;",
        "  result=CRecFldGet(r[0],\"html\");",
        "}",
    };
    QString script;
    for (const char* line : lines)
        script += QString::fromLatin1(line) + '\n';
    return toServerText(script.arg(QString::fromLatin1(GenGuid32())).arg(code));
}

QByteArray withKey(const char* text)
{
    return QString::fromLatin1(text).arg(QString::fromLatin1(GenGuid32())).toUtf8();
}

class Calculations : public TServerFixture
{
protected:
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
    auto menu = calculate(withKey(menuProbe));
    auto geo = calculate(withKey(geoProbe));
    ASSERT_EQ(menu.type(), CVarType::Int) << menu.toBytes().constData();
    EXPECT_EQ(menu.toInt(), 0);
    ASSERT_EQ(geo.type(), CVarType::Int) << geo.toBytes().constData();
    EXPECT_EQ(geo.toInt(), 0);

    writeProcedure("GetMenuForEquipment", 2, "GetMenuForEquipment(key, id) { result = 7; }");
    writeProcedure("GetGeoSapKey", 1, "GetGeoSapKey(key) { result = key; }");
    menu = calculate(withKey(menuProbe));
    geo = calculate(withKey(geoProbe));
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
    EXPECT_EQ(calculate("GetGeoSapKey", CVar(CVar::Array{CVar("breaker-1")})).toInt(), 5);
    EXPECT_NE(ivan->send(calcExec("NoSuchProcedure")).code, ReplyOk);
}

TEST_F(Calculations, TemplateScriptFindsTheHtmlOfAnEventCode)
{
    write("EventCod", {{"KeyLink", F::Char, 32}, {"code", F::Int32}}, {"cod-4001", 4001});
    write("EventCod", {{"KeyLink", F::Char, 32}, {"code", F::Int32}}, {"cod-4002", 4002});
    write("EventExt", {{"KeyLink", F::Char, 32}, {"EventCodKey", F::Char, 32}, {"TemplateKey", F::Char, 32}},
          {"ext-1", "cod-4001", "tpl-1"});
    write("Templates", {{"KeyLink", F::Char, 32}, {"html", F::Memo}},
          {"tpl-1", toServerText("<p>Заземление на {equipmentName}</p>")});

    const auto html = calculate(templateScript(4001));
    ASSERT_EQ(html.type(), CVarType::Str) << html.toBytes().constData();
    EXPECT_EQ(html.toBytes(), toServerText("<p>Заземление на {equipmentName}</p>"));
    // Without an extension, or without a code, the script leaves with no result.
    for (const int code : {4002, 4003}) {
        const auto none = calculate(templateScript(code));
        EXPECT_NE(none.type(), CVarType::Str) << code;
    }
}

TEST_F(Calculations, AScriptThatLoopsIsStopped)
{
    const auto reply = ivan->send(calcExec(withKey("f%1() { var i; i = 0; while (1) { i = i + 1; } }")));
    EXPECT_NE(reply.code, ReplyOk);
    EXPECT_FALSE(reply.text.isEmpty());
    EXPECT_EQ(calculate(withKey("f%1() { result = 3; }")).toInt(), 3);
}
