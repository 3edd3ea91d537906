/*
 * Builds a small site on disk and in the server, then drives a scheme viewer on it as a user
 * would. The constructor lays out the scheme and style files and writes the network through the
 * session of workstation 1. After that a test opens a viewer, waits in settled(), and only then
 * reads bindings, clicks or publishes values, because the binding is filled by the load.
 */
#include "TViewerSite.h"

#include "TTestNetwork.h"

#include "binding/TSchBindMeas.h"
#include "binding/TSchBindSde.h"
#include "binding/TSchBindTech.h"
#include "client/CVorCliSes.h"
#include "data/CNUArray.h"
#include "data/NuxTime.h"
#include "data/ServerText.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "scheme/view/CSchView.h"
#include "server/CVorServer.h"
#include "support/TestRecords.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>

namespace {

const QByteArray schemeStyle = R"(<?xml version="1.0" encoding="UTF-8"?>
<SchemeStyle><Background color="#ffffff"/><Voltage kv="110" color="#0000ff"/></SchemeStyle>
)";

const QByteArray symbolLibrary = R"(<?xml version="1.0" encoding="UTF-8"?>
<SymbolLibrary lineWidth="2"/>
)";

// QFile::open creates no folders, so the path is made first. The file is closed when `file` goes
// out of scope.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

ViewerSite::ViewerSite() : ViewerSite(TTestSite::Content::Empty) {}

// The demonstration content brings its own schemes, so neither the files nor the test network are
// added to it.
ViewerSite::ViewerSite(TTestSite::Content content) : site(content)
{
    if (content == TTestSite::Content::Demo)
        return;
    const QString files = site.folder() + QStringLiteral("/files/");
    // The same drawing is stored under both names; open() asks for "test.xsde_" by default.
    writeFile(files + "forms/.xsde_/test.xsde", testScheme);
    writeFile(files + "forms/.xsde_/test.xsde_", testScheme);
    writeFile(files + "scheme/default.zstyle", schemeStyle);
    writeFile(files + "scheme/default.sstl", symbolLibrary);

    writeTestNetwork(*workstation().session());
}

// A null module, or one of another class, comes back as null. Check the result before handing it
// to settled(), which dereferences it.
CVorSchemeView* ViewerSite::open(const QString& command)
{
    return qobject_cast<CVorSchemeView*>(workstation().openModule(QStringLiteral("schView"), command));
}

bool ViewerSite::failed(const CVorSchemeView* viewer)
{
    // isVisibleTo() rather than isVisible(): the box counts as shown even while the viewer's own
    // window is hidden, as it is in tests that never show it.
    const CPopMessageBox* box = viewer->popMessageBox();
    return box && box->isVisibleTo(viewer) && box->objectName() == QLatin1String("MOD_CLOSE");
}

// The wait ends early on a failure, so a broken load doesn't use up the 30 seconds. Because a
// failure also ends the wait, the outcome is examined again afterwards.
bool ViewerSite::settled(CVorSchemeView* viewer)
{
    // Long enough for a loaded machine; a load that hangs fails the test rather than the run.
    const bool ended = QTest::qWaitFor(
        [viewer] { return failed(viewer) || (viewer->moduleBusy() == 0 && viewer->toolList().isEmpty()); },
        30000);
    return ended && !failed(viewer) && viewer->isSchemeOpened();
}

QMenu* ViewerSite::rightClick(CVorSchemeView* viewer, const CSchZironBaseItem* item)
{
    CSchView* view = viewer->view();
    // An item's centre is converted from scene to view coordinates; the (5, 5) used without an
    // item is already in viewport pixels.
    const QPoint at = item ? view->mapFromScene(item->sceneBoundingRect().center()) : QPoint(5, 5);
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at);
    QMenu* menu = viewer->shownContextMenu();
    return menu && QTest::qWaitFor([menu] { return menu->isVisible(); }) ? menu : nullptr;
}

QAction* ViewerSite::entry(const QMenu* menu, const QString& text)
{
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

void ViewerSite::write(const QByteArray& table, const CNUArray& records)
{
    writeRecords(*workstation().session(), table, records);
}

void ViewerSite::write(const QByteArray& table, std::initializer_list<NURField> fields,
                       const std::vector<std::vector<NURVar>>& rows, NURFlags flag)
{
    write(table, recordsOf(fields, rows, flag));
}

// `element` is the id of an sdeobject, not of its techobject: 11 for the breaker gives 102. Only
// the first equipment of the element is searched.
int ViewerSite::positionOf(CVorSchemeView* viewer, int element)
{
    const TSchBindSde* sde = viewer->binding().FindSde(element);
    if (!sde || sde->techs.isEmpty())
        return 0;
    for (const TSchBindMeas* meas : sde->techs.first()->meas)
        if (meas->signalKind == 1)
            return meas->id;
    return 0;
}

// Needs a settled viewer and an element with a position, since the id to publish is looked up in
// the viewer's binding.
void ViewerSite::fieldSets(CVorSchemeView* viewer, int element, bool closed) const
{
    const double now = CTimeUTC();
    site.server().publish({positionOf(viewer, element), int(closed), 0, now, now});
}

QFileInfo ViewerSite::converted() const
{
    // workstation() isn't const, hence the cast in this const method.
    return QFileInfo(const_cast<ViewerSite*>(this)->workstation().rootDir + "files/forms/.xsde_/test.xml");
}

int ViewerSite::requestsOfALoad()
{
    const int before = transport().sentCount();
    CVorSchemeView* viewer = open();
    EXPECT_TRUE(viewer && settled(viewer));
    // The difference is taken before closeModule(), so requests sent while closing don't count.
    const int sent = transport().sentCount() - before;
    workstation().closeModule(viewer);
    return sent;
}
