/*
 * Runs CToolSchBinding on a small scheme file against a test site and checks what it fills in: the
 * model, the features and the log. The tool asks the server one request after another, and the
 * Request values number them from 1, so a value is also the count of requests sent once that step
 * is reached. The later tests use this to break or hold a chosen request and to prove that nothing
 * follows it. A new request in the tool has to be entered at its place in the enum.
 */
#include "TLoadingSite.h"

#include "client/TToolArchView.h"
#include "data/ServerText.h"
#include "viewer/loading/CToolSchBinding.h"

#include <QFile>
#include <QTest>

namespace {

using Binding = LoadingSite;
using Fault = CFaultyTransport::Fault;

// The requests of a load in the order the binding tool sends them.
enum Request { EquiState = 1, FormMeas, ArchView, ObjNames, MenuProbe, GeoProbe, Trolley, CimNodes };

TEST_F(Binding, BindsTheSchemeToTheServersObjects)
{
    ASSERT_EQ(bindScheme(), CVorToolObject::Done);
    EXPECT_TRUE(module.logLines().isEmpty()) << module.logLines().join('\n').toStdString();
    // CimNodes is 8, the last request, so this says that all eight were sent.
    EXPECT_EQ(sent(), CimNodes);

    const TSchBindTech* breaker = bind.FindTech(1011);
    const TSchBindTech* line = bind.FindTech(1012);
    ASSERT_TRUE(breaker && line);
    EXPECT_EQ(breaker->stateMeas->id, 101);
    EXPECT_EQ(line->stateMeas->id, 201);
    EXPECT_EQ(breaker->className, "Breaker");
    EXPECT_EQ(line->className, "ACLineSegment");
    EXPECT_TRUE(breaker->normalPosEditable);
    EXPECT_FALSE(line->normalPosEditable);
    EXPECT_EQ(breaker->name, "В-110");
    EXPECT_EQ(line->name, "ВЛ 110 Северная");
    EXPECT_EQ(breaker->cimTerminals, 2) << "the low byte of the class's terminals";
    EXPECT_EQ(line->cimTerminals, 0);
    EXPECT_EQ(bind.cimNodes.size(), 2);

    const TSchBindMeas* position = bind.FindMeas(102);
    ASSERT_TRUE(position);
    EXPECT_EQ(position->keyLink, "pos-102");
    EXPECT_EQ(position->name, "Положение В-110");
    EXPECT_TRUE(position->inService);
    EXPECT_TRUE(position->telemechanics);
    EXPECT_TRUE(position->controllable);
    EXPECT_EQ(position->measClass, 1);
    EXPECT_EQ(position->signalKind, 1);
    EXPECT_EQ(position->normalValue, 1);
    EXPECT_TRUE(position->normalSet);
    EXPECT_EQ(position->textGroup, toServerText("Положение"));

    // The key p-202 is used by measurement 202 and by an aligned one that is kept in a list of its
    // own. Both must get the same properties from the server.
    ASSERT_EQ(bind.measAligned.size(), 1u);
    for (const TSchBindMeas* analog : {bind.FindMeas(202), bind.measAligned[0].get()}) {
        ASSERT_TRUE(analog);
        EXPECT_EQ(analog->keyLink, "p-202");
        EXPECT_EQ(analog->name, "P ВЛ 110") << "one key asked once, named everywhere";
        EXPECT_EQ(analog->measClass, 3);
        EXPECT_TRUE(analog->limitsOn1);
        EXPECT_EQ(analog->limit1a, 10.0);
        EXPECT_EQ(analog->limit2b, 95.0);
    }
    EXPECT_TRUE(bind.archView);
    EXPECT_EQ(features.serverMenuArgs, 0) << "the site has no menu of its own";
    EXPECT_FALSE(features.geoSapAvailable);
    EXPECT_FALSE(features.trolleyTsToRepair);
}

TEST_F(Binding, NamesAnObjectWhoseKeyIsNotAscii)
{
    using F = NURFieldType;
    const NURField key{"KeyLink", F::Char, 32};
    // The tables hold the key as toServerText gives it, while the scheme below holds it as a plain
    // literal. The row is found only if the tool brings both to the same form.
    const QByteArray cyrillic = toServerText("линия-2");
    write("IdentifiedObject", {key, {"ClassName", F::Memo}, {"name_", F::Memo}},
          {{cyrillic, "ACLineSegment", toServerText("ВЛ 110 Южная")}});
    write("Measurement",
          {key, {"locId", F::Int32}, {"PowerSystemResourceKey", F::Char, 32}, {"type_loc", F::Memo}},
          {{"state-301", 301, cyrillic, "state"}});
    writeScheme(
        QByteArray(testScheme).replace(R"(rtid="1012" equip="line")", R"(rtid="1012" equip="линия-2")"));
    ASSERT_EQ(bindScheme(), CVorToolObject::Done) << module.logLines().join('\n').toStdString();
    // The key leads to two rows: Measurement gives locId 301 as the state measurement, and
    // IdentifiedObject gives the name.
    const TSchBindTech* line = bind.FindTech(1012);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->stateMeas->id, 301);
    EXPECT_EQ(line->name, "ВЛ 110 Южная");
}

TEST_F(Binding, TakesTheServersOptionalCalculationsAndSetting)
{
    using F = NURFieldType;
    const NURField key{"KeyLink", F::Char, 32};
    // The pnum of GetMenuForEquipment becomes serverMenuArgs, here 2. For GetGeoSapKey it is
    // enough that the calculation exists.
    write("Calculations", {key, {"name", F::Memo}, {"pnum", F::Int32}, {"source", F::Memo}},
          {{"menu", "GetMenuForEquipment", 2, "GetMenuForEquipment(a, b) { result = 0; }"},
           {"geo", "GetGeoSapKey", 1, "GetGeoSapKey(a) { result = a; }"}});
    write("Settings", {key, {"SVALUE", F::Memo}}, {{"$TROLLEY_TS_TO_REPAIR", "TRUE"}}, NURFlags::Changed);

    ASSERT_EQ(bindScheme(), CVorToolObject::Done) << module.logLines().join('\n').toStdString();
    EXPECT_EQ(features.serverMenuArgs, 2);
    EXPECT_TRUE(features.geoSapAvailable);
    EXPECT_TRUE(features.trolleyTsToRepair);
}

TEST_F(Binding, AMenuOfNoArgumentCountIsNoMenu)
{
    using F = NURFieldType;
    // The table has no pnum column. A missing calculation only leaves serverMenuArgs at 0, but one
    // that is found without its argument count fails the whole load.
    write("Calculations", {{"KeyLink", F::Char, 32}, {"name", F::Memo}, {"source", F::Memo}},
          {{"menu", "GetMenuForEquipment", "GetMenuForEquipment() { result = 0; }"}});
    EXPECT_EQ(bindScheme(), CVorToolObject::Failed);
    EXPECT_EQ(module.logLines(), QStringList("2 CToolSchBinding::TestGetMenuForEquipment: error data"));
}

TEST_F(Binding, KeepsWhatTheSchemeSaysAndWhatABrokenFileHeld)
{
    // The file breaks off inside the line: the breaker is bound, and its measurement keeps its own key.
    writeScheme(testScheme.left(testScheme.indexOf("<line"))
                    .replace(R"(prop="положение")", R"(prop="положение" keyLink="own-key")"));
    // A file that breaks off is not an error for this tool: what was read before the break is
    // bound. The server would give pos-102 as the key, but a key from the scheme wins, while
    // inService still comes from the server.
    ASSERT_EQ(bindScheme(), CVorToolObject::Done) << module.logLines().join('\n').toStdString();
    EXPECT_EQ(bind.techs.size(), 1u);
    EXPECT_EQ(bind.FindTech(1011)->stateMeas->id, 101);
    EXPECT_EQ(bind.FindMeas(102)->keyLink, "own-key");
    EXPECT_TRUE(bind.FindMeas(102)->inService);
}

TEST_F(Binding, ASchemeWithoutEquipmentStillAsksForIt)
{
    // Both elements lose their equipment key, so no state measurement can be found and stateMeas
    // stays null. Measurement 102 still gets its key, which does not depend on the equipment.
    writeScheme(QByteArray(testScheme).replace(R"(equip="breaker")", "").replace(R"(equip="line")", ""));
    ASSERT_EQ(bindScheme(), CVorToolObject::Done) << module.logLines().join('\n').toStdString();
    EXPECT_EQ(sent(), CimNodes);
    EXPECT_FALSE(bind.FindTech(1011)->stateMeas);
    EXPECT_EQ(bind.FindMeas(102)->keyLink, "pos-102");
}

TEST_F(Binding, FailsWithoutItsFile)
{
    CToolSchBinding tool(&module, bind, features, schemeDir + "gone.xsde_");
    EXPECT_EQ(finish(tool), CVorToolObject::Failed);
    EXPECT_EQ(module.logLines(),
              QStringList("2 CToolSchBinding::BindingFileParse: bind.open '" + schemeDir + "gone.xsde_'"));
    // The file is read before the first request, so a missing one costs the server nothing.
    EXPECT_EQ(sent(), 0);
}

TEST_F(Binding, FailsWhenTheServerRefuses)
{
    // No key is that long, so the server refuses the whole request.
    writeScheme(QByteArray(testScheme)
                    .replace(R"(equip="line")", R"(equip="a-key-that-is-longer-than-any-key-can-be")"));
    // The key has 40 characters, while the key fields written in these tests are 32 wide.
    EXPECT_EQ(bindScheme(), CVorToolObject::Failed);
    EXPECT_EQ(module.logLines(), QStringList("2 CToolSchBinding::GetEquiMeasStateId: ret code = 2"));
    EXPECT_EQ(sent(), EquiState) << "nothing is asked after a failure";
}

TEST_F(Binding, EachLookUpThatGoesWrongFailsTheLoadWithItsText)
{
    const struct {
        int request;
        Fault fault;
        const char* line; ///< Empty: the load goes on.
    } cases[] = {
        {EquiState, Fault::NotSent, "GetEquiMeasStateId: PacketExec SESREQ_EQUISTATE"},
        {FormMeas, Fault::NotSent, "GetMeasProp: PacketExec SESREQ_FORMMEAS"},
        {FormMeas, Fault::Damaged, "GetMeasProp: ret code = 2"},
        {ArchView, Fault::NotSent, ""},
        {ObjNames, Fault::NotSent, "GetObjNames: CVorToolObjName"},
        {MenuProbe, Fault::NotSent, ""},
        {Trolley, Fault::NotSent, "GetTrolleyTsToRepair: PacketExec SESREQ_RECBYKEYLINK"},
        {CimNodes, Fault::NotSent, "GetCimNodes: PacketExec SESREQ_TBLREC"},
        {CimNodes, Fault::Damaged, "GetCimNodes: ret code = 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "request " << c.request << ", " << c.line);
        // Each case gets its own module, so a log line of an earlier case cannot satisfy this one.
        // The order of the three objects matters: the tool is destroyed first, then the model and
        // the module it works on.
        TLoadingModule owner(&site.workstation(1));
        TSchBind model(&owner);
        CToolSchBinding tool(&owner, model, features, schemeDir + "test.xsde_");
        // The transport is shared by all cases and its count keeps growing, so only the difference
        // belongs to this run. The number given to inject likewise counts from the call, not from
        // the start of the test.
        const int before = transport().sentCount();
        transport().inject(c.request, c.fault);
        // Perform only starts the tool. The wait keeps the event loop running, for up to 30
        // seconds, until the tool has finished.
        ASSERT_TRUE(tool.Perform(true));
        ASSERT_TRUE(QTest::qWaitFor([&] { return tool.isFinished(); }, 30000));
        const QString expected = QString::fromUtf8(c.line);
        if (expected.isEmpty()) {
            EXPECT_EQ(tool.state(), CVorToolObject::Done);
            // A failed request for the archive view or the menu is tolerated, and the remaining
            // requests up to the eighth still go out.
            EXPECT_EQ(transport().sentCount() - before, CimNodes);
            continue;
        }
        EXPECT_EQ(tool.state(), CVorToolObject::Failed);
        EXPECT_TRUE(owner.logLines().contains("2 CToolSchBinding::" + expected))
            << owner.logLines().join('\n').toStdString();
        // A request that the fault keeps from being sent is counted too: FormMeas with NotSent
        // gives 2, not 1.
        EXPECT_EQ(transport().sentCount() - before, c.request) << "nothing is asked after a failure";
    }
}

TEST_F(Binding, AStopDuringAnyWaitEndsTheToolAtOnce)
{
    for (int request = EquiState; request <= CimNodes; ++request) {
        SCOPED_TRACE(testing::Message() << "held request " << request);
        TLoadingModule owner(&site.workstation(1));
        TSchBind model(&owner);
        CToolSchBinding tool(&owner, model, features, schemeDir + "test.xsde_");
        const int before = transport().sentCount();
        transport().inject(request, Fault::Held);
        ASSERT_TRUE(tool.Perform(true));
        // The stop must come while the tool really waits for an answer, so the test first waits
        // until the transport holds the request.
        ASSERT_TRUE(QTest::qWaitFor([&] { return transport().heldCount() == 1; }, 30000))
            << tool.state() << " sent " << transport().sentCount() - before << " "
            << owner.logLines().join('\n').toStdString();
        tool.setState(CVorToolObject::StopAsked);
        // The result is kept and asserted only after the release, because a failed ASSERT_TRUE
        // leaves the test at once and would skip it.
        const bool ended = QTest::qWaitFor([&] { return tool.isFinished(); }, 30000);
        // Let the held request go in any case, so that a tool that missed the stop still ends.
        transport().release();
        ASSERT_TRUE(ended);
        // A stopped tool counts as finished but keeps StopAsked. It turns neither into Done nor
        // into Failed, and it logs nothing.
        EXPECT_EQ(tool.state(), CVorToolObject::StopAsked);
        EXPECT_EQ(transport().sentCount() - before, request) << "nothing is asked after a stop";
        EXPECT_TRUE(owner.logLines().isEmpty()) << owner.logLines().join('\n').toStdString();
    }
}

} // namespace
