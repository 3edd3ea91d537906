// The viewer's context menus: the object menu and the common menu of the scheme, and the menus of its
// list windows. Each menu places the entries of the operator's actions in a fixed order; the builders
// of those actions add nothing where they do not apply.

#include "viewer/CVorSchemeView.h"

#include "client/CVorCliApp.h"
#include "dialogs/CVorListDialog.h"
#include "dialogs/CVorTableList.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "viewer/alarms/TSchAlarmRules.h"

#include <QMenu>

namespace {

enum ItemType : int { MarkItem = 26, PlacedTempElement = 31 };

/// The column of a topology list that carries the object's KeyLink.
constexpr int listKeyColumn = 2;

bool hasEquipment(const TSchBindSde* sde)
{
    return sde && !sde->techs.isEmpty();
}

} // namespace

void CVorSchemeView::slot_viewRightMouseClick(CSchZironBaseItem* item, int x, int y)
{
    const QPoint at = mapToGlobal(QPoint(x, y));
    createContextMenu(item, at.x(), at.y());
}

void CVorSchemeView::createContextMenu(CSchZironBaseItem* item, int x, int y)
{
    if (!item)
        createCommonContextMenu(x, y);
    // Marks and placed temporary elements have menus of their own; they never get the object menu.
    else if (item->getItemType() == MarkItem)
        createMarkContextMenu(item, x, y);
    else if (item->getItemType() == PlacedTempElement)
        createTempEquipContextMenu(item, x, y);
    else
        createObjectContextMenu(item, x, y);
    SendUserActveNotify();
}

QMenu* CVorSchemeView::newContextMenu(QWidget* parent)
{
    delete contextMenu.data();
    contextMenu = new QMenu(parent);
    return contextMenu;
}

QMenu* CVorSchemeView::addScaleMenu(QMenu* menu)
{
    struct Fit {
        const char* text;
        int data;
    };
    static constexpr Fit fits[] = {{"По размеру", 0}, {"По ширине", 1}, {"По высоте", 2}};
    scaleMenu = menu->addMenu(QObject::tr("Scale"));
    for (const Fit& fit : fits) {
        QAction* action =
            scaleMenu->addAction(QString::fromUtf8(fit.text), this, &CVorSchemeView::slot_ScaleToData);
        action->setData(fit.data);
    }
    scaleMenu->addActions({actZoomIn, actZoomOut, actZoom100});
    return scaleMenu;
}

QMenu* CVorSchemeView::addOptionsMenu(QMenu* menu)
{
    optionsMenu = menu->addMenu(QObject::tr("Options"));
    optionsMenu->addActions({actNavigator, actStyleOfScheme, actDetailLevels, actBackground});
    return optionsMenu;
}

void CVorSchemeView::createObjectContextMenu(CSchZironBaseItem* item, int x, int y)
{
    const bool live = archTime == 0.0;
    setContextItem(item);
    const TSchBindSde* sde = bind.FindSde(item->getRTID());
    QMenu* menu = newContextMenu(this);

    addScaleMenu(menu);
    if (live) {
        menu->addSeparator();
        menu->addActions({actConfirm, actConfirmAll});
    }
    if (item->isComposite()) {
        menu->addSeparator();
        menu->addAction(actCompositeScheme);
    }
    if (item->isCompositeTP()) {
        menu->addSeparator();
        menu->addAction(actCompositeTPScheme);
    }
    menu->addSeparator();
    menu->addAction(actPassportObject);
    actPassportObject->setEnabled(hasEquipment(sde));

    // Remote control, retrospective, normal position, manual input and duplicates, in that order.
    menu->addSeparator();
    createControlMenu(item, menu, this, SLOT(slot_RemoteControl()));
    createRetroMenu(item, menu, this, SLOT(slot_RetroControl()), nullptr);
    createNormalPositionMenu(item, menu, this, SLOT(slot_NormalPositionControl(bool)));
    createManualMenu(item, menu, this, SLOT(slot_ManualControl()));
    createDublMenu(item, menu, this, SLOT(slot_DublControl()));
    menu->addSeparator();
    createMarkMenu(item, menu, this, SLOT(slot_MarkCreateDialog()));
    menu->addSeparator();
    if (live && serverFeatures.serverMenuArgs != 0)
        createServerMenu(item, menu);
    menu->addSeparator();
    createTraceMenu(item, menu);
    menu->addSeparator();
    if (createLinkMenu(item, menu, this, SLOT(slot_LinkExecute())))
        menu->addSeparator();
    addOptionsMenu(menu);
    if (live) {
        menu->addSeparator();
        menu->addAction(actOperLogRecord);
        setOperLogState(item);
    }
    menu->addSeparator();
    createVideoWallMenu(menu);
    if (serverFeatures.geoSapAvailable) {
        menu->addSeparator();
        menu->addAction(actGeoModule);
        setGeoState(item);
    }
    createTempEquipContextMenu(menu, item);
    menu->popup(QPoint(x, y));
}

void CVorSchemeView::createCommonContextMenu(int x, int y)
{
    QMenu* menu = newContextMenu(nullptr);
    setContextItem(nullptr);
    addScaleMenu(menu);
    menu->addSeparator();
    menu->addActions({actConfirm, actConfirmAll});
    menu->addSeparator();
    createTraceMenu(nullptr, menu);
    menu->addSeparator();
    addOptionsMenu(menu);
    menu->popup(QPoint(x, y));
}

void CVorSchemeView::slot_customContextMenuRequested(QPoint pos)
{
    delete contextMenu.data();
    auto* list = qobject_cast<CVorListDialog*>(sender());
    if (isObjectList(list))
        createListContextMenu(list, pos);
    else if (list && list == markListDialog)
        createMarkListMenu(pos);
    else if (list && list == tempList)
        createTempListContextMenu(list, pos);
}

void CVorSchemeView::createListContextMenu(CVorListDialog* list, QPoint pos)
{
    const QList<CSchZironBaseItem*> rows = list->getListOfSelectedItems();
    const QPoint at = list->mapToGlobal(pos);
    if (rows.isEmpty()) {
        const QList<QTableWidgetItem*> cells = list->tableList->selectedItems();
        if (cells.size() <= 2)
            return;
        QString key;
        for (const QTableWidgetItem* cell : cells)
            if (cell->column() == listKeyColumn) {
                key = cell->text();
                break;
            }
        QMenu* menu = newContextMenu(list);
        createLinkMenu(key, menu, this, SLOT(slot_LinkExecute()));
        menu->exec(at);
        return;
    }
    AppIdleEvent();
    QMenu* menu = newContextMenu(list);
    CSchZironBaseItem* first = rows.first();
    setContextItem(first);
    const TSchBindSde* sde = bind.FindSde(first->getRTID());

    // The acknowledgement of a list acknowledges its own rows, whatever else is selected elsewhere.
    QList<TSchBindTech*> techs;
    for (const CSchZironBaseItem* row : rows)
        if (const TSchBindSde* rowSde = bind.FindSde(row->getRTID()))
            techs.append(QList<TSchBindTech*>(rowSde->techs.begin(), rowSde->techs.end()));
    const QVector<TSchKwitPair> pairs = kwitPairs(bind, techs);
    QAction* confirm = menu->addAction(actConfirm->icon(), actConfirm->text());
    confirm->setEnabled(archTime == 0.0 && !pairs.isEmpty());
    connect(confirm, &QAction::triggered, this, [this, pairs] { sendKwits(pairs); });
    menu->addAction(actConfirmAll);
    if (first->isComposite()) {
        menu->addSeparator();
        menu->addAction(actCompositeScheme);
    }
    menu->addSeparator();
    menu->addAction(list->passportAction);
    list->SetPasspostEnabled(hasEquipment(sde));
    // Remote control, retrospective, manual input and duplicates.
    menu->addSeparator();
    createControlMenu(first, menu, this, SLOT(slot_RemoteControl()));
    // The retrospective of a measurement list covers its selected measurements.
    createRetroMenu(first, menu, this, SLOT(slot_RetroControl()),
                    list == measurementList ? list->tableList : nullptr);
    createManualMenu(first, menu, this, SLOT(slot_ManualControl()));
    createDublMenu(first, menu, this, SLOT(slot_DublControl()));
    menu->addSeparator();
    createMarkMenu(first, menu, this, SLOT(slot_MarkCreateDialog()));
    menu->addSeparator();
    createTopoListMenu(first, menu);
    menu->addSeparator();
    createTraceMenu(first, menu);
    menu->addSeparator();
    createLinkMenu(first, menu, this, SLOT(slot_LinkExecute()));
    menu->exec(at);
}
