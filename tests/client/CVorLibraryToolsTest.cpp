/*
 * Runs three library tools in the calling thread against a transport that answers from a table. A
 * test first registers a reply under the request's kind and name, then calls Perform(false), and
 * last compares the tool's result and the payload that the transport recorded. A failed call is
 * recognised by its false return and the last line in the host's log.
 */
#include "TModuleFixture.h"

#include "client/CVorToolCalcExec.h"
#include "client/CVorToolObjectHint.h"
#include "client/CVorToolRecByKeyLink.h"
#include "data/Packing.h"

namespace {

using LibraryTool = ModuleFixture;

TEST_F(LibraryTool, CalcExecSendsItsArgumentsAndReadsTheResult)
{
    transport->answer(RequestKind::CalcExec, "GetGeoSapKey", {ReplyOk, {}, CVarToBuff(CVar("geo-17"))});
    CVorToolCalcExec tool(module.get());
    EXPECT_EQ(tool.objectName(), "CalcExec");
    tool.text = "GetGeoSapKey";
    tool.args = CVar(QByteArray("0123456789abcdef0123456789abcdef"));
    ASSERT_TRUE(tool.Perform(false));
    EXPECT_EQ(tool.result.toBytes(), "geo-17");

    // Unpacking the recorded payload shows that the argument travelled in the same packed form as
    // the result.
    CVar sent;
    ASSERT_EQ(CVarFromBuff(&sent, transport->received().at(0).requests.at(0).payload), NUOk);
    EXPECT_EQ(sent.toBytes(), "0123456789abcdef0123456789abcdef");
}

TEST_F(LibraryTool, CalcExecFailsOnDamagedData)
{
    // The reply code is ReplyOk, so the failure can come only from unpacking these two bytes.
    transport->answer(RequestKind::CalcExec, "f", {ReplyOk, {}, "\xff\xff"});
    CVorToolCalcExec tool(module.get());
    tool.text = "f";
    EXPECT_FALSE(tool.Perform(false));
    EXPECT_EQ(app->logLines().last(), "2 CVorToolCalcExec::Calculate: error data");
}

TEST_F(LibraryTool, RecByKeyLinkAsksForFieldsAndKeysAndKeepsTheRecords)
{
    CNUArray rows{{"KeyLink", NURFieldType::Char, 32}, {"name_", NURFieldType::Memo}};
    rows.append({NURVar("k1"), NURVar(QStringLiteral("Ввод 1"))});
    // The key is asked for twice and answered twice; both records must stay, which is why the
    // second one is read below.
    rows.append({NURVar("k1"), NURVar(QStringLiteral("Ввод 1"))});
    transport->answer(RequestKind::Packet, "RecsByKeyLinks", {ReplyOk, {}, NUXArrayPack(rows.handle)});

    CVorToolRecByKeyLink tool(module.get());
    EXPECT_EQ(tool.objectName(), "RecByKeyLink");
    EXPECT_TRUE(tool.result.isEmpty());
    tool.keys = {"k1", "k1"};
    tool.fields = {"KeyLink,name_"};
    ASSERT_TRUE(tool.Perform(false));
    // Fields come first, then a semicolon, then the keys, with commas inside each part.
    EXPECT_EQ(transport->received().at(0).requests.at(0).payload, "KeyLink,name_;k1,k1");
    ASSERT_EQ(tool.result.size(), 2);
    EXPECT_EQ((*tool.result.at(1))["name_"].toString(), QStringLiteral("Ввод 1"));
}

TEST_F(LibraryTool, ObjectHintAsksAtItsTimeAndKeepsEmptyKeysInPlace)
{
    transport->answer(RequestKind::Packet, "ObjectHint", {ReplyOk, {}, "<hint/>"});
    CVorToolObjectHint tool(module.get());
    tool.keys = {"k1", "", "k3"};
    tool.time = 1767000000.25;
    ASSERT_TRUE(tool.Perform(false));
    EXPECT_EQ(tool.result, "<hint/>");
    // The time is written with three decimals, so .25 becomes .250, and the empty second key
    // leaves two adjacent commas that keep k3 in third place.
    EXPECT_EQ(transport->received().at(0).requests.at(0).payload, "1767000000.250;k1,,k3");

    // A good reply code with an empty payload still counts as a failure.
    transport->answer(RequestKind::Packet, "ObjectHint", {ReplyOk, {}, {}});
    CVorToolObjectHint empty(module.get());
    EXPECT_FALSE(empty.Perform(false));
    EXPECT_EQ(app->logLines().last(), "2 CVorToolObjectHint::GetHint: no data");
}

} // namespace
