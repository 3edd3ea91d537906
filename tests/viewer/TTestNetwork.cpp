/*
 * Supplies the drawing and the server records behind the viewer tests. The two halves meet in the
 * measurement numbers: a `meas id` of the drawing is the `locId` of a Measurement row, so 102
 * leads to "pos-102" and 202 to "p-202". Rows of different tables belong together by equal
 * `KeyLink`. The details update keys that the basic network has created, so writeTestNetwork has
 * to run before writeTestNetworkDetails on the same site.
 */
#include "TTestNetwork.h"

#include "data/ServerText.h"
#include "support/TestSession.h"

// Measurement 202 is bound at elements 12, 13 and 14, so a single alarm of it appears at equipment
// 1012, 1013 and 1014 together.
const QByteArray testScheme = R"(<?xml version="1.0" encoding="UTF-8"?>
<drawing>
  <scheme caption="ПС 110 кВ Тестовая"/>
  <page width="800" height="600">
    <symbol kind="breaker" x="300" y="120" voltage="110" name="В-110">
      <sdeobject rtid="11" visible="True"/>
      <techobject rtid="1011" equip="breaker"/>
      <meas id="102" prop="положение"/>
    </symbol>
    <line kind="air_line" points="300,140 300,400" voltage="110">
      <sdeobject rtid="12" visible="True"/>
      <techobject rtid="1012" equip="line"/>
      <meas id="202" prop="значение"/>
      <meas id="202" prop="значение" align="day"/>
    </line>
    <histogram x="500" y="300" width="20" height="60" name="P ВЛ 110">
      <sdeobject rtid="13" visible="True"/>
      <techobject rtid="1013" equip="line"/>
      <meas id="202" prop="значение"/>
    </histogram>
    <value x="560" y="300" width="60" height="18" name="P">
      <sdeobject rtid="14" visible="True"/>
      <techobject rtid="1014" equip="line"/>
      <meas id="202" prop="значение"/>
    </value>
  </page>
</drawing>
)";

void writeTestNetwork(CVorCliSes& session)
{
    using F = NURFieldType;
    const NURField key{"KeyLink", F::Char, 32};
    writeRecords(session, "IdentifiedObject", {key, {"ClassName", F::Memo}, {"name_", F::Memo}},
                 {{"breaker", "Breaker", toServerText("В-110")},
                  {"line", "ACLineSegment", toServerText("ВЛ 110 Северная")},
                  {"pos-102", "Discrete", toServerText("Положение В-110")},
                  {"p-202", "Analog", toServerText("P ВЛ 110")}});
    // PowerSystemResourceKey holds the KeyLink of the equipment measured. A row may stop early:
    // the two state rows give no signalKind. The 1 at "pos-102" is what ViewerSite::positionOf
    // looks for.
    writeRecords(session, "Measurement",
                 {key,
                  {"locId", F::Int32},
                  {"PowerSystemResourceKey", F::Char, 32},
                  {"type_loc", F::Memo},
                  {"measClass", F::Int32},
                  {"signalKind", F::Int32}},
                 {{"state-101", 101, "breaker", "state", 1},
                  {"pos-102", 102, "breaker", "position", 1, 1},
                  {"state-201", 201, "line", "state", 1},
                  {"p-202", 202, "line", "analog", 3, 0}});
    // A published 95.0 lies above limit1b, 90.0, and so makes the server raise an alarm for the
    // line.
    writeRecords(session, "Analog",
                 {key, {"limitsOn1", F::Bool}, {"limit1a", F::Double}, {"limit1b", F::Double}},
                 {{"p-202", true, 10.0, 90.0}});
}

void writeTestNetworkDetails(CVorCliSes& session)
{
    using F = NURFieldType;
    const NURField key{"KeyLink", F::Char, 32};
    // The Changed flag goes with keys that exist already; the fields listed are those
    // writeTestNetwork left out.
    writeRecords(session, "Measurement",
                 {key,
                  {"measType", F::Int32},
                  {"telemechanics", F::Bool},
                  {"controllable", F::Bool},
                  {"inService", F::Bool},
                  {"duplicable", F::Bool},
                  {"textGroup", F::Memo}},
                 {{"pos-102", 1, true, true, true, false, toServerText("Положение")},
                  {"p-202", 2, false, false, true, true}},
                 NURFlags::Changed);
    // "pos-102" has no Discrete row yet, so this one is written without Changed, unlike the Analog
    // row after it.
    writeRecords(session, "Discrete", {key, {"normalValue", F::Int32}, {"normalSet", F::Bool}},
                 {{"pos-102", 1, true}});
    writeRecords(session, "Analog",
                 {key, {"limitsOn2", F::Bool}, {"limit2a", F::Double}, {"limit2b", F::Double}},
                 {{"p-202", false, 5.0, 95.0}}, NURFlags::Changed);
    writeRecords(session, "Cim_Nodes", {key, {"className", F::Memo}, {"terminals", F::Int32}},
                 {{"node-breaker", "Breaker", 0x102}, {"node-line", "ACLineSegment", 0}});
}
