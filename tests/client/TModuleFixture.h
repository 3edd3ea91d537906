/*
 * Provides a host and a module that record what reaches them, and a fixture that joins them to a
 * transport answering from a table. Tests register replies on the transport, run tools on the
 * module, then read the recorded lists and log lines. The fixture can be restarted on the same
 * root directory, which lets a test see what survives a new host.
 */
#pragma once

#include "TTableTransport.h"

#include "client/CVorCliApp.h"
#include "client/CVorCliMod.h"
#include "client/CVorToolObject.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>

/// A host that remembers what its modules told it.
class TRecordingApp : public CVorCliApp
{
public:
    using CVorCliApp::CVorCliApp;

    void moduleChanged(CVorCliMod& module, ModuleChange change) override
    {
        changes.append(change);
        CVorCliApp::moduleChanged(module, change);
    }

    void moduleLog(const QString&, int level, const QString& source, const QString& text) override
    {
        // The lock lets lines be added from one thread while another reads them through
        // logLines(), which returns a copy.
        const std::lock_guard lock(logMutex);
        // Level 2, source "A::B" and text "no data" become "2 A::B: no data". Source and text go
        // in with one call, so a percent sign in the source is not taken for a place.
        log << QStringLiteral("%1 %2: %3").arg(level).arg(source, text);
    }

    QStringList logLines()
    {
        const std::lock_guard lock(logMutex);
        return log;
    }

    QList<ModuleChange> changes;

private:
    std::mutex logMutex;
    QStringList log;
};

/// A module that remembers what reached its slots.
class TRecordingModule : public CVorCliMod
{
public:
    using CVorCliMod::CVorCliMod;

    bool MessageData(NUXCliParam* prm) override
    {
        messageKinds.append(int(prm->kind()));
        return true;
    }
    void slot_modNotify(QString name, QVariant val) override { notified.append({name, val}); }
    void slot_toolFinished() override
    {
        // Sender and state are noted before the base class handles the end of the tool and may let
        // go of it.
        finishedBy.append(sender());
        // A sender of another type adds no state, so the two lists match by index only while all
        // senders are tools.
        if (auto* tool = qobject_cast<CVorToolObject*>(sender()))
            finishedStates.append(tool->state());
        finishedOnGuiThread.append(QThread::currentThread() == thread());
        CVorCliMod::slot_toolFinished();
    }
    void slot_endRestructure() override { ++restructureEnds; }

    QList<int> messageKinds;
    QList<std::pair<QString, QVariant>> notified;
    QList<QObject*> finishedBy;
    QList<int> finishedStates;
    QList<bool> finishedOnGuiThread;
    int restructureEnds = 0;
};

/// A workstation on a temporary root directory, with a table transport.
struct ModuleFixture : testing::Test {
    ModuleFixture() { start(); }

    void start()
    {
        auto table = std::make_unique<TTableTransport>();
        // Kept before ownership moves to the host; it is valid only as long as that host's
        // transport, and start() replaces it.
        transport = table.get();
        auto settings = std::make_unique<QSettings>(root.filePath("host.ini"), QSettings::IniFormat);
        app = std::make_unique<TRecordingApp>(root.path(), CStringParams("KeyLink=user-key", u','),
                                              std::move(settings), std::move(table));
        module = std::make_unique<TRecordingModule>(app.get());
        module->setModuleName("schView");
    }

    void restart()
    {
        // The module was built on the host, so it has to go first. Calling start() alone would
        // replace the host under a living module.
        module.reset();
        app.reset();
        start();
    }

    QTemporaryDir root;
    TTableTransport* transport = nullptr;
    std::unique_ptr<TRecordingApp> app;
    std::unique_ptr<TRecordingModule> module;
};
