#include "viewer/TViewerSite.h"

#include "scheme/CSchModel.h"
#include "scheme/view/CSchHint.h"
#include "scheme/view/CSchView.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <iostream>
#include <malloc.h>

namespace {

quint32 setting(const char* name, quint32 fallback)
{
    bool ok = false;
    const quint32 value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

/// The bytes the allocator has handed out and not got back: what a leak makes grow, unlike the resident
/// size, which keeps pages that were freed.
qint64 allocated()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
    return qint64(mallinfo2().uordblks);
}

/// The demonstration's substation, shown in a window with hints on, loaded and hinted again and again.
class Memory : public ViewerSite
{
protected:
    Memory() : ViewerSite(TTestSite::Content::Demo) {}

    void SetUp() override
    {
        viewer = open(QStringLiteral("FILE=ps-severnaya.xsde"));
        ASSERT_TRUE(viewer && settled(viewer)) << (viewer ? viewer->lastError().toStdString() : "");
        viewer->window()->resize(1200, 900);
        viewer->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer->window()));
        viewer->findChild<QAction*>(QStringLiteral("actHintMode"))->trigger();
    }

    /// Loads the scheme anew, as the host's command does.
    void reload(const QString& scheme)
    {
        viewer->SetParamCommand("FILE=" + scheme);
        ASSERT_TRUE(settled(viewer)) << viewer->lastError().toStdString();
    }

    /// Rests the pointer on the n-th bound item, then right-clicks it, and closes the menu.
    void hintAndMenu(int n)
    {
        CSchModel* model = viewer->model();
        CSchZironBaseItem* item = model->getItemByIndex(n % model->getNumberOfItems());
        CSchView* view = viewer->view();
        view->centerOn(item);
        view->setHintDelay(0);
        const QPoint at = view->mapFromScene(item->sceneBoundingRect().center());
        QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QTest::qWait(1);
        viewer->AppIdleEvent();
        if (QMenu* menu = rightClick(viewer, item))
            menu->hide();
        view->objHint->hide();
    }

    CVorSchemeView* viewer = nullptr;
};

} // namespace

// Counts and the bound are settings, so that a long run can be made by hand: VOR_MEMORY_RELOADS and
// VOR_MEMORY_HINTS, with VOR_MEMORY_BOUND_KB the growth allowed after the warm-up.
TEST_F(Memory, ReloadsHintsAndMenusLeaveTheAllocatedMemoryFlat)
{
    const int reloads = int(setting("VOR_MEMORY_RELOADS", 20));
    const int hints = int(setting("VOR_MEMORY_HINTS", 1000));
    const qint64 bound = qint64(setting("VOR_MEMORY_BOUND_KB", 2048)) * 1024;
    const QString schemes[] = {QStringLiteral("rajon.xsde"), QStringLiteral("ps-severnaya.xsde")};
    // The warm-up fills what is made once: caches of glyphs and symbols, the pop-ups made on first use.
    for (int n = 0; n < 4; ++n)
        reload(schemes[n % 2]);
    for (int n = 0; n < 200; ++n)
        hintAndMenu(n);
    ASSERT_FALSE(HasFatalFailure());
    const qint64 before = allocated();

    for (int n = 0; n < reloads; ++n) {
        reload(schemes[n % 2]);
        ASSERT_FALSE(HasFatalFailure());
        for (int h = 0; h < hints / std::max(reloads, 1); ++h)
            hintAndMenu(h);
    }
    // Measured on the scheme of the warm-up's end.
    reload(schemes[1]);
    ASSERT_FALSE(HasFatalFailure());
    const qint64 after = allocated();
    std::cerr << "allocated after the warm-up " << before / 1024 << " KiB, at the end " << after / 1024
              << " KiB, after " << reloads << " reloads and " << hints << " hints and menus\n";
    EXPECT_LE(after - before, bound);
}
