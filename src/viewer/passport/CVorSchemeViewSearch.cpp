#include "viewer/CVorSchemeView.h"

#include "dialogs/CVorSearchDialog.h"

// The search window of the scheme shown: made on first use, shown again as it was left.

namespace {

/// Registered nowhere, so the search window freezes nothing while it is open.
constexpr int searchKind = 5;

} // namespace

void CVorSchemeView::slot_Search()
{
    if (!schemeView)
        return;
    if (!searchDialog) {
        searchDialog = new CVorSearchDialog(this, schemeModel);
        searchDialog->kind = searchKind;
        searchDialog->view = schemeView;
        searchDialog->fillAllSortedObjects();
        searchDialog->fillTable();
        connect(searchDialog, &CPopTemplate::signalVorCliWidgetClosed, this,
                &CVorSchemeView::slot_CliWidgetClosed);
        searchDialog->moveToCenter();
    }
    searchDialog->moveToTop();
}
