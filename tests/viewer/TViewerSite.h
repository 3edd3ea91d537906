#pragma once

#include "client/CPopMessageBox.h"
#include "client/CPopProgressBar.h"
#include "host/CWorkstation.h"
#include "support/TTestSite.h"
#include "support/TestSession.h"
#include "viewer/CVorSchemeView.h"

#include <QFileInfo>

class QAction;
class QMenu;

#include <gtest/gtest.h>

/// A site that serves one small bound scheme, "test.xsde_", with its style files: a breaker with its
/// position, a line with an analog value that warns outside 10 to 90, shown as a number and as a bar. The
/// viewer comes from the plug-in, as the host makes it.
class ViewerSite : public testing::Test
{
protected:
    ViewerSite();
    /// With `TTestSite::Content::Demo`, the demonstration site with its own schemes, its simulation off.
    explicit ViewerSite(TTestSite::Content content);

    CWorkstation& workstation() { return site.workstation(1); }
    CFaultyTransport& transport() { return site.transport(1); }

    /// A viewer made by the host and given the command that names the scheme.
    CVorSchemeView* open(const QString& command = QStringLiteral("FILE=test.xsde_"));
    /// Waits until the viewer's load has ended one way or the other: true when the scheme is shown.
    static bool settled(CVorSchemeView* viewer);
    static bool failed(const CVorSchemeView* viewer);
    /// A right click where the item stands, or on the empty corner of the scheme without one: the menu
    /// shown, null when none comes up.
    static QMenu* rightClick(CVorSchemeView* viewer, const CSchZironBaseItem* item);
    /// The menu's entry of that text, or null, also for no menu.
    static QAction* entry(const QMenu* menu, const QString& text);
    /// Rows through the session of the workstation, as any writer makes them.
    void write(const QByteArray& table, const CNUArray& records);
    void write(const QByteArray& table, std::initializer_list<NURField> fields,
               const std::vector<std::vector<NURVar>>& rows, NURFlags flag = NURFlags::New);
    /// The server's id of the switch position of a scheme element's equipment; 0 when it has none.
    static int positionOf(CVorSchemeView* viewer, int element);
    /// The position as the field reports it; the server works out the topology anew.
    void fieldSets(CVorSchemeView* viewer, int element, bool closed) const;
    /// How many requests a whole load sends, counted on a load that goes well.
    int requestsOfALoad();
    /// The converted scheme of the fetched one.
    QFileInfo converted() const;

    TTestSite site;
};
