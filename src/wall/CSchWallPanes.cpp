/*
 * Turns a scheme name into a pane on the wall. SchLoad puts an empty pane into a sub-window,
 * fetches the form, converts it when the converted copy is not current, and opens it; a failure
 * closes the window and gives null. Its callers, SetParamMod here and VideoStateLoad, then set
 * geometry, scale and scroll in that order and append the window to shownWindows. SetParamMod also
 * marks the layout as edited, because its pane comes from the dispatcher and not from the wall.
 */
#include "wall/CSchWall.h"

#include "client/CStringParams.h"
#include "client/CVorCliApp.h"
#include "client/CVorToolObject.h"
#include "data/Files.h"
#include "scheme/CSchModel.h"
#include "scheme/CSchStyleOfScheme.h"
#include "scheme/document/CSchQuorlConverter.h"
#include "scheme/view/CSchView.h"
#include "viewer/loading/TSchConvertFiles.h"
#include "wall/CPopScheme.h"

#include <QFileInfo>
#include <QLibrary>
#include <QMdiSubWindow>

#include <functional>
#include <memory>

// The panes of the wall: each a scheme fetched from the server and opened without live data, from a wall
// state or from the viewer's "open".

namespace {

constexpr int toolDone = 2;

} // namespace

QMdiSubWindow* CSchWall::SchLoad(const QString& name, const QString& caption)
{
    RestructureBegin(QStringLiteral("SchLoad"));
    // Ends the restructure on whichever return is taken. The pointer is this only because
    // unique_ptr skips its deleter for null; nothing is deleted.
    const std::unique_ptr<void, std::function<void(void*)>> ending(this, [this](void*) { RestructureEnd(); });

    auto* pane = new CPopScheme(mdiArea);
    pane->schemeName = name;
    pane->schemeCaption = caption;
    QMdiSubWindow* window =
        mdiArea->addSubWindow(pane, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                        | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowIcon(QIcon(QStringLiteral(":/res/operlog.svg")));
    window->setWindowTitle(caption);
    const QString root = app() ? app()->rootDir : QString();
    formsCacheDir =
        QStringLiteral("%1%2/%3/.xsde_/").arg(root, QStringLiteral("files"), QStringLiteral("forms"));
    const auto failed = [window] {
        window->close();
        return nullptr;
    };

    // A name that would leave the forms folder is no scheme of the site.
    if (!pathInside(formsCacheDir, name))
        return failed();
    const std::unique_ptr<CVorToolObject> fetch(
        doLoadForm(QStringLiteral("forms/.xsde_/") + name, QStringLiteral("forms/.xsde_"), QString()));
    if (!fetch)
        return failed();
    // Run here and deleted here: its end is no news for the module's report of its tools.
    disconnect(fetch.get(), &CVorToolObject::signal_synch_finished, this, &CVorCliMod::slot_toolFinished);
    fetch->Perform(false);
    if (fetch->state() != toolDone)
        return failed();

    const auto files = TSchConvertFiles::of(formsCacheDir, name);
    if (!files.current()) {
        CSchQuorlConverter converter;
        if (!converter.convertFile(files.source, files.target))
            return failed();
        QSetFileTime(files.target, QFileInfo(files.source).lastModified());
    }

    // Symbols and style are put in place before openScheme, which opens the scheme in the same
    // model.
    const TSchStyleFiles shared = TSchStyleFiles::of(root);
    pane->model->symbolLibraryPath = shared.symbols;
    if (pane->model->getStyleOfScheme() && QFileInfo::exists(shared.style))
        pane->model->getStyleOfScheme()->load(shared.style);
    pane->model->openScheme(files.target);
    pane->view->setBackGroundColor(pane->model->getPageBackGroundColor(0));
    pane->view->interactionFlag = false;
    pane->view->setScale(1.0f);

    pane->show();
    window->show();
    // Filter and scroll signal are attached last, so that what happens while the pane opens is not
    // taken for the dispatcher's work and the title stays the plain caption until a scroll.
    window->installEventFilter(this);
    connect(pane, &CPopScheme::signal_pos_changed, this, &CSchWall::slot_pos_changed);
    return window;
}

// Handles "open" and leaves other names to the base class. Gives 1 when the scheme is on the wall,
// whether newly added or there before, 0 when there is no wall or no picture yet, and -1 when it
// could not be opened.
int CSchWall::SetParamMod(const QString& name, const QString& value)
{
    if (name.compare(QLatin1String("open"), Qt::CaseInsensitive) != 0)
        return CVorCliMod::SetParamMod(name, value);
    if (wallName.isEmpty() || mdiArea->width() <= 0 || mdiArea->height() <= 0)
        return 0;
    const CStringParams params(value, u',');
    const QString file = params.getValue(QStringLiteral("file"));
    const auto same = [&file](const QString& other) { return other.compare(file, Qt::CaseInsensitive) == 0; };
    if (same(majorName))
        return 1;
    for (QMdiSubWindow* window : shownWindows)
        if (const auto* pane = qobject_cast<CPopScheme*>(window->widget()); pane && same(pane->schemeName))
            return 1;

    QMdiSubWindow* window = SchLoad(file, params.getValue(QStringLiteral("caption")));
    if (!window)
        return -1;
    const int width = mdiArea->width();
    const int height = mdiArea->height();
    // A quarter in from the left and top at half the size, so centred: in a 1200 x 800 area the
    // pane is 600 x 400 at (300, 200).
    WinSetGeometry(window, (width / 2) / 2, (height / 2) / 2, width / 2, height / 2);
    // A scale that is no number becomes 0, which WinSetScale takes as a fit to the whole size.
    WinSetScale(window, params.getValue(QStringLiteral("scale")).toDouble());
    WinSetScrollPos(window, params.getValue(QStringLiteral("posX")).toDouble(),
                    params.getValue(QStringLiteral("posY")).toDouble());
    shownWindows.append(window);
    // A pane added is the dispatcher's change, even while the wall's window is not shown to move it.
    SetIsEdit(true);
    char zeros[24] = {};
    doCall(CliCall::WallPaneAdded, zeros);
    mdiArea->setActiveSubWindow(window);
    return 1;
}

QString CSchWall::GetParamProfile()
{
    if (!library())
        return {};
    CStringParams profile;
    profile.setValue(QStringLiteral("cpp_mod"),
                     QStringLiteral("%1.%2").arg(QFileInfo(library()->fileName()).baseName(), moduleName()));
    return profile.getParams(u',');
}

QString CSchWall::GetParamState()
{
    return {};
}
