// The viewer's temporary-equipment entries: the submenu of the object menu that sets an element on one or
// two items, the menu of an element placed on the scheme, and the dialogs they open. Nothing here talks
// to the server; the dialogs hand their records to the store, which writes them.

#include "viewer/CVorSchemeView.h"

#include "binding/TSchBindMeas.h"
#include "binding/TSchBindTech.h"
#include "client/CVorCliSes.h"
#include "data/NuxTime.h"
#include "dialogs/CPopDeleteTempEquipDialog.h"
#include "dialogs/CPopTempEquipDialog.h"
#include "dialogs/CVorListDialog.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchLineBaseItem.h"
#include "scheme/items/CSchModelBusExtItem.h"
#include "scheme/items/CSchModelObjKAItem.h"
#include "scheme/items/CSchModelTempEquipItem.h"
#include "viewer/controls/TSchIcons.h"
#include "viewer/temporary/TSchTempEquipRules.h"

#include <QMenu>
#include <QTextCodec>

namespace {

using A = TSchTempAction::Action;
namespace M = TSchTempMode;

// The same value as tempEquipType in the passport code; the two have to be changed together.
constexpr int placedTempElement = 31;

/// The equipment of an item whose state the menus can judge: bound, on the server, with a state value.
const TSchBindTech* judgedTech(TSchBind& bind, const CSchZironBaseItem* item)
{
    if (!item)
        return nullptr;
    // The item's technical id leads to the equipment. Each failed step gives null, which the menu
    // builders take as a reason to add no submenu.
    const TSchBindTech* tech = bind.FindTech(item->getRTID_Tech());
    if (!tech || tech->equip.isEmpty() || !tech->stateMeas
        || tech->stateMeas->valueKind == MeasValueKind::None)
        return nullptr;
    return tech;
}

/// The selected items of one class, in selection order, but ground disconnectors.
template <class Item>
QList<CSchZironBaseItem*> selectedOf(const CSchModel& model)
{
    // Items of another class fail the cast and are skipped, so the size of the result counts only
    // items that can be an end of the jumper.
    QList<CSchZironBaseItem*> kept;
    for (QGraphicsItem* selected : model.selectedItems())
        if (auto* item = dynamic_cast<Item*>(selected); item && item->getSymbolName() != "groundDisconnector")
            kept.append(item);
    return kept;
}

} // namespace

bool CVorSchemeView::isKA(CSchZironBaseItem* item)
{
    // The item is read at once, so it must not be null.
    return isSwitchingDeviceSymbol(item->getSymbolName());
}

QAction* CVorSchemeView::tempEquipAction(int action) const
{
    // Indexed by the action number, so the order here has to follow the Action enumeration, and an
    // action added there needs its row here. Numbers outside the range give null.
    QAction* const actions[] = {
        actSetTempEquipPZ,
        actSetTempEquipShunt,
        actSetTempEquipPeremichkaKA,
        actSetTempEquipPeremichkaBus,
        actSetTempEquipPeremichkaLine,
        actSetTempEquipLineCut,
        actSetTempEquipLineBulch,
        actSetTempEquipInsulatingCap,
        actSetTempEquipPortableGenerator,
    };
    return action >= 0 && action < A::Count ? actions[action] : nullptr;
}

void CVorSchemeView::createTempEquipContextMenu(QMenu* menu, CSchZironBaseItem* item)
{
    // An element is recorded for the network as it is now: in archive time nothing is offered.
    if (!schemeModel || archTime != 0.0)
        return;
    // Temporary elements are left out of this count, so one switch selected together with a
    // temporary element still gets the menu for one item.
    const int selected = schemeModel->getZironSelectedItemsList(false).size();
    if (selected == 1)
        createTempEquipContextMenu_OneItem(menu, item);
    else if (selected == 2)
        createTempEquipContextMenu_TwoItems(menu);
}

void CVorSchemeView::addTempEntries(QMenu* submenu, const QVector<TSchTempEntry>& entries)
{
    for (const TSchTempEntry& entry : entries) {
        QAction* action = tempEquipAction(entry.action);
        // The action is shared by all menus and not owned by this submenu, so its enabled state
        // outlives the menu.
        submenu->addAction(action);
        submenu->addSeparator();
        // A rule may leave the state open; the action then keeps whatever state it had before.
        if (entry.enabled)
            action->setEnabled(*entry.enabled);
    }
}

void CVorSchemeView::createTempEquipContextMenu_OneItem(QMenu* menu, CSchZironBaseItem* item)
{
    // A null item is allowed here: it yields no equipment and the menu stays as it was.
    const TSchBindTech* tech = judgedTech(bind, item);
    if (!tech)
        return;
    QMenu* submenu =
        menu->addMenu(resourceIcon(QStringLiteral("tempEquip-default")), tr("Temporary Equipments"));
    // The choice of entries rests on the symbol and on whether the equipment is de-energised and
    // grounded; the rules themselves are kept apart from the menu code.
    addTempEntries(submenu,
                   oneItemTempEntries(item->getSymbolName(), techDeEnergised(tech), techGrounded(tech)));
}

void CVorSchemeView::createTempEquipContextMenu_TwoItems(QMenu* menu)
{
    // The selection is read again instead of taking the clicked item, because the entry depends on
    // both ends. Both must have a state that can be judged, otherwise no submenu appears.
    const QList<CSchZironBaseItem*> items = schemeModel->getZironSelectedItemsList(false);
    if (items.size() != 2 || !items[0] || !items[1])
        return;
    const TSchBindTech* first = judgedTech(bind, items[0]);
    const TSchBindTech* second = judgedTech(bind, items[1]);
    if (!first || !second)
        return;
    QMenu* submenu = menu->addMenu(tr("Temporary Equipments"));
    // The rule gives at most one entry for a pair, and none when the two symbols or their states
    // do not fit together.
    if (const auto entry = twoItemTempEntry(items[0]->getSymbolName(), techDeEnergised(first),
                                            items[1]->getSymbolName(), techDeEnergised(second)))
        addTempEntries(submenu, {*entry});
}

void CVorSchemeView::createTempEquipContextMenu(CSchZironBaseItem* item, int x, int y)
{
    // Only one context menu is kept at a time. The pointer may be null by now, and deleting null
    // does nothing.
    delete contextMenu.data();
    // The removal slot reads contextItem and not an argument, so it has to be set before an entry
    // can be chosen.
    setContextItem(item);
    AppIdleEvent();
    QMenu* menu = newContextMenu(nullptr);
    menu->addAction(actPassportObject);
    // Another object's menu may have disabled the shared passport entry; an element always has one.
    actPassportObject->setEnabled(true);
    menu->addSeparator();
    menu->addAction(actDeleteTempEquip);
    // Set on every opening in both directions, since the action is shared and may still be
    // disabled from a menu opened in archive time.
    actDeleteTempEquip->setEnabled(archTime == 0.0);
    // popup returns at once, so the chosen entry runs later from the event loop and finds its
    // element through contextItem.
    menu->popup(QPoint(x, y));
}

// The common path of the slots below. The action and the symbol of the context item together give
// the dialog's mode; a pair without a mode opens nothing. The checks are made again here because a
// shared action can be triggered when its menu entry no longer suits the item.
void CVorSchemeView::openTempEquipDialog(int action)
{
    if (!contextItem)
        return;
    const std::optional<int> mode = tempModeOf(action, contextItem->getSymbolName());
    if (!mode)
        return;
    // A shunt has a condition beyond the mode table: the item's group type must be 1 and it must
    // not be a ground disconnector.
    if (action == A::Shunt
        && (contextItem->getGroupTypeId() != 1 || contextItem->getSymbolName() == "groundDisconnector"))
        return;
    createTempEquipDialog(*mode);
}

// This slot and the eight after it differ only in the action they name; every check is made in
// openTempEquipDialog and createTempEquipDialog.
void CVorSchemeView::slot_SetTempEquip_PZ()
{
    openTempEquipDialog(A::PortableGround);
}

void CVorSchemeView::slot_SetTempEquip_Shunt()
{
    openTempEquipDialog(A::Shunt);
}

void CVorSchemeView::slot_SetTempEquip_PeremichkaKA()
{
    openTempEquipDialog(A::JumperSwitches);
}

void CVorSchemeView::slot_SetTempEquip_PeremichkaBus()
{
    openTempEquipDialog(A::JumperBuses);
}

void CVorSchemeView::slot_SetTempEquip_PeremichkaLine()
{
    openTempEquipDialog(A::JumperLines);
}

void CVorSchemeView::slot_SetTempEquip_LineCut()
{
    openTempEquipDialog(A::LineCut);
}

void CVorSchemeView::slot_SetTempEquip_LineBulch()
{
    openTempEquipDialog(A::LineBulch);
}

void CVorSchemeView::slot_SetTempEquip_InsulatingCap()
{
    openTempEquipDialog(A::InsulatingCap);
}

void CVorSchemeView::slot_SetTempEquip_PortableGenerator()
{
    openTempEquipDialog(A::PortableGenerator);
}

CPopTempEquipDialog* CVorSchemeView::createTempEquipDialog(int mode)
{
    // Repeats the archive test of the menu, because the viewer may have gone to archive time after
    // the menu was built. Callers must expect null.
    if (!contextItem || !schemeModel || archTime != 0.0)
        return nullptr;
    CSchZironBaseItem* item1 = contextItem;
    CSchZironBaseItem* item2 = nullptr;
    QList<CSchZironBaseItem*> pair;
    // A jumper joins two items of one class, so both ends come from the selection and the context
    // item is not used. The other modes keep the context item as the only end.
    if (mode == M::JumperSwitches)
        pair = selectedOf<CSchModelObjKAItem>(*schemeModel);
    else if (mode == M::JumperBuses)
        pair = selectedOf<CSchModelBusExtItem>(*schemeModel);
    else if (mode == M::JumperLines)
        pair = selectedOf<CSchLineBaseItem>(*schemeModel);
    if (mode == M::JumperSwitches || mode == M::JumperBuses || mode == M::JumperLines) {
        // Exactly two must remain after filtering. Two switches and a ground disconnector pass,
        // because the disconnector is dropped; three switches do not.
        if (pair.size() != 2)
            return nullptr;
        item1 = pair[0];
        item2 = pair[1];
    }
    auto* dialog = new CPopTempEquipDialog(this, schemeModel, item1, mode, item2);
    // The dialog only emits the record; slot_AddTempEquip hands it to the store and reports a
    // refusal.
    connect(dialog, &CPopTempEquipDialog::signalAddTempEquip, this, &CVorSchemeView::slot_AddTempEquip);
    // Listed so that closeTempEquipDialogs can reach it before the model goes. The list holds
    // guarded pointers, which turn null when a dialog is deleted.
    tempEquipDialogs.append(dialog);
    dialog->moveToCenter();
    return dialog;
}

void CVorSchemeView::closeTempEquipDialogs()
{
    // They point at items of the model about to go: none may outlive it, nor write to an rtid that
    // names other equipment in the next scheme. Each lets go of its items now and is deleted once
    // control is back in the event loop, since a load may come while one of its own slots runs.
    for (const QPointer<CPopTemplate>& dialog : std::as_const(tempEquipDialogs)) {
        if (!dialog)
            continue;
        // The list mixes two kinds of dialog. The one that sets elements is closed through
        // close_dialog, the removal dialog through the ordinary close.
        if (auto* set = qobject_cast<CPopTempEquipDialog*>(dialog.data()))
            set->close_dialog();
        else
            dialog->close();
    }
    tempEquipDialogs.clear();
}

void CVorSchemeView::slot_DeleteTempEquip()
{
    // The cast gives null both for no context item and for an item of another class, so the test
    // below covers the two cases.
    auto* placed = dynamic_cast<CSchModelTempEquipItem*>(contextItem);
    // A closed row would get a second remover, time and journal event: nothing is removed in archive time.
    if (!placed || !schemeModel || placed->getItemType() != placedTempElement || archTime != 0.0)
        return;
    auto* dialog = new CPopDeleteTempEquipDialog(this, schemeModel, placed);
    const QList<CSchModelTempEquipItem*> place = schemeModel->getNumberInPlace(&placed->record());
    QTextCodec* codec = ses()->codec();
    // Server bytes are decoded with the session's codec; a null field becomes an empty text.
    auto text = [codec](const NURData* row, const char* field) {
        const NURVar& value = (*row)[field];
        return value.isNull() ? QString() : codec->toUnicode(value.toBytes());
    };
    // Joins the log with the elements found at this place: the first field of a row is compared
    // with each element's keyLink. An element without a row in the log gets no line in the dialog.
    for (const NURData* row : tempElements.tempLog.records()) {
        const QString key = QString::fromLatin1((*row)[0].toBytes());
        for (CSchModelTempEquipItem* at : place) {
            if (at->record().keyLink != key)
                continue;
            const QString time =
                NuxTime_to_DateTime((*row)["timeCreate"].toDouble(), -1).toString("yyyy.MM.dd hh:mm:ss");
            const NURVar& creatorKey = (*row)["Creator"];
            // The user is loaded before the name is asked for. When the name is still blank, the
            // raw text of the Creator field is shown instead.
            doUserLoad(creatorKey);
            QString creator = marks.UserName(creatorKey, false).trimmed();
            if (creator.isEmpty())
                creator = text(row, "Creator");
            // The tree item is created with the table as its parent, which then owns it. The
            // record is passed by address and belongs to the scheme item, so the dialog must be
            // closed before the model is replaced.
            dialog->addTempEquipItem(new QTreeWidgetItem(dialog->table), &at->record(), time, creator,
                                     text(row, "comment"), text(row, "TemporaryElementKey"));
        }
    }
    // One signal carries one record to slot_UnsetTempEquip, which takes it off through the store.
    connect(dialog, &CPopDeleteTempEquipDialog::signalDeleteTempEquip, this,
            &CVorSchemeView::slot_UnsetTempEquip);
    tempEquipDialogs.append(dialog);
    dialog->moveToCenter();
}

QList<CSchZironBaseItem*> CVorSchemeView::tempRemovalCandidates(bool withContextItem) const
{
    QList<CSchZironBaseItem*> items;
    // The source is chosen in order: the list window while it is the active popup, then the
    // context item if the caller asks for it, else the selection. When the context item is asked
    // for but there is none, the result is empty and the selection is not consulted.
    if (tempListDialog() && tempListDialog()->isActivePopup())
        items = tempListDialog()->getListOfSelectedItems();
    else if (withContextItem && contextItem)
        items = {contextItem};
    else if (!withContextItem && schemeModel)
        items = schemeModel->getZironSelectedItemsList(true);
    QList<CSchZironBaseItem*> placed;
    // Selections may hold ordinary equipment too, so only placed temporary elements are let
    // through.
    for (CSchZironBaseItem* item : items)
        if (item && item->getItemType() == placedTempElement)
            placed.append(item);
    return placed;
}

void CVorSchemeView::slot_TempDelete()
{
    // Keys are passed on instead of item pointers, so that removeTempElements looks up each
    // element just before removing it.
    QStringList keys;
    for (CSchZironBaseItem* item : tempRemovalCandidates(false))
        if (auto* placed = dynamic_cast<CSchModelTempEquipItem*>(item))
            keys << placed->record().keyLink;
    removeTempElements(keys);
}

void CVorSchemeView::slot_TempListUpdate(QAction*)
{
    // Enabled only when there is something to remove and the viewer shows the present, the same
    // archive condition that removeTempElements checks again.
    actTempDelete->setEnabled(archTime == 0.0 && !tempRemovalCandidates(true).isEmpty());
}

void CVorSchemeView::createTempListContextMenu(CVorListDialog* list, QPoint pos)
{
    // The entries act on the rows the menu was opened for, whatever the scheme has selected; they hold
    // the elements' keys, since an element may be removed before an entry is chosen.
    QStringList keys;
    // The first temporary element among the rows serves the entries that can handle only one: the
    // passport and the links. Removal takes all the rows.
    CSchModelTempEquipItem* first = nullptr;
    for (CSchZironBaseItem* row : list->getListOfSelectedItems())
        if (auto* placed = dynamic_cast<CSchModelTempEquipItem*>(row)) {
            keys << placed->record().keyLink;
            if (!first)
                first = placed;
        }
    const QPoint at = list->mapToGlobal(pos);
    QMenu* menu = newContextMenu(nullptr);
    QAction* passport = menu->addAction(actTempPassport->icon(), actTempPassport->text());
    passport->setEnabled(first != nullptr);
    // The key is captured by value and looked up when the entry is chosen. If the element or the
    // model has gone by then, nothing opens.
    connect(passport, &QAction::triggered, this, [this, key = keys.value(0)] {
        if (CSchModelTempEquipItem* placed =
                schemeModel ? schemeModel->getTempEquipFromKeyLink(key) : nullptr)
            createObjectPassport(placed, placed->sceneDrawnRect().topLeft(), true);
    });
    menu->addSeparator();
    // A new action with the icon and text of the shared one, so its state and its captured keys
    // belong to this menu alone.
    QAction* remove = menu->addAction(actTempDelete->icon(), actTempDelete->text());
    remove->setEnabled(archTime == 0.0 && !keys.isEmpty());
    connect(remove, &QAction::triggered, this, [this, keys] { removeTempElements(keys); });
    if (first) {
        menu->addSeparator();
        // The links offered are those of the equipment the element stands on, found by its first
        // rtid, not links of the element itself.
        createLinkMenu(schemeModel->getZironItemFromId(first->record().rtid1, 2, 1), menu, this,
                       SLOT(slot_LinkExecute()));
        // Makes the element the viewer's context item, so slots that work on the context item act
        // on this row.
        setContextItem(first);
    }
    // Unlike popup, exec waits until the menu closes, so the chosen entry has run by the time this
    // returns.
    menu->exec(at);
}

void CVorSchemeView::removeTempElements(const QStringList& keys)
{
    // The common guard for both ways of removal, the shared action and the list's menu, since
    // either may be chosen after the state changed.
    if (archTime != 0.0 || !schemeModel)
        return;
    // A key that no longer leads to an element is skipped without a message. If the second of
    // three removals fails, the first stays done, the third is not tried and one message is shown.
    for (const QString& key : keys)
        if (CSchModelTempEquipItem* placed = schemeModel->getTempEquipFromKeyLink(key))
            if (!tempElements.DeleteFromSch(&placed->record())) {
                // The rest stays: a failure is told once and never passed over.
                tellTempFailure(
                    QStringLiteral("Временный элемент не снят. %1").arg(tempElements.lastError()));
                return;
            }
}

QList<CPopTemplate*> CVorSchemeView::openTempEquipDialogs() const
{
    QList<CPopTemplate*> open;
    // Deleted dialogs read as null here and hidden ones are passed over, so the result may be
    // shorter than the list kept.
    for (const QPointer<CPopTemplate>& dialog : tempEquipDialogs)
        if (dialog && dialog->isVisible())
            open.append(dialog);
    return open;
}
