#include "measure/CBenchRun.h"

#include "client/CVorCliAbo.h"
#include "client/CVorCliSes.h"
#include "data/protocol/Requests.h"
#include "host/CHost.h"
#include "host/CWorkstation.h"
#include "host/CWorkstationWindow.h"
#include "host/THostRun.h"
#include "host/TSchemeLoad.h"
#include "scheme/view/CSchView.h"
#include "viewer/CVorSchemeView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

namespace {

/// A scheme of 50,000 elements converts and binds in well under this on a loaded machine; a load that
/// takes longer has hung.
constexpr int loadPatienceMs = 600'000;
constexpr int replyPatienceMs = 120'000;

} // namespace

TResult<std::unique_ptr<CBenchRun>> CBenchRun::start(const QString& site, QSize frame)
{
    std::unique_ptr<CBenchRun> run(new CBenchRun);
    THostOptions options;
    options.site = site;
    run->m_host = std::make_unique<CHost>(options);
    if (auto started = run->m_host->start(); !started)
        return started.failure();
    run->m_workstation = run->m_host->workstation(0);
    run->m_frame = frame;
    return run;
}

CBenchRun::~CBenchRun() = default;

CVorServer& CBenchRun::server() const
{
    return m_host->siteServer();
}

TResult<double> CBenchRun::open(const QString& scheme, bool convert)
{
    if (m_viewer) {
        m_workstation->closeModule(m_viewer);
        QCoreApplication::processEvents();
    }
    // The viewer converts again when its converted copy is missing.
    const QString converted = m_workstation->rootDir + QStringLiteral("files/forms/.xsde_/")
                              + QFileInfo(scheme).completeBaseName() + QStringLiteral(".xml");
    if (convert && QFileInfo::exists(converted) && !QFile::remove(converted))
        return TFailure{QString("Не удалить %1").arg(converted)};
    QElapsedTimer clock;
    clock.start();
    CVorCliMod* module =
        m_workstation->openModule(QLatin1String(HostModule::scheme), QStringLiteral("FILE=%1").arg(scheme));
    m_viewer = qobject_cast<CVorSchemeView*>(module);
    if (!m_viewer)
        return TFailure{"Просмотр схем не открылся"};
    const QString errorBefore = m_viewer->lastError();
    if (!waitUntil([&] { return !m_viewer || loadState(*m_viewer, errorBefore) != LoadState::Loading; },
                   loadPatienceMs))
        return TFailure{QString("Схема не показана за %1 с").arg(loadPatienceMs / 1000)};
    if (!m_viewer || !m_viewer->isSchemeOpened())
        return TFailure{QString("Схема не показана: %1").arg(m_viewer ? m_viewer->lastError() : QString())};
    // The window takes the frame's size once there is a view to measure it by.
    QWidget* viewport = m_viewer->view()->viewport();
    if (viewport->size() != m_frame) {
        QWidget* window = m_workstation->window();
        window->resize(window->size() + m_frame - viewport->size());
        QCoreApplication::processEvents();
        if (viewport->size() != m_frame)
            return TFailure{
                QString("Окно схемы не принимает размер %1 x %2").arg(m_frame.width()).arg(m_frame.height())};
        // This first load is timed at a size not the frame's: once more.
        return open(scheme, convert);
    }
    paint();
    return clock.nsecsElapsed() / 1e6;
}

void CBenchRun::paint()
{
    m_viewer->view()->viewport()->repaint();
}

TResult<> CBenchRun::flushServer()
{
    // The server sends what a value changed, the network's new states included, before it answers any
    // request that came after the value, and it answers in order.
    CVorCliSes* session = m_viewer->ses();
    TCliReply reply(session);
    if (!session->PacketExec(Packet::recByKeyLink, "", 0, reply.slot()) || !reply.wait(replyPatienceMs))
        return TFailure{"Сервер не ответил"};
    return {};
}

bool CBenchRun::waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // Wakes the loop to look at the time when nothing else happens.
    QTimer beat;
    beat.start(10);
    while (!done()) {
        if (clock.hasExpired(timeoutMs))
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}
