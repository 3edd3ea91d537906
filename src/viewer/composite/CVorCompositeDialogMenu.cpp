/*
 * Turns a click on an item of the sub-scheme into an operator action of the viewer. A right click
 * builds a menu and a double click goes straight to manual input; both first store the item, which
 * the action slots use later to find the equipment and to place the pop-up. The slots that open
 * controls take the measurement id from the chosen menu entry or, when called otherwise, work it
 * out from the equipment. An id of 0 opens nothing.
 */
#include "binding/TSchBindMeas.h"
#include "binding/TSchBindTech.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "scheme/view/CSchView.h"
#include "viewer/CVorSchemeView.h"
#include "viewer/composite/CVorCompositeDialog.h"
#include "viewer/operator/TSchCandidates.h"
#include "viewer/operator/TSchRemoteControlTest.h"

#include <QAction>
#include <QMenu>

// The window's context menu and double click: the viewer's operator actions for the equipment of the
// clicked item, offered by the same checks as in the viewer's own menus and carried out by the viewer.

namespace {

// Tells a menu choice from a direct call. The class name must be that of QAction itself, so a
// subclass with its own meta-object does not count; a null sender gives false.
bool fromAction(const QObject* sender)
{
    return sender && qstricmp(sender->metaObject()->className(), "QAction") == 0;
}

} // namespace

TSchBindTech* CVorCompositeDialog::equipmentOf(const CSchZironBaseItem* item) const
{
    return item && ownerViewer ? ownerViewer->binding().FindTech(item->getRTID_Tech()) : nullptr;
}

QPointF CVorCompositeDialog::actionPos() const
{
    // Beside the item as the window shows it, turned and scaled, in the viewer's coordinates.
    if (!contextItem || !schemeView || !ownerViewer)
        return pos();
    const QPoint inView = schemeView->mapFromScene(contextItem->getAnchorPoint());
    return mapTo(ownerViewer, schemeView->mapToParent(inView));
}

void CVorCompositeDialog::slot_viewRightMouseClick(CSchZironBaseItem* item, int x, int y)
{
    const QPoint at = mapToGlobal(QPoint(x, y));
    createContextMenu(item, at.x(), at.y());
}

void CVorCompositeDialog::createContextMenu(CSchZironBaseItem* item, int x, int y)
{
    // Removed before any check, so a click on an empty place or on an item without equipment also
    // takes the old menu away.
    delete compositeMenu.data();
    if (!item || !ownerViewer)
        return;
    contextItem = item;
    TSchBindTech* tech = equipmentOf(item);
    if (!tech)
        return;
    // An archive time of 0 means live data. Otherwise control, manual input and the log entry are
    // left out, and the normal position entries appear disabled.
    const bool live = ownerViewer->archiveTime() == 0.0;
    const QVector<TSchBindTech*> techs{tech};
    CVorSchemeView* viewer = ownerViewer;

    compositeMenu = new QMenu(this);
    QMenu* menu = compositeMenu;
    menu->addAction(passportAction);
    menu->addSeparator();
    // Control and manual entries come back to slots of this window, which place the pop-up beside
    // the clicked item; the retro, normal position and link entries go directly to the viewer.
    if (live)
        viewer->addControlEntries(techs, menu, this, SLOT(slot_remoteControl()));
    viewer->addRetroEntries(techs, menu, viewer, SLOT(slot_RetroControl()));
    if (QMenu* normal =
            viewer->addNormalPositionEntries(techs, menu, viewer, SLOT(slot_NormalPositionControl(bool)));
        normal && !live)
        for (QAction* action : normal->actions())
            action->setEnabled(false);
    if (live)
        viewer->addManualEntries(techs, menu, this, SLOT(slot_manualControl()), false);
    if (!menu->isEmpty())
        menu->addSeparator();
    viewer->createLinkMenu(item, menu, viewer, SLOT(slot_LinkExecute()));
    if (live) {
        menu->addSeparator();
        menu->addAction(viewer->operLogAction(item));
    }
    // Returns at once, so the menu has to outlive this method; it is kept until the next right
    // click or the closing of the window.
    menu->popup(QPoint(x, y));
}

void CVorCompositeDialog::slot_viewLeftMouseDoubleClick(CSchZironBaseItem* item, int, int)
{
    if (!item)
        return;
    contextItem = item;
    slot_manualControl();
}

void CVorCompositeDialog::slot_remoteControl()
{
    if (!schemeModel || !contextItem || !ownerViewer)
        return;
    hideHint();
    int id = 0;
    if (const QObject* from = sender(); fromAction(from)) {
        id = static_cast<const QAction*>(from)->data().toInt();
    } else if (const TSchBindTech* tech = equipmentOf(contextItem)) {
        const auto candidates = candidateMeasurements({const_cast<TSchBindTech*>(tech)}, remoteControlSuits);
        // Without a menu choice the equipment must leave no doubt: one suitable measurement is
        // taken, while none or two give 0.
        id = candidates.size() == 1 ? candidates.begin()->first : 0;
    }
    if (id != 0)
        ownerViewer->createRemoteControl(id, actionPos(), false);
}

void CVorCompositeDialog::slot_manualControl()
{
    if (!schemeModel || !contextItem || !ownerViewer)
        return;
    hideHint();
    int id = 0;
    bool test = false;
    if (const QObject* from = sender(); fromAction(from)) {
        id = static_cast<const QAction*>(from)->data().toInt();
    } else {
        TSchBindTech* tech = equipmentOf(contextItem);
        if (!tech)
            return;
        // The double click asks the server first, as the viewer's own double click does.
        test = true;
        // The filter accepts every measurement, unlike that of remote control, and leaves the
        // decision to manualInputChoice.
        id = manualInputChoice(candidateMeasurements({tech}, [](const TSchBindMeas&) { return true; }));
    }
    if (id != 0)
        ownerViewer->createManualControl(id, actionPos(), test, false);
}

void CVorCompositeDialog::slot_PassporObject()
{
    // The window's passport action and its Ctrl+P are the only ones meant: both are its children.
    const QObject* from = sender();
    if (!from || !from->parent()
        || qstrcmp(from->parent()->metaObject()->className(), "CVorCompositeDialog") != 0)
        return;
    if (!schemeModel || !ownerViewer)
        return;
    // Works from the selection, not from the last clicked item, and opens one passport only: with
    // three items selected, the first in the list is used. It becomes the context item beforehand
    // because actionPos reads it.
    for (CSchZironBaseItem* item : schemeModel->getZironSelectedItemsList(false)) {
        if (!item)
            continue;
        hideHint();
        contextItem = item;
        ownerViewer->createObjectPassport(item, actionPos(), false);
        return;
    }
}
