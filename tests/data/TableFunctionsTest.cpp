/*
 * Runs scripts on a TCalculator that has the table functions and a few tables in memory, and
 * checks what they return or which function stops them. Scripts reach the tables through
 * _ModelTableByName, which looks into model at each call, so a test can change model and run
 * again. run() turns the source into server text and fills in a new name before the calculator
 * gets it.
 */
#include "data/Calculator.h"
#include "data/Keys.h"
#include "data/ServerText.h"
#include "support/ViewerScripts.h"

#include <gtest/gtest.h>

#include <map>

namespace {

/// A small server model: the tables that the server's probe and template scripts read, offered by name as
/// the server offers its own.
class TableFunctionsTest : public testing::Test
{
protected:
    TableFunctionsTest()
    {
        // Keys are numbered from 0 in the order listed, so key 1 of this table is name. Tests and
        // scripts pass these numbers.
        auto calculations = table({{"KeyLink", NURFieldType::Char, 32},
                                   {"name", NURFieldType::Memo},
                                   {"pnum", NURFieldType::Int32}},
                                  {"KeyLink", "name"});
        calculations->append({"c1", "SrvReq_ObjectForms", 1});
        calculations->append({"c2", "GetMenuForEquipment", 2});
        model["Calculations"] = calculations;

        auto codes =
            table({{"KeyLink", NURFieldType::Char, 32}, {"code", NURFieldType::Int32}}, {"KeyLink", "code"});
        codes->append({"e4001", 4001});
        codes->append({"e4002", 4002});
        codes->append({"e4003", 4003});
        model["EventCod"] = codes;

        auto extensions = table({{"KeyLink", NURFieldType::Char, 32},
                                 {"EventCodKey", NURFieldType::Char, 32},
                                 {"TemplateKey", NURFieldType::Memo}},
                                {"KeyLink", "EventCodKey"});
        extensions->append({"x1", "e4001", "t1"});
        extensions->append({"x2", "e4002", NURVar::null(NURFieldType::Memo)});
        extensions->append({"x3", "e4003", "t-missing"});
        model["EventExt"] = extensions;

        auto templates =
            table({{"KeyLink", NURFieldType::Char, 32}, {"html", NURFieldType::Memo}}, {"KeyLink"});
        // Stored in the server's encoding, so the Cyrillic text comes back only if reading decodes
        // it the same way.
        templates->append({"t1", toServerText(QString::fromUtf8("<p>Установлено: {equipmentName}</p>"))});
        model["Templates"] = templates;

        addTableFunctions(calculator);
        // An unknown name gives an empty value, not an error, which lets a script test the type
        // and leave.
        calculator.addFunction("_ModelTableByName", 1, [this](std::span<const CVar> a) -> TResult<CVar> {
            const auto at = model.find(a[0].toBytes());
            return at == model.end() ? CVar() : CVar(at->second);
        });
    }

    static std::shared_ptr<CNUArray> table(std::initializer_list<NURField> fields,
                                           std::initializer_list<QByteArray> keys)
    {
        auto made = std::make_shared<CNUArray>(fields);
        for (const QByteArray& key : keys)
            made->KeyAdd(key);
        return made;
    }

    /// Runs a UTF-8 source as the server runs a script it is sent: under a name of its own.
    TResult<CVar> run(QByteArray source, std::vector<CVar> arguments = {})
    {
        // Every %1 in one source gets the same fresh GUID, while a second run of the same text
        // gets another, so the procedures do not share a name. The source is taken by value
        // because replace changes it in place.
        return calculator.runScript(toServerText(QString::fromUtf8(source.replace("%1", GenGuid32()))),
                                    arguments);
    }

    // Declared before calculator and so destroyed after it; the function registered there reads
    // this map.
    std::map<QByteArray, std::shared_ptr<CNUArray>> model;
    TCalculator calculator;
};

} // namespace

TEST_F(TableFunctionsTest, TheProbesAnswerWithInts)
{
    const TResult<CVar> menu = run(ViewerScripts::menuProbe());
    ASSERT_TRUE(menu) << menu.error().toStdString();
    EXPECT_EQ(menu->type(), CVarType::Int);
    EXPECT_EQ(menu->toInt(), 2);

    // Calculations has no row for this probe yet, and the answer is the Int 0, not an empty value.
    // Once c3 is added it is 1.
    const TResult<CVar> geo = run(ViewerScripts::geoProbe());
    ASSERT_TRUE(geo) << geo.error().toStdString();
    EXPECT_EQ(geo->type(), CVarType::Int);
    EXPECT_EQ(geo->toInt(), 0);

    model["Calculations"]->append({"c3", "GetGeoSapKey", 1});
    EXPECT_EQ(run(ViewerScripts::geoProbe())->toInt(), 1);
    model["Calculations"]->RecNew(); // unposted, so not seen
    // Finds c2 by key 1, the name, and removes it, so the probe that answered 2 now answers 0.
    NUARecDel(model["Calculations"]->find(1, "GetMenuForEquipment"));
    const TResult<CVar> missing = run(ViewerScripts::menuProbe());
    EXPECT_EQ(missing->type(), CVarType::Int);
    EXPECT_EQ(missing->toInt(), 0);
}

TEST_F(TableFunctionsTest, TheTemplateLookupFindsTheHtmlOrLeavesWithoutResult)
{
    const TResult<CVar> found = run(ViewerScripts::templateLookup(4001));
    ASSERT_TRUE(found) << found.error().toStdString();
    EXPECT_EQ(found->type(), CVarType::Str);
    EXPECT_EQ(found->toString(), QString::fromUtf8("<p>Установлено: {equipmentName}</p>"));

    const struct {
        const char* name;
        int code;
    } misses[] = {{"no event code", 4999}, {"a template key that is no text", 4002}, {"no template", 4003}};
    // Each code breaks the chain at another table: 4999 is not in EventCod, 4002 has a null
    // TemplateKey in EventExt, and the key of 4003 is not in Templates. None of this is an error;
    // the script succeeds with an empty value.
    for (const auto& miss : misses) {
        SCOPED_TRACE(miss.name);
        const TResult<CVar> result = run(ViewerScripts::templateLookup(miss.code));
        ASSERT_TRUE(result) << result.error().toStdString();
        EXPECT_EQ(result->type(), CVarType::Empty);
    }

    model.erase("Templates");
    EXPECT_EQ(run(ViewerScripts::templateLookup(4001))->type(), CVarType::Empty);
}

TEST_F(TableFunctionsTest, ProceduresBuildTablesAndReturnThem)
{
    // The script exits before setting Result if the source is no table. Otherwise it walks the
    // rows by key 0, skips those whose field 1 is below pMin, and addresses fields by name or by
    // number, 2 being big. A record is filled between CTblRecNew and CTblRecPost, since a posted
    // one refuses writes.
    const QByteArray inventory = R"(f%1(pSource, pMin) {
        var src, out, rec, i, k;
        src = _ModelTableByName(pSource);
        if (type(src) != var_Tbl) exit;
        out = CTblNew();
        CTblFldAdd(out, "KeyLink", fld_Char, 32);
        CTblFldAdd(out, "name_", fld_Memo);
        CTblFldAdd(out, "big", fld_Bool);
        k = CTblKeyAdd(out, "KeyLink");
        for (i = 0; i < CTblRecCount(src); i++) {
            var from = CTblRec(src, 0, i);
            if (CRecFldGet(from, 1) < pMin) continue;
            rec = CTblRecNew(out);
            CRecFldPut(rec, "KeyLink", CRecFldGet(from, "KeyLink"));
            CRecFldPut(rec, "name_", "код " + CRecFldGet(from, "code"));
            CRecFldPut(rec, 2, CRecFldGet(from, "code") > 4002);
            CTblRecPost(rec);
        }
        Result = [out, k, len(out), type(CTblRec(out, 0, 99))];
    })";
    // With a minimum of 4002 the row 4001 is skipped. 4002 > 4002 is false and 4003 > 4002 is
    // true, so the two rows differ in big. The items are the table, its key number 0, the length 2
    // and the type of row 99, which does not exist and reads as empty.
    const TResult<CVar> result = run(inventory, {CVar("EventCod"), CVar(4002)});
    ASSERT_TRUE(result) << result.error().toStdString();
    ASSERT_EQ(result->items().size(), 4u);
    EXPECT_EQ(result->items()[1].toInt(), 0);
    EXPECT_EQ(result->items()[2].toInt(), 2);
    EXPECT_EQ(result->items()[3].toInt(), int(CVarType::Empty));
    const CNUArray* out = result->items()[0].table();
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->size(), 2);
    EXPECT_EQ((*out->at(0))["KeyLink"].toBytes(), "e4002");
    EXPECT_EQ((*out->at(1))["name_"].toString(), QString::fromUtf8("код 4003"));
    EXPECT_FALSE((*out->at(0))["big"].toBool());
    EXPECT_TRUE((*out->at(1))["big"].toBool());

    EXPECT_EQ(run(inventory, {CVar("Nothing"), CVar(0)})->type(), CVarType::Empty);
}

TEST_F(TableFunctionsTest, WrongUseStopsTheProcedure)
{
    // The error is only the start of the message: the name of the function that must refuse.
    // Templates has a single key, so key 1 does not exist in it, and a successful seek gives a
    // list with the record as its first item.
    const struct {
        const char* name;
        const char* source;
        const char* error;
    } cases[] = {
        {"seek in what is no table", "f%1() { CTblRecSeek(_ModelTableByName(\"None\"), 0, 1); }",
         "CTblRecSeek:"},
        {"seek on a key that the table lacks",
         "f%1() { CTblRecSeek(_ModelTableByName(\"Templates\"), 1, 1); }", "CTblRecSeek:"},
        {"a field that the record lacks",
         "f%1() { var r = CTblRecSeek(_ModelTableByName(\"Templates\"), 0, \"t1\"); CRecFldGet(r[0], "
         "\"none\"); }",
         "CRecFldGet:"},
        {"a record of the model is not written",
         "f%1() { var r = CTblRecSeek(_ModelTableByName(\"Templates\"), 0, \"t1\"); CRecFldPut(r[0], "
         "\"html\", \"\"); "
         "}",
         "CRecFldPut:"},
        {"a posted record is not written",
         "f%1() { var t = CTblNew(); CTblFldAdd(t, \"a\", fld_Memo); var r = CTblRecPost(CTblRecNew(t)); "
         "CRecFldPut(r, 0, \"x\"); }",
         "CRecFldPut:"},
        {"a number for a text field",
         "f%1() { var t = CTblNew(); CTblFldAdd(t, \"a\", fld_Memo); CRecFldPut(CTblRecNew(t), 0, 5); }",
         "CRecFldPut:"},
        {"a handle made by hand",
         "f%1() { var t = _ModelTableByName(\"Templates\"); CTblRecCount({\"\\u0001\": 0}); }",
         "CTblRecCount:"},
        {"an unknown field type", "f%1() { CTblFldAdd(CTblNew(), \"a\", 77); }", "CTblFldAdd:"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const TResult<CVar> result = run(test.source);
        ASSERT_FALSE(result);
        EXPECT_TRUE(result.error().startsWith(QLatin1String(test.error))) << result.error().toStdString();
    }
    // The refused write to the model's record must not have changed it.
    EXPECT_EQ((*model["Templates"]->at(0))["html"].toString(),
              QString::fromUtf8("<p>Установлено: {equipmentName}</p>"));
}
