/*
 * Carries the layout between the server and the window. ModuleStart subscribes and asks,
 * MessageData keeps an accepted state as text, and AppIdleEvent later has VideoStateLoad turn that
 * text into windows. VideoStateLoad multiplies wall units by the main scale; slot_confirm divides
 * again through paneInWallUnits and sends the result. Confirming clears the edit flag, which is
 * what lets the wall's answer be shown.
 */
#include "wall/CSchWall.h"

#include "client/CVorCliAbo.h"
#include "client/CVorCliSes.h"
#include "client/CVorToolObject.h"
#include "data/ServerText.h"
#include "data/protocol/EventCodes.h"
#include "data/protocol/Messages.h"
#include "data/protocol/NUXCliParam.h"
#include "scheme/view/CSchView.h"
#include "wall/CPopScheme.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTextCodec>

// The wall's state goes through the server: the module asks for it at start, shows each state that
// comes, and sends the confirmed layout, which comes back as the wall's next state.

namespace {

const QByteArray stateCaption = toServerText(QStringLiteral("Состояние видеостены"));
constexpr char iniFile[] = "VorArm.ini";

QString wallText(const QString& name, int width, int height)
{
    return QStringLiteral(" %1 (%2 X %3): ").arg(name).arg(width).arg(height);
}

CPopScheme* paneOf(QMdiSubWindow* window)
{
    return window ? qobject_cast<CPopScheme*>(window->widget()) : nullptr;
}

} // namespace

bool CSchWall::ModuleStart()
{
    if (!CVorCliMod::ModuleStart())
        return false;
    scrollAreaWidget->setGeometry(0, 0, 0, 0);
    QFile ini(QString::fromLatin1(iniFile));
    if (CVorCliSes* session = ses(); session && ini.open(QIODevice::ReadOnly)) {
        wallName = wallNameOfIni(session->codec()->toUnicode(ini.readAll()));
        if (!wallName.isEmpty())
            wallLabel->setText(QStringLiteral(" %1 (00000 X 00000): ").arg(wallName));
    }
    if (wallName.isEmpty())
        return true;
    // The subscription goes first, so the answer to the request cannot arrive unheard.
    const int codes[] = {EventCode::wallState};
    if (abo())
        abo()->SubEvent(codes, 1);
    sendToWall(wallStateRequest(wallName));
    return true;
}

bool CSchWall::sendToWall(const QString& command)
{
    CVorCliSes* session = ses();
    return session
           && session->EventNew(0.0, 0.0, EventCode::wallCommand, {}, stateCaption, toServerText(command),
                                nullptr, 0, {});
}

bool CSchWall::MessageData(NUXCliParam* prm)
{
    if (!prm || prm->kind() != MessageKind::Event)
        return true;
    const auto event = readEvent(prm->rec);
    if (!event || event->code != EventCode::wallState)
        return true;
    const QString text = fromServerText(event->comment);
    // A damaged state, or one of another wall, would only take the place of this wall's.
    const auto state = readWallState(text);
    if (!state || state->name.compare(wallName, Qt::CaseInsensitive) != 0)
        return true;
    // The same text twice is normally no news. After a confirm it is: a wall that kept its old
    // layout may answer with the old text while the window still shows the new one.
    if (text != lastStateXml || awaitingAnswer) {
        lastStateXml = text;
        stateChanged = true;
        awaitingAnswer = false;
    }
    return true;
}

void CSchWall::VideoStateLoad()
{
    RestructureBegin(QStringLiteral("VideoStateLoad"));
    // Ends the restructure and drops the edit flag; a return added below has to go through it.
    const auto done = [this] {
        RestructureEnd();
        SetIsEdit(false);
    };
    for (const char* file : {"scheme/default.sstl", "scheme/default.zstyle"})
        if (CVorToolObject* tool = doLoadFile(QLatin1String(file), QStringLiteral("scheme"), QString()))
            tool->Perform(true);

    const auto state = readWallState(lastStateXml);
    if (!state || state->name.compare(wallName, Qt::CaseInsensitive) != 0)
        return done();
    wallWidth = state->width;
    wallHeight = state->height;
    // Fits the picture only while it has no size, so later states keep the main scale the
    // dispatcher chose. k below is read after this, since mainScale may change here.
    if (mdiArea->width() <= 0 || mdiArea->height() <= 0)
        MainSetScale(0);
    wallLabel->setText(wallText(wallName, wallWidth, wallHeight));
    const TSchWallState::Major& major = state->major;
    majorName = major.name;
    majorCaption = major.caption;
    majorFocused = major.focused;
    majorScale = major.scale;
    majorPosx = major.posx;
    majorPosy = major.posy;
    mainSchemeLabel->setText(majorCaption);

    // Open panes are taken over by name, so only schemes without one are fetched. shownWindows is
    // emptied up front because eventFilter, quiet during a restructure, would not take out the
    // windows closed below.
    QList<QMdiSubWindow*> old = shownWindows;
    shownWindows.clear();
    unloaded.clear();
    const double k = mainScale;
    for (const auto& entry : state->panes) {
        QMdiSubWindow* window = nullptr;
        for (QMdiSubWindow* candidate : old)
            if (paneOf(candidate)->schemeName.compare(entry.name, Qt::CaseInsensitive) == 0) {
                window = candidate;
                // Taking the window out gives it to one entry at most. The loop must end here, as
                // the list it runs over has just changed.
                old.removeOne(candidate);
                break;
            }
        if (!window)
            window = SchLoad(entry.name, entry.caption);
        if (!window) {
            unloaded.push_back(entry);
            continue;
        }
        // With k = 0.25 an entry at (400, 200) of 800 x 600 becomes (100, 50) of 200 x 150, and
        // its scale of 80 % becomes 0.2. Size comes before scale because a fit depends on it, and
        // scroll last because zooming can move it.
        WinSetGeometry(window, int(entry.geometry.x() * k), int(entry.geometry.y() * k),
                       int(entry.geometry.width() * k), int(entry.geometry.height() * k));
        WinSetScale(window, entry.scale / 100 * k);
        WinSetScrollPos(window, entry.scroll.x() * k, entry.scroll.y() * k);
        shownWindows.append(window);
    }
    for (QMdiSubWindow* window : old)
        window->close();
    if (shownWindows.isEmpty())
        popupSchemeLabel->clear();
    else
        mdiArea->setActiveSubWindow(shownWindows.last());
    showMainScale();
    // Called directly, as no activation signal comes when the active window stays the same.
    slot_subWindowActivated(mdiArea->currentSubWindow());
    done();
}

void CSchWall::slot_confirm()
{
    std::vector<TSchWallState::Pane> panes;
    for (QMdiSubWindow* window : mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (const CPopScheme* pane = paneOf(window))
            panes.push_back(paneInWallUnits(pane->schemeName, pane->schemeCaption, window->geometry(),
                                            pane->view->getScale(), pane->view->getScrollPos(), mainScale));
    // These are in wall units already and go back unconverted.
    panes.insert(panes.end(), unloaded.begin(), unloaded.end());
    // A layout that did not leave stays the dispatcher's edit, to be sent again.
    const TSchWallState::Major major{majorCaption, majorName, majorFocused, majorScale, majorPosx, majorPosy};
    if (!sendToWall(writeWallState(wallName, major, panes)))
        return;
    awaitingAnswer = true;
    SetIsEdit(false);
}

void CSchWall::slot_cancel()
{
    VideoStateLoad();
}
