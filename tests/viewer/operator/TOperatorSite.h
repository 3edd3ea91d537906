#pragma once

#include "../TViewerSite.h"

#include "binding/TSchBindMeas.h"
#include "client/CVorCliSes.h"
#include "server/CVorServer.h"

#include <QAbstractButton>
#include <QTest>

/// The small scheme with the breaker closed in the field and normally closed, shown to dispatcher1, who
/// may enter values by hand; the position and the analog are in service, and the line has an accident flag.
class OperatorSite : public ViewerSite
{
protected:
    void SetUp() override;

    TSchBindMeas& position() const { return *viewer->binding().FindMeas(102); }
    TSchBindMeas& analog() const { return *viewer->binding().FindMeas(202); }
    CPopMessageBox* box() const { return viewer->popMessageBox(); }
    bool asking() const
    {
        return box() && box()->isVisible() && box()->text().startsWith("Вы действительно");
    }
    /// Clicks the button of the box that has that role: 0 accepts, 1 cancels.
    void click(int role) const;
    /// Any message that the requests before would have brought has arrived once a later one is answered.
    void roundTrip();

    CVorSchemeView* viewer = nullptr;
};
