#include "viewer/CVorSchemeView.h"

#include "client/CVorCliApp.h"
#include "dialogs/CVorDialogCollection.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchCompositeBaseItem.h"
#include "scheme/view/CSchView.h"
#include "viewer/composite/CVorCompositeDialog.h"
#include "viewer/composite/TSchCompositeGeometry.h"
#include "viewer/live/TSchStateRender.h"
#include "viewer/loading/TSchConvertFiles.h"
#include "viewer/topology/TSchTopoElements.h"

#include <algorithm>

// The viewer's side of the composite windows: opening them from a composite item, redrawing into them
// whatever it redraws of its own, and closing them all before the scheme they show goes.

void CVorSchemeView::slot_CompositeScheme()
{
    auto* item = dynamic_cast<CSchCompositeBaseItem*>(contextItem);
    if (!schemeView || !schemeModel || !item || !item->isComposite())
        return;
    TSchBindSde* sde = bind.FindSde(item->getRTID());
    if (!sde)
        return;
    if (CVorCompositeDialog* open = compositeWindows.value(sde)) {
        open->displayScheme();
        return;
    }
    // Without a sub-scheme there is nothing to show, and no window.
    QString text;
    QString name;
    if (!schemeModel->getCompositeScheme(item, text, name, true))
        return;
    auto* window = new CVorCompositeDialog(this, schemeView, QPointF(0, 0));
    const int rotation = TSchCompositeGeometry::rotationOf(item->getRotation(), item->isMirrored());
    if (!openCompositeWindow(window, text, name, rotation))
        return;
    const QRectF box = item->sceneDrawnRect();
    window->move(calcDialogPos(box.topLeft(), box.size(), QSizeF(window->size()), 0).toPoint());
    startCompositeWindow(window);
}

void CVorSchemeView::slot_CompositeTP_Scheme()
{
    auto* item = dynamic_cast<CSchModelCompositeTP_Item*>(contextItem);
    if (!schemeView || !schemeModel || !item)
        return;
    QString text;
    QString name;
    if (!schemeModel->getCompositeTP_Scheme(item, text, name, false))
        return;
    name = item->getDispName();
    const QPoint at = schemeView->mapFromScene(item->getAnchorPoint());
    auto* window = new CVorCompositeDialog(this, schemeView, QPointF(at));
    if (!openCompositeWindow(window, text, name, 0))
        return;
    window->setPodpisVisible(false);
    startCompositeWindow(window);
}

bool CVorSchemeView::openCompositeWindow(CVorCompositeDialog* window, const QString& text,
                                         const QString& name, int rotation)
{
    const QString root = app() ? app()->rootDir : QString();
    if (!window->openCompositeScheme(text, TSchStyleFiles::of(root).symbols,
                                     schemeModel->getBackGroundColor(0), rotation)) {
        delete window;
        return false;
    }
    window->setWindowTitle(name);
    window->setViewAlignment(Qt::AlignLeft | Qt::AlignTop);
    window->setViewScrollBar(true);
    window->setViewScale(1.0f);
    return true;
}

void CVorSchemeView::startCompositeWindow(CVorCompositeDialog* window)
{
    // A window opened near an edge of the scheme moves in, so that it shows whole where it can.
    const QRect area = schemeView->geometry();
    const QPoint at(
        std::clamp(window->x(), area.left(), std::max(area.left(), area.right() + 1 - window->width())),
        std::clamp(window->y(), area.top(), std::max(area.top(), area.bottom() + 1 - window->height())));
    window->move(at);
    window->displayScheme();
    window->kind = CVorDialogCollection::CompositeWindow;
    connect(window, &CPopTemplate::signalVorCliWidgetClosed, this, &CVorSchemeView::slot_CliWidgetClosed);
    dialogCollection->add(window, CVorDialogCollection::CompositeWindow);
    // A window opened while another pop-up holds the scheme is held with it until that pop-up closes.
    if (CSchView* view = window->view()) {
        view->interactionFlag = schemeView->interactionFlag;
        view->setInteractive(schemeView->isInteractive());
        view->setEnabled(schemeView->isEnabled());
    }
    window->doCompositePrepare();
}

void CVorSchemeView::addCompositeElements(CVorCompositeDialog* window, const QSet<TSchBindSde*>& sdes)
{
    for (TSchBindSde* sde : sdes)
        compositeWindows.insert(sde, window);
}

void CVorSchemeView::forgetCompositeWindow(QWidget* window)
{
    for (auto entry = compositeWindows.begin(); entry != compositeWindows.end();)
        entry = entry.value() == window ? compositeWindows.erase(entry) : std::next(entry);
}

TSchRenderSettings CVorSchemeView::compositeRenderSettings() const
{
    TSchRenderSettings settings;
    settings.topologyGround = topologyGround;
    settings.trolleyTsToRepair = serverFeatures.trolleyTsToRepair;
    settings.equipmentItems = true;
    return settings;
}

void CVorSchemeView::drawCompositeWindows(TSchBindSde* sde)
{
    // Every redraw of the scheme passes here, so the lookup allocates nothing.
    for (auto [entry, end] = compositeWindows.equal_range(sde); entry != end; ++entry) {
        entry.value()->doSdeView(sde);
        entry.value()->topology().ViewChanged();
    }
}

void CVorSchemeView::showCompositeTopology(bool on)
{
    const auto windows = findChildren<CVorCompositeDialog*>(QString(), Qt::FindDirectChildrenOnly);
    for (CVorCompositeDialog* window : windows) {
        if (!window->model())
            continue;
        if (on)
            window->topology().ViewAll();
        else
            removeTopologyStyles(*window->model());
    }
}

void CVorSchemeView::closeCompositeWindows()
{
    // A window shows the states of this scheme's binding, and its menu acts on them: it never outlives
    // them.
    const auto windows = findChildren<CVorCompositeDialog*>(QString(), Qt::FindDirectChildrenOnly);
    for (CVorCompositeDialog* window : windows)
        window->close_dialog();
    compositeWindows.clear();
}
