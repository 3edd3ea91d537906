/*
 * Builds a site from a network, starts its server and a workstation on it, and turns switch
 * positions into the lists of nodes that the drawn scheme shows dead or earthed. open() fills the
 * switch tables and start() brings the system up; after that play() goes through setPositions()
 * and settle() before shown() reads the styles. m_published mirrors what the server was last told,
 * so that only differences are sent. Waiting runs nested event loops, in which the viewer may
 * close, so m_viewer has to be tested again after a wait.
 */
#include "replay/CNetworkReplay.h"

#include "binding/SchStaticTables.h"
#include "client/CVorCliAbo.h"
#include "client/CVorCliSes.h"
#include "data/NuxTime.h"
#include "data/protocol/Requests.h"
#include "host/CIdleDriver.h"
#include "host/CModuleLibrary.h"
#include "host/CWorkstation.h"
#include "host/CWorkstationWindow.h"
#include "host/TDemoSite.h"
#include "host/THostRun.h"
#include "host/TSchemeLoad.h"
#include "host/TSiteUsers.h"
#include "server/CVorServer.h"
#include "site/CSiteBuilder.h"
#include "viewer/CVorSchemeView.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

// Used both as the name given to the builder and in the viewer's FILE= parameter; the two must
// agree or the viewer looks for another file.
constexpr char schemeName[] = "network";
/// A large scheme converts and binds in well under this on a loaded machine; a load that takes longer
/// has hung.
constexpr int loadPatienceMs = 600'000;
// Bounds each of the two waits in settle() separately, so one call can take about twice this
// before it fails.
constexpr int settlePatienceMs = 120'000;

/// Runs the event loop until `done` holds; false when it did not within the time.
bool waitFor(const std::function<bool()>& done, int timeoutMs)
{
    // The condition is tested before the clock, so one that already holds returns without running
    // the loop, and one that comes true during the last turn still counts.
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.hasExpired(timeoutMs))
            return false;
        // Short turns of a nested loop keep messages, timers and painting going between tests; a
        // plain sleep would stall the very work being waited for.
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace

TResult<std::unique_ptr<CNetworkReplay>> CNetworkReplay::open(TSiteNetwork network, const QString& folder,
                                                              CModuleLibrary& plugin)
{
    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<CNetworkReplay> replay(new CNetworkReplay);
    replay->m_network = std::make_unique<TSiteNetwork>(std::move(network));
    replay->m_plan = std::make_unique<TSitePlan>(*replay->m_network);
    for (const auto& e : replay->m_plan->equipment()) {
        if (!e.isSwitch())
            continue;
        replay->m_positionIds[e.source->id] = e.position.locId;
        replay->m_stored[e.source->id] = e.closed();
    }
    // The site starts from the stored positions, so they count as published already and the first
    // case sends only what it changes.
    replay->m_published = replay->m_stored;
    if (auto started = replay->start(folder, plugin); !started)
        return started.failure();
    return replay;
}

CNetworkReplay::~CNetworkReplay()
{
    // The order of the program: modules and the session, then the server.
    m_idle.reset();
    // The idle driver has to be gone by now, because its callback dereferences m_workstation. Each
    // reset also works on a member that a failed start() never filled.
    m_workstation.reset();
    m_server.reset();
}

TResult<> CNetworkReplay::start(const QString& folder, CModuleLibrary& plugin)
{
    const QString site = QDir(folder).filePath(QStringLiteral("site"));
    const auto built = CSiteBuilder::build(*m_network, site, QLatin1String(schemeName));
    if (!built)
        return built.failure();
    // The dispatcher's own looks, which the viewer will not show a scheme without.
    const QString demo = TDemoSite::sources();
    if (demo.isEmpty())
        return TFailure{"Не найдены файлы стилей демонстрационной площадки"};
    if (auto copied = TDemoSite::copyStyles(demo, site); !copied)
        return copied;
    auto server = CVorServer::open(site);
    if (!server)
        return server.failure();
    m_server = std::move(*server);
    auto user = TSiteUsers::connect(*m_server, 1);
    if (!user)
        return user.failure();

    const QString where = QDir(folder).filePath(QStringLiteral("workstation"));
    // For a folder /tmp/a this gives /tmp/a/workstation/, /tmp/a/workstation.ini and
    // /tmp/a/workstation.log.
    const TWorkstationPlace place{QStringLiteral("vor-replay"), where + "/", where + ".ini", where + ".log"};
    m_workstation = std::make_unique<CWorkstation>(place, user->params, std::move(user->transport),
                                                   plugin.factory(), plugin.library());
    m_workstation->setProfilesKept(false);
    m_workstation->window()->show();
    m_idle = std::make_unique<CIdleDriver>([this] { m_workstation->idle(); });

    CVorCliMod* module = m_workstation->openModule(QLatin1String(HostModule::scheme),
                                                   QStringLiteral("FILE=%1.xsde").arg(schemeName));
    // The cast gives null both for no module and for a module of another class, so one test covers
    // the two.
    m_viewer = qobject_cast<CVorSchemeView*>(module);
    if (!m_viewer)
        return TFailure{"Просмотр схем не открылся"};
    const QString errorBefore = m_viewer->lastError();
    // A viewer that closes meanwhile ends the wait as well, since loadState() needs a live one;
    // the test after it tells that outcome from an opened scheme.
    if (!waitFor([&] { return !m_viewer || loadState(*m_viewer, errorBefore) != LoadState::Loading; },
                 loadPatienceMs))
        return TFailure{QString("Схема не показана за %1 с").arg(loadPatienceMs / 1000)};
    if (!m_viewer || !m_viewer->isSchemeOpened())
        return TFailure{QString("Схема не показана: %1").arg(m_viewer ? m_viewer->lastError() : QString())};

    // The order of this list decides the order of the ids in every result.
    QStringList nodeIds;
    for (const auto& node : m_network->nodes)
        nodeIds << node.id;
    auto conductors = TConductorMap::of(*m_viewer->model(), nodeIds, built->terminalNodes);
    if (!conductors)
        return conductors.failure();
    m_conductors = std::move(*conductors);
    // Lets the starting positions be drawn too, so shown() can be called straight after open().
    return settle();
}

TResult<> CNetworkReplay::setPositions(const std::map<QString, bool>& closed)
{
    // Every id is checked before anything is published, so an unknown one leaves the server and
    // m_published as they were.
    for (const auto& [id, on] : closed)
        if (!m_positionIds.count(id))
            return TFailure{QString("В сети нет коммутационного аппарата %1").arg(id)};
    for (const auto& [id, on] : closed) {
        // at() finds the id here, because open() gives m_published the same keys as m_positionIds.
        bool& published = m_published.at(id);
        if (published == on)
            continue;
        const double now = CTimeUTC();
        m_server->publish({m_positionIds.at(id), NURVar(on), 0, now, now});
        published = on;
    }
    return settle();
}

TResult<TShownNodes> CNetworkReplay::play(const TReplayCase& replayed)
{
    // Starting from the stored positions keeps cases independent: if one case opened a switch and
    // the next does not name it, the map holds its stored value again and setPositions() publishes
    // it back.
    std::map<QString, bool> positions = m_stored;
    for (const auto* ids : {&replayed.open, &replayed.close})
        for (const QString& id : *ids) {
            if (!positions.count(id))
                return TFailure{
                    QString("Случай %1: в сети нет коммутационного аппарата %2").arg(replayed.name, id)};
            // The address tells which list is being walked. The close list comes second, so an id
            // in both ends up closed.
            positions[id] = ids == &replayed.close;
        }
    if (auto set = setPositions(positions); !set)
        return set.failure();
    return shown();
}

TShownNodes CNetworkReplay::shown() const
{
    // Needs the map that start() fills near its end. A node whose conductor wears both styles
    // appears in both lists.
    return {m_conductors->wearing(SchSSLProp[SchSSLRow::DeEnergised].name),
            m_conductors->wearing(SchSSLProp[SchSSLRow::Grounded].name)};
}

CVorSchemeView* CNetworkReplay::viewer() const
{
    return m_viewer;
}

TResult<> CNetworkReplay::settle()
{
    if (!m_viewer || !m_viewer->isSchemeOpened())
        return TFailure{"Схема закрыта"};
    // The server solves and sends what its values changed before it answers any request, and it answers
    // in order; so once this reply is in, so is every message it caused.
    CVorCliSes* session = m_viewer->ses();
    TCliReply reply(session);
    if (!session->PacketExec(Packet::recByKeyLink, "", 0, reply.slot()) || !reply.wait(settlePatienceMs))
        return TFailure{"Сервер не ответил"};
    // Messages are taken on the next turn of the event loop, and drawn by the refresh after that.
    if (!waitFor(
            [this] {
                // Both must hold at once: with the queue empty, changed elements may still await
                // drawing, and with nothing changed, messages may still wait to be taken.
                return !m_viewer
                       || (m_viewer->abo()->waitingCount() == 0 && m_viewer->binding().changedSdes.isEmpty());
            },
            settlePatienceMs))
        return TFailure{QString("Схема не перерисована за %1 с").arg(settlePatienceMs / 1000)};
    if (!m_viewer)
        return TFailure{"Просмотр схем закрылся"};
    return {};
}
