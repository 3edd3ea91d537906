/*
 * Runs requests about temporary elements, topology, rows by key and template parameters against a
 * real server filled with a small network. The fixture writes its rows through the first user's
 * session, and the tests then read them back through that same session. Most answers are reduced
 * to lists of strings, with "refused" standing for a reply that is not OK, so one comparison
 * covers both the content and the refusals.
 */
#include "TServerFixture.h"

#include "data/CVar.h"
#include "data/Packing.h"
#include "data/ServerText.h"
#include "support/TestRecords.h"

namespace {

using F = NURFieldType;
const NURField key{"KeyLink", F::Char, 32};

/// Two breakers and a line, each joined to the next at a node, and a log of three elements: one set at
/// 100 and removed at 200, one set at 150 and still in place, one removed with the time 0.
class TempEquipPackets : public TServerFixture
{
protected:
    void SetUp() override
    {
        // The base has to run first, because write() sends through the session it creates.
        TServerFixture::SetUp();
        write("IdentifiedObject", {key, {"ClassName", F::Memo}, {"name_", F::Memo}},
              {{"b1", "Breaker", toServerText("В-1")},
               {"b2", "Breaker", toServerText("В-2")},
               {"line", "ACLineSegment", toServerText("ВЛ-1")},
               {"sub", "Substation", toServerText("ПС Северная")},
               {"pz", "GroundingImpedance", toServerText("ПЗ-1")}});
        write("Equipment", {key, {"EquipmentContainerKey", F::Char, 32}},
              {{"b1", "sub"}, {"b2", "sub"}, {"line", "sub"}});
        // Equipment meets where terminals share a node: b1#2 and b2#1 at n1, b2#2 and line#1 at
        // n2. The terminal line#2 has no node, so that end of the line stays open.
        write("Terminal",
              {key,
               {"sequencenumber", F::Int32},
               {"ConnectivityNodeKey", F::Char, 32},
               {"ConductingEquipmentKey", F::Char, 32}},
              {{"b1#1", 1, "n0", "b1"},
               {"b1#2", 2, "n1", "b1"},
               {"b2#1", 1, "n1", "b2"},
               {"b2#2", 2, "n2", "b2"},
               {"line#1", 1, "n2", "line"},
               {"line#2", 2, "", "line"}});
        // "late" has a null removal time and "zero" has 0.0, which lets the tests check that both
        // count as not removed.
        write("TemporaryElementsLog",
              {key,
               {"typeTempElem", F::Int32},
               {"EquipmentKey1", F::Char, 32},
               {"TerminalKey1", F::Char, 32},
               {"TemporaryElementKey", F::Char, 32},
               {"timeCreate", F::Double},
               {"Destructor", F::Char, 32},
               {"timeDestruct", F::Double}},
              {{"early", 1, "line", "line#1", "pz", 100.0, "olga", 200.0},
               {"late", 6, "line", "line#1", "", 150.0, "", NURVar::null(F::Double)},
               {"zero", 1, "b2", "b2#2", "", 90.0, "", 0.0}});
    }

    void write(const QByteArray& table, std::initializer_list<NURField> fields,
               const std::vector<std::vector<NURVar>>& rows)
    {
        const auto reply = ivan->send(sqlUpdate(table, recordsOf(fields, rows)));
        ASSERT_EQ(reply.code, ReplyOk)
            << table.constData() << ": " << fromServerText(reply.text).toStdString();
    }

    // The first column is taken as the key. An empty list means the request was accepted but found
    // nothing, which differs from "refused".
    QStringList keysOf(const QByteArray& payload, const QByteArray& request = "TopologyData")
    {
        const auto reply = ivan->send(packet(request, payload));
        if (reply.code != ReplyOk)
            return {"refused"};
        QStringList keys;
        const CNUArray rows = replyTable(reply);
        for (const NURData* row : rows.records())
            keys << QString::fromUtf8((*row)[0].toBytes());
        return keys;
    }
};

} // namespace

TEST_F(TempEquipPackets, TheLogGivesTheElementsInPlaceNowOrAtAnArchiveTime)
{
    // An element is in place from its creation time up to, but not including, its removal time. At
    // 95 just "zero", created at 90, is there; at 170 all three are; at 200 "early" is already
    // gone, as it was removed at exactly 200. Without a time the current state is given.
    const struct {
        const char* payload;
        QStringList keys;
    } cases[] = {
        {"TemporaryElementsLog", {"late", "zero"}},
        {"TemporaryElementsLog:95.000000", {"zero"}},
        {"TemporaryElementsLog:120.000000", {"early", "zero"}},
        {"TemporaryElementsLog:170.000000", {"early", "late", "zero"}},
        {"TemporaryElementsLog:200.000000", {"late", "zero"}},
        {"TemporaryElementsLog:x", {"refused"}},
        {"Mark", {"refused"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keysOf(c.payload), c.keys) << c.payload;
    // The rows come whole.
    const CNUArray rows = replyTable(ivan->send(packet("TopologyData", "TemporaryElementsLog")));
    // The fixture filled 8 columns, yet the reply carries the table's full width.
    EXPECT_EQ(rows.fieldCount(), 14);
}

TEST_F(TempEquipPackets, TopologyLinksGiveTheTerminalsWhereTwoPiecesOfEquipmentMeet)
{
    // Each pair asks for the terminal of its first equipment that meets the second, so b2,line
    // gives b2#2 and line,b2 gives line#1. The pair b1,line shares no node and adds no row. The
    // answers follow the order of the pairs.
    const CNUArray links = replyTable(ivan->send(packet("TopoLinks", "b2,b1;b2,line;b1,line;line,b2")));
    QStringList found;
    for (const NURData* row : links.records())
        found << QStringLiteral("%1>%2:%3/%4")
                     .arg((*row)["EquipmentKey"].toString(), (*row)["NeighbourKey"].toString(),
                          (*row)["KeyLink"].toString())
                     .arg((*row)["sequencenumber"].toInt());
    EXPECT_EQ(found, (QStringList{"b2>b1:b2#1/1", "b2>line:b2#2/2", "line>b2:line#1/1"}));
    // A single key without a partner is not a pair and is refused.
    EXPECT_NE(ivan->send(packet("TopoLinks", "b1")).code, ReplyOk);
}

TEST_F(TempEquipPackets, RowsByKeyGiveAnEquipmentsTerminalsAndRefuseWhatIsNotServed)
{
    // The second part picks the column to match: 1 finds terminals by their equipment, 0 by their
    // own key, and several keys are separated by commas. An unknown key gives an empty table, not
    // a refusal.
    EXPECT_EQ(keysOf("Terminal;1;b2;100000", "RecByKey"), (QStringList{"b2#1", "b2#2"}));
    EXPECT_EQ(keysOf("Terminal;0;b1#2,line#1;100000", "RecByKey"), (QStringList{"b1#2", "line#1"}));
    EXPECT_EQ(keysOf("Terminal;1;nothing;100000", "RecByKey"), QStringList{});
    for (const char* refused :
         {"Terminal;1;b2;110000", "Terminal;2;b2;100000", "Nowhere;1;b2;100000", "Terminal;1"})
        EXPECT_EQ(keysOf(refused, "RecByKey"), QStringList{"refused"}) << refused;
}

TEST_F(TempEquipPackets, TemplateParametersNameTheEquipmentItsPathAndTheElement)
{
    // The reply holds either one string or an array, and both become a list here.
    const auto texts = [&](const CVar& arguments) {
        const auto reply = ivan->send(calcExec("_TemplateParams", CVarToBuff(arguments)));
        CVar result;
        if (reply.code != ReplyOk || CVarFromBuff(&result, reply.payload) != NUOk)
            return QStringList{"refused"};
        QStringList list;
        if (result.type() == CVarType::Str)
            return QStringList{result.toString()};
        for (const CVar& item : result.items())
            list << item.toString();
        return list;
    };
    EXPECT_EQ(texts(CVar(CVar::Array{CVar("equipmentName"), CVar("b1")})), QStringList{"В-1"});
    // Names and keys are matched by index, and the answers keep that order. The path of "line"
    // puts its container's name before its own. "early" refers to pz and gets that element's name
    // after its type, while "late" has no element key and gets the type text alone. An unknown
    // parameter gives an empty string.
    EXPECT_EQ(texts(CVar(CVar::Array{CVar(CVar::Array{CVar("equipmentPath"), CVar("tneName"), CVar("tneId"),
                                                      CVar("tneName"), CVar("unknown")}),
                                     CVar(CVar::Array{CVar("line"), CVar("early"), CVar("early"),
                                                      CVar("late"), CVar("line")})})),
              (QStringList{"ПС Северная / ВЛ-1", "Переносное заземление ПЗ-1", "early", "Разрыв линии", ""}));
    // One name against no keys cannot be matched up, so the whole request is refused.
    EXPECT_EQ(texts(CVar(CVar::Array{CVar(CVar::Array{CVar("tneId")}), CVar(CVar::Array{})})),
              QStringList{"refused"});
}
