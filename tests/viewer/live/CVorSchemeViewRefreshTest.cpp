/*
 * Checks that a request to centre on an object is carried out at one refresh tick and then
 * forgotten, even when an object is indexed under an empty key.
 */
#include "../TViewerSite.h"

#include "scheme/view/CSchView.h"

#include <QTimerEvent>

namespace {

TEST_F(ViewerSite, ACentringRequestIsCarriedOutOnceEvenWithObjectsWithoutAKey)
{
    CVorSchemeView* viewer = open();
    ASSERT_TRUE(settled(viewer));
    // An equipment object bound without a server key is indexed under the empty key.
    viewer->binding().keyLinkIndex.insert(QString(), viewer->binding().FindTech(1011));
    // Enlarged, so that the view has room to scroll.
    viewer->SetParamMod("SCALE", "400");
    // Sends the timer event directly, which makes each tick happen at a known point.
    const auto tick = [viewer] {
        QTimerEvent event(viewer->refreshTimer());
        QCoreApplication::sendEvent(viewer, &event);
    };
    viewer->view()->setScrollPos(0, 0);
    const QPointF start = viewer->view()->getScrollPos();

    viewer->SetParamMod("OBJECT", "line");
    tick();
    EXPECT_NE(viewer->view()->getScrollPos(), start);
    viewer->view()->setScrollPos(0, 0);
    // A request still remembered would scroll the view away from the corner again.
    tick();
    tick();
    EXPECT_EQ(viewer->view()->getScrollPos(), start);
}

} // namespace
