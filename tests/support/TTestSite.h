#pragma once

#include "host/CModuleLibrary.h"
#include "support/CFaultyTransport.h"

#include <QTemporaryDir>

#include <map>
#include <memory>

class CVorServer;
class CWorkstation;

/// A site of its own for one test: the real server on a temporary folder, workstations of the host with
/// the real plug-in, each session behind a transport that the test can make fail, and a clock that the
/// test moves on. Whatever a test starts here is torn down in the order the program uses: workstations,
/// then the server; the clock is put back.
class TTestSite
{
public:
    /// What the site holds when the test starts: nothing, or the demonstration built from its sources.
    enum class Content { Empty, Demo };

    explicit TTestSite(Content content = Content::Empty);
    ~TTestSite();
    TTestSite(const TTestSite&) = delete;
    TTestSite& operator=(const TTestSite&) = delete;

    CVorServer& server() const { return *m_server; }
    QString folder() const { return m_folder.filePath(QStringLiteral("site")); }

    /// The workstation of user "dispatcher<number>", made at the first call. Its modules come from the
    /// plug-in unless `factory` makes them.
    CWorkstation& workstation(int number, ModuleFactory factory = {});
    /// The way of that workstation's session to the server.
    CFaultyTransport& transport(int number);

    /// Closes every workstation and the server, and opens the site again.
    void restart();
    /// Moves the clock of the server and of every session on.
    void advanceClock(double seconds);

    /// The plug-in as it was built, loaded once for the test program.
    static CModuleLibrary& plugin();

private:
    struct Station {
        std::unique_ptr<CWorkstation> workstation;
        CFaultyTransport* transport;
    };

    QTemporaryDir m_folder;
    std::unique_ptr<CVorServer> m_server;
    std::map<int, Station> m_stations;
    double m_clockMoved = 0;
};
