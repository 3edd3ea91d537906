#pragma once

#include "binding/TSchBind.h"
#include "client/CVorCliMod.h"
#include "client/CVorToolObject.h"
#include "host/CWorkstation.h"
#include "support/TTestSite.h"
#include "viewer/TTestNetwork.h"
#include "viewer/loading/TSchServerFeatures.h"

#include <QTemporaryDir>

#include <mutex>

#include <gtest/gtest.h>

/// A module as the viewer is to the loading tools: it keeps their log lines, which come from their
/// threads, and the state of each tool that reported its end. The test owns the tools.
class TLoadingModule : public CVorCliMod
{
public:
    using CVorCliMod::CVorCliMod;

    void LogFile(int level, const QString& source, const QString& text) override;
    void slot_toolFinished() override;

    QStringList logLines() const;
    /// The state a tool reported, or -1 while it has not.
    int reported(const CVorToolObject* tool) const;

private:
    mutable std::mutex m_lock;
    QStringList m_log;
    QHash<const QObject*, int> m_reported;
};

/// A site with the viewer tests' network and scheme (`writeTestNetwork`, `testScheme`). The scheme's
/// files lie in a folder of the test's own, as the host fetches them: "x.xsde_" and its source "x.xsde".
class LoadingSite : public testing::Test
{
protected:
    LoadingSite();

    /// Rows through the workstation's session, as any writer makes them; `flag` 1 inserts, 2 updates.
    void write(const QByteArray& table, std::initializer_list<NURField> fields,
               const std::vector<std::vector<NURVar>>& rows, NURFlags flag = NURFlags::New);
    /// Writes the scheme as fetched and its source.
    void writeScheme(const QByteArray& xml, const QString& name = QStringLiteral("test.xsde"));
    /// Runs the tool on its own thread, as a scheme load does, and gives the state it reported.
    int finish(CVorToolObject& tool);
    /// Runs the binding tool on the scheme, as fetched.
    int bindScheme();

    CFaultyTransport& transport() { return site.transport(1); }
    /// Requests sent since the site was set up.
    int sent() { return transport().sentCount() - m_setUp; }

    TTestSite site;
    TLoadingModule module{&site.workstation(1)};
    TSchBind bind{&module};
    TSchServerFeatures features;
    QTemporaryDir folder;
    QString schemeDir = folder.path() + u'/';

private:
    int m_setUp = 0;
};
