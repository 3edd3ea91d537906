// The menus of marks: a mark's own menu on the scheme and in the marks list, the entries that set a
// mark on an element's equipment, and the enabled states of the mark actions.

#include "viewer/CVorSchemeView.h"

#include "binding/TSchBindTech.h"
#include "dialogs/CVorListDialog.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchModelMarkItem.h"

#include <map>

namespace {

constexpr int equipmentLevel = 2;

} // namespace

// Builds the menu of a mark drawn on the scheme. An item that carries no mark record gets no menu.
void CVorSchemeView::createMarkContextMenu(CSchZironBaseItem* item, int x, int y)
{
    const Mark_struct* mark = CSchModelMarkItem::recordOf(item);
    if (!mark || !schemeModel)
        return;
    QMenu* menu = newContextMenu(nullptr);
    // Set before the idle event, because `slot_MarkListUpdate` takes the mark from the context
    // item when the list is not the active pop-up.
    setContextItem(item);
    AppIdleEvent();
    menu->addActions({actMarkIncrease, actMarkDecrease});
    menu->addSeparator();
    menu->addActions({actMarkRotateLeft, actMarkRotateRight});
    menu->addSeparator();
    menu->addAction(actMarkDelete);
    menu->addSeparator();
    // The links are those of the equipment that bears the mark, not of the mark's own item.
    createLinkMenu(schemeModel->getZironItemFromId(mark->rtid, equipmentLevel, 1), menu, this,
                   SLOT(slot_LinkExecute()));
    bool opened = false;
    const QByteArray key = mark->keyLink.toUtf8();
    if (TSchMarks::isRequest(marks.markRows.find(0, NURVar(key)), &opened) && opened) {
        menu->addSeparator();
        menu->addActions({actMarkPassport, actMarkForm});
        // Left for `doMarkPassport` and `doMarkForm`, which know the request by this key alone. It
        // is set before the menu opens, as `popup` returns without waiting for a choice.
        requestMarkKey = key;
    }
    menu->popup(QPoint(x, y));
}

// Adds the entries that set a mark on the element's equipment, and tells whether it added any.
// There are none while an archive time is shown. The slot is given as a `SLOT` string, so any
// receiver can take the action.
bool CVorSchemeView::createMarkMenu(CSchZironBaseItem* item, QMenu* menu, const QObject* receiver,
                                    const char* slot)
{
    const TSchBindSde* sde = item ? bind.FindSde(item->getRTID()) : nullptr;
    if (!sde || archTime != 0.0)
        return false;
    // Equipment without a server key can carry no mark that anyone could draw or remove.
    std::map<int, const TSchBindTech*> techs;
    // The map drops repeated ids, keeping the first, and orders the entries: equipment 7, 3 and 7
    // gives entries for 3 and 7.
    for (const TSchBindTech* tech : sde->techs)
        if (!tech->equip.isEmpty())
            techs.emplace(tech->rtid, tech);
    if (techs.empty())
        return false;
    const auto add = [&](QMenu* to, const QString& text, int rtid) {
        QAction* action = to->addAction(text);
        // `slot_MarkCreateDialog` reads the id back from here to find the equipment.
        action->setData(rtid);
        connect(action, SIGNAL(triggered()), receiver, slot);
    };
    // A single piece of equipment needs no choice, so its entry goes straight into the menu;
    // several get a submenu with their names.
    if (techs.size() == 1) {
        add(menu, QStringLiteral("Установить пометку..."), techs.begin()->first);
        return true;
    }
    QMenu* sub = menu->addMenu(QStringLiteral("Установить пометку"));
    for (const auto& [rtid, tech] : techs)
        add(sub, QStringLiteral("%1").arg(tech->name), rtid);
    return true;
}

// Sets the mark actions by the current mark: the first one selected while the list is the active
// pop-up, otherwise the one under the context item.
void CVorSchemeView::slot_MarkListUpdate(QAction*)
{
    QList<CSchZironBaseItem*> items;
    if (markListDialog && markListDialog->isActivePopup())
        items = markListDialog->getListOfSelectedItems();
    else if (CSchModelMarkItem::recordOf(contextItem))
        items = {contextItem};
    const Mark_struct* mark = items.isEmpty() ? nullptr : CSchModelMarkItem::recordOf(items.first());
    bool selected = false, rotatable = false, free = true;
    if (mark) {
        selected = true;
        rotatable = mark->flags & Mark_struct::CanRotate;
        // A repair request cannot be deleted here, whether it is open or closed.
        free = !TSchMarks::isRequest(marks.markRows.find(0, NURVar(mark->keyLink.toUtf8())));
    }
    // An archive time overrides what the mark allows: marks are not changed in the past.
    if (archTime != 0.0)
        selected = rotatable = free = false;
    actMarkIncrease->setEnabled(selected);
    actMarkDecrease->setEnabled(selected);
    actMarkRotateLeft->setEnabled(selected && rotatable);
    actMarkRotateRight->setEnabled(selected && rotatable);
    actMarkDelete->setEnabled(free);
}

// Unlike the menu on the scheme, it opens for an empty selection too, with just the mark actions.
// `pos` is in the list dialog's own coordinates.
void CVorSchemeView::createMarkListMenu(QPoint pos)
{
    QMenu* menu = newContextMenu(nullptr);
    AppIdleEvent();
    menu->addActions({actMarkIncrease, actMarkDecrease});
    menu->addSeparator();
    menu->addActions({actMarkRotateLeft, actMarkRotateRight});
    menu->addSeparator();
    menu->addAction(actMarkDelete);
    const QList<CSchZironBaseItem*> rows = markListDialog->getListOfSelectedItems();
    if (const Mark_struct* mark = rows.isEmpty() ? nullptr : CSchModelMarkItem::recordOf(rows.first());
        mark && schemeModel) {
        menu->addSeparator();
        // The menu works on the marked equipment, which the scheme may not draw.
        CSchZironBaseItem* equipment = schemeModel->getZironItemFromId(mark->rtid, equipmentLevel, 1);
        createLinkMenu(equipment, menu, this, SLOT(slot_LinkExecute()));
        // This may be null, so what later uses the context item has to allow for none.
        setContextItem(equipment);
        bool opened = false;
        const QByteArray key = mark->keyLink.toUtf8();
        if (TSchMarks::isRequest(marks.markRows.find(0, NURVar::fixedText(key)), &opened) && opened) {
            menu->addSeparator();
            menu->addActions({actMarkPassport, actMarkForm});
            requestMarkKey = key;
        }
    }
    // `exec` returns after the menu has closed, so the request's key has to be in place before it.
    menu->exec(markListDialog->mapToGlobal(pos));
}
