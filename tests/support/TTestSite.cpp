/*
 * Builds a site in a temporary folder, opens a server on it and creates workstations on demand.
 * The constructor makes the site and then opens it with `restart`, so the first opening and a
 * later one take the same way. Workstations are kept by number, each beside a plain pointer to the
 * fault transport it was given.
 */
#include "support/TTestSite.h"

#include "data/NuxTime.h"
#include "host/CWorkstation.h"
#include "host/TDemoSite.h"
#include "host/TSiteUsers.h"
#include "server/CSiteDatabase.h"
#include "server/CVorServer.h"

#include <QDir>

#include <gtest/gtest.h>

TTestSite::TTestSite(Content content)
{
    const auto created = content == Content::Demo ? TDemoSite::build(folder(), TDemoSite::sources())
                                                  : CVorServer::createSite(folder());
    // This does not stop the constructor: `restart` still runs, and throws if the site cannot be
    // opened.
    if (!created)
        ADD_FAILURE() << "site not made: " << created.error().toStdString();
    // A test wants a field that moves only when the test moves it: the demonstration's simulation,
    // which opens feeders now and then, stays off.
    if (content == Content::Demo) {
        auto db = CSiteDatabase::open(QDir(folder()).filePath(CVorServer::databaseName));
        if (!db || !(*db)->exec("UPDATE \"Settings\" SET \"SVALUE\" = '0' WHERE \"KeyLink\" = '$SIMULATION'"))
            ADD_FAILURE() << "the demonstration's simulation is not turned off";
    }
    restart();
}

TTestSite::~TTestSite()
{
    m_stations.clear();
    m_server.reset();
    // Shifts add up: after moves of 2 and 3 seconds this one is -5.
    CTimeShift(-m_clockMoved);
}

CWorkstation& TTestSite::workstation(int number, ModuleFactory factory)
{
    auto found = m_stations.find(number);
    // A factory passed for a number already made is ignored.
    if (found != m_stations.end())
        return *found->second.workstation;

    auto user = TSiteUsers::connect(*m_server, number);
    if (!user)
        throw std::runtime_error("no session: " + user.error().toStdString());
    auto transport = std::make_unique<CFaultyTransport>(std::move(user->transport));
    // Taken now because ownership moves on to the workstation below.
    CFaultyTransport* faults = transport.get();
    const QString where = m_folder.filePath(QStringLiteral("workstation-%1").arg(number));
    const TWorkstationPlace place{QStringLiteral("Рабочее место %1").arg(number), where + "/", where + ".ini",
                                  where + ".log"};
    if (!factory)
        factory = plugin().factory();
    auto made = std::make_unique<CWorkstation>(place, user->params, std::move(transport), std::move(factory),
                                               plugin().library());
    CWorkstation& station = *made;
    m_stations[number] = {std::move(made), faults};
    return station;
}

CFaultyTransport& TTestSite::transport(int number)
{
    // Makes the workstation if need be, so that `at` finds it.
    workstation(number);
    return *m_stations.at(number).transport;
}

void TTestSite::restart()
{
    // References handed out by `workstation` and `transport` end here; the clock's shift stays.
    m_stations.clear();
    m_server.reset();
    auto opened = CVorServer::open(folder());
    if (!opened)
        throw std::runtime_error("site not opened: " + opened.error().toStdString());
    m_server = std::move(*opened);
}

void TTestSite::advanceClock(double seconds)
{
    CTimeShift(seconds);
    m_clockMoved += seconds;
}

CModuleLibrary& TTestSite::plugin()
{
    // A throw leaves the static uninitialised, so the next call tries to load again.
    static const std::unique_ptr<CModuleLibrary> library = [] {
        auto loaded = CModuleLibrary::load(QStringLiteral(VOR_PLUGIN));
        if (!loaded)
            throw std::runtime_error("plug-in not loaded: " + loaded.error().toStdString());
        return std::move(*loaded);
    }();
    return *library;
}
