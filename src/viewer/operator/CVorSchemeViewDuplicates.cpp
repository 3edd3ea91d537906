/*
 * Offers an element's duplicable measurements in a submenu, opens one window for the chosen key
 * and refills it when a change event concerns what it shows. The key travels in the menu action
 * from createDublMenu to slot_DublControl and on to createDublSetting. The window is made at first
 * use and then reused for each key.
 */
#include "viewer/CVorSchemeView.h"

#include "binding/TEventNciParse.h"
#include "binding/TSchBindMeas.h"
#include "client/VorDublies.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "scheme/view/CSchHint.h"
#include "scheme/view/CSchView.h"
#include "viewer/operator/TSchCandidates.h"

#include <QAction>

// Duplicated signals: the window that shows a signal beside the measurements that bring it over other
// channels, opened from the object menu and kept current by the server's reference-data changes.

namespace {

/// The size of the object the window stands beside.
const QSizeF signalObject(30, 50);

} // namespace

bool CVorSchemeView::createDublMenu(CSchZironBaseItem* item, QMenu* menu, QObject const* receiver,
                                    char const* slot)
{
    // Archive time other than 0.0 offers no entries, as does an item without a bound element.
    const TSchBindSde* sde = item ? bind.FindSde(item->getRTID()) : nullptr;
    if (!sde || !menu || archTime != 0.0)
        return false;
    const auto candidates =
        candidateMeasurements(*sde, [](const TSchBindMeas& meas) { return meas.duplicable; });
    return addCandidateEntries(
               menu, QStringLiteral("Дублирование"), candidates, false,
               [](const TSchBindMeas& meas) { return QVariant(meas.keyLink); }, receiver, slot)
           != nullptr;
}

void CVorSchemeView::slot_DublControl()
{
    const auto* action = qobject_cast<const QAction*>(sender());
    if (!contextItem || !action)
        return;
    if (schemeView && schemeView->objHint)
        schemeView->objHint->hide();
    createDublSetting(action->data().toString(), contextItem->getAnchorPoint());
}

bool CVorSchemeView::createDublSetting(const QString& key, QPointF pos)
{
    if (!dubliesWindow)
        dubliesWindow = new VorDublies(this);
    dubliesWindow->hide();
    dubliesWindow->SetObject(key, ses());
    // The size is read after SetObject, so the place is worked out for the window as filled; the
    // last 0 marks pos as scene coordinates.
    dubliesWindow->move(calcDialogPos(pos, signalObject, QSizeF(dubliesWindow->size()), 0).toPoint());
    dubliesWindow->moveToTop();
    return true;
}

void CVorSchemeView::doDublChangeEvent(TEventNciParse& event)
{
    if (!dubliesWindow || !dubliesWindow->isVisible())
        return;
    // An event matters when it names the window's own key or one of those it lists; a hidden
    // window is skipped, as createDublSetting fills it again on opening.
    const QString key = QString::fromUtf8(event.objKey);
    if (key == dubliesWindow->objectKey() || dubliesWindow->listedKeys().contains(key))
        dubliesWindow->SetObject(key, ses());
}
