#include "TLoadingSite.h"

#include "client/CVorCliSes.h"
#include "data/ServerText.h"
#include "host/CWorkstation.h"
#include "support/TestSession.h"
#include "viewer/loading/CToolSchBinding.h"

#include <QFile>
#include <QTest>

void TLoadingModule::LogFile(int level, const QString& source, const QString& text)
{
    const std::lock_guard lock(m_lock);
    m_log << QStringLiteral("%1 %2: %3").arg(level).arg(source, text);
}

void TLoadingModule::slot_toolFinished()
{
    const auto* tool = qobject_cast<CVorToolObject*>(sender());
    const std::lock_guard lock(m_lock);
    if (tool)
        m_reported.insert(tool, tool->state());
}

QStringList TLoadingModule::logLines() const
{
    const std::lock_guard lock(m_lock);
    return m_log;
}

int TLoadingModule::reported(const CVorToolObject* tool) const
{
    const std::lock_guard lock(m_lock);
    return m_reported.value(tool, -1);
}

LoadingSite::LoadingSite()
{
    writeTestNetwork(*site.workstation(1).session());
    writeTestNetworkDetails(*site.workstation(1).session());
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
