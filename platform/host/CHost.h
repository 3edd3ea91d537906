#pragma once

#include "data/TResult.h"
#include "host/THostOptions.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class CIdleDriver;
class CModuleLibrary;
class CVorCliMod;
class CVorServer;
class CWorkstation;

/// The workstation program: the site's server, the plug-in, and a window for each workstation on that one
/// server. It owns all of them and tears them down in the order they need: modules, sessions, server.
class CHost : public QObject
{
    Q_OBJECT

public:
    explicit CHost(THostOptions options);
    ~CHost() override;

    /// Opens the site, loads the plug-in and starts the workstations; fails with one message saying why.
    TResult<> start();
    /// Runs the event loop; the process's exit code.
    int exec();

    /// The site of the user's data folder: the demonstration site, built at the first start and again
    /// when its sources change; an empty one where the program has no demo beside it.
    static QString defaultSite();

    /// For a program that drives the workstations itself once they have started, as the bench does.
    CWorkstation* workstation(int index) const { return workstations.at(index).get(); }
    CVorServer& siteServer() const { return *server; }

private:
    TResult<> openSite();
    TResult<> startWorkstation(int number);
    /// The scheme of the command line, or the demonstration's own; in a picture run, also the load to
    /// wait for.
    TResult<> openScheme(CWorkstation& workstation, const QString& scheme);
    void idle();
    /// In a run for a picture: takes it once every scheme asked for is shown, or ends on a failure.
    void checkScreenshot();
    void finish(int code, const QString& message = {});

    THostOptions options;
    /// The site is the demonstration, built from its sources.
    bool demoSite = false;
    std::unique_ptr<CVorServer> server;
    std::unique_ptr<CModuleLibrary> plugin;
    std::vector<std::unique_ptr<CWorkstation>> workstations;
    std::unique_ptr<CIdleDriver> idleDriver;

    struct Awaited {
        QPointer<CVorCliMod> module;
        QString scheme;
        QString errorBefore;
    };
    std::vector<Awaited> awaited;
    bool finished = false;
    int exitCode = 0;
};

/// The offscreen platform regrets, for every window, that it cannot pass on size hints; that says nothing
/// to anyone who asked for a picture or a reading, and would bury the one line that matters. This drops
/// those messages from the log.
void quietenOffscreen();

/// Lets the threads of the program share two allocation arenas. Each worker thread of a load would
/// otherwise allocate in an arena of its own, whose freed memory stays resident: a third of the
/// workstation's peak memory on a large scheme. Called before any thread starts.
void shareAllocationArenas();

/// What `main` does: parses the options, then runs the program.
int runWorkstation(int argc, char** argv);
