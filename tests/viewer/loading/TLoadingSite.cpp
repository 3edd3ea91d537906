#include "TLoadingSite.h"

#include "client/CVorCliSes.h"
#include "data/ServerText.h"
#include "host/CWorkstation.h"
#include "support/TestSession.h"
#include "viewer/loading/CToolSchBinding.h"

#include <QFile>
#include <QTest>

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
  </page>
</drawing>
)";

void TLoadingModule::LogFile(int level, const QString& source, const QString& text)
{
    const QMutexLocker lock(&m_lock);
    m_log << QStringLiteral("%1 %2: %3").arg(level).arg(source, text);
}

void TLoadingModule::slot_toolFinished()
{
    const auto* tool = qobject_cast<CVorToolObject*>(sender());
    const QMutexLocker lock(&m_lock);
    if (tool)
        m_reported.insert(tool, tool->state());
}

QStringList TLoadingModule::logLines() const
{
    const QMutexLocker lock(&m_lock);
    return m_log;
}

int TLoadingModule::reported(const CVorToolObject* tool) const
{
    const QMutexLocker lock(&m_lock);
    return m_reported.value(tool, -1);
}

LoadingSite::LoadingSite()
{
    using F = NURFieldType;
    const NURField key{"KeyLink", F::Char, 32};
    write("IdentifiedObject", {key, {"ClassName", F::Memo}, {"name_", F::Memo}},
          {{"breaker", "Breaker", toServerText("В-110")},
           {"line", "ACLineSegment", toServerText("ВЛ 110 Северная")},
           {"pos-102", "Discrete", toServerText("Положение В-110")},
           {"p-202", "Analog", toServerText("P ВЛ 110")}});
    write(
        "Measurement",
        {key,
         {"locId", F::Int32},
         {"PowerSystemResourceKey", F::Char, 32},
         {"type_loc", F::Memo},
         {"measClass", F::Int32},
         {"signalKind", F::Int32},
         {"measType", F::Int32},
         {"telemechanics", F::Bool},
         {"controllable", F::Bool},
         {"inService", F::Bool},
         {"duplicable", F::Bool},
         {"textGroup", F::Memo}},
        {{"state-101", 101, "breaker", "state", 1},
         {"pos-102", 102, "breaker", "position", 1, 1, 1, true, true, true, false, toServerText("Положение")},
         {"state-201", 201, "line", "state", 1},
         {"p-202", 202, "line", "analog", 3, 0, 2, false, false, true, true}});
    write("Discrete", {key, {"normalValue", F::Int32}, {"normalSet", F::Bool}}, {{"pos-102", 1, true}});
    write("Analog",
          {key,
           {"limitsOn1", F::Bool},
           {"limit1a", F::Double},
           {"limit1b", F::Double},
           {"limitsOn2", F::Bool},
           {"limit2a", F::Double},
           {"limit2b", F::Double}},
          {{"p-202", true, 10.0, 90.0, false, 5.0, 95.0}});
    write("Cim_Nodes", {key, {"className", F::Memo}, {"terminals", F::Int32}},
          {{"node-breaker", "Breaker", 0x102}, {"node-line", "ACLineSegment", 0}});
    writeScheme(testScheme);
    m_setUp = transport().sentCount();
}

void LoadingSite::write(const QByteArray& table, std::initializer_list<NURField> fields,
                        const std::vector<std::vector<NURVar>>& rows, NURFlags flag)
{
    writeRecords(*site.workstation(1).session(), table, fields, rows, flag);
}

void LoadingSite::writeScheme(const QByteArray& xml, const QString& name)
{
    for (const QString& file : {name, name + u'_'}) {
        QFile out(schemeDir + file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(xml);
    }
}

int LoadingSite::finish(CVorToolObject& tool)
{
    if (!tool.Perform(true))
        return -1;
    // Long enough for a loaded machine; a tool that hangs fails the test rather than the run.
    if (!QTest::qWaitFor([&] { return module.reported(&tool) >= 0; }, 30000))
        return -1;
    tool.wait();
    return module.reported(&tool);
}

int LoadingSite::bindScheme()
{
    CToolSchBinding tool(&module, bind, features, schemeDir + "test.xsde_");
    tool.setObjectName("bindnci");
    return finish(tool);
}
