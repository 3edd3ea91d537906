#include "viewer/CVorSchemeView.h"

#include "client/CPopMessageBox.h"
#include "client/CVorCliApp.h"
#include "client/CVorCliSes.h"
#include "client/CVorToolObjectHint.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchModelMarkItem.h"
#include "scheme/items/CSchModelTempEquipItem.h"
#include "scheme/view/CSchHint.h"
#include "scheme/view/CSchHintTree.h"
#include "scheme/view/CSchHintTreeItem.h"
#include "scheme/view/CSchView.h"
#include "viewer/hints/TSchHintContent.h"
#include "viewer/hints/TSchHintLayout.h"
#include "viewer/operator/CToolSchManualInputTest.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>

// Object hints: what the pointer rests on, and what the server knows of it now or at the archive time.

namespace {

enum ItemType : int {
    DigitalValue = 9,
    Text = 11,
    Caption = 12,
    MarkItem = 26,
    TempItem = 31,
    Histogram = 34
};

/// Items that show a value or a text of their equipment rather than the equipment itself.
const QSet<int> displayTypes{DigitalValue, Text, Caption, Histogram};

const QString hintSetting = QStringLiteral("SCHEME_HINT");

/// Padding and height of a rich cell, by the shape of its row.
QSize cellShape(TSchHintRow::Shape shape)
{
    switch (shape) {
    case TSchHintRow::Shape::Measurement:
        return {22, 16};
    case TSchHintRow::Shape::WorkContent:
        return {12, 32};
    case TSchHintRow::Shape::Plain:
        break;
    }
    return {12, 16};
}

} // namespace

void CVorSchemeView::takeHintsOf(CSchView* view)
{
    // The request comes queued. One whose view has gone goes with the view, and one for an item that the
    // view no longer hints, because its model took it away or another came in its place, is dropped:
    // the item it names is not touched.
    connect(
        view, &CSchView::signalViewHint, view,
        [viewer = QPointer<CVorSchemeView>(this), view](CSchZironBaseItem* item, int x, int y) {
            if (viewer && item && view->hintedItem() == item)
                viewer->viewHint(view, item, x, y);
        },
        Qt::QueuedConnection);
}

void CVorSchemeView::slot_viewHint(CSchZironBaseItem* pZironBaseItem, int x, int y)
{
    if (pZironBaseItem)
        viewHint(nullptr, pZironBaseItem, x, y);
}

void CVorSchemeView::viewHint(CSchView* asking, CSchZironBaseItem* pZironBaseItem, int x, int y)
{
    const TSchBindSde* sde = bind.FindSde(pZironBaseItem->getRTID());
    const bool group = sde && sde->hasGroup;
    CSchView* view = schemeView;
    if (!group) {
        // Marks have hints even outside hint mode.
        if (!asking || (pZironBaseItem->getItemType() != MarkItem && !hintMode))
            return;
        view = asking;
    }
    if (!view || !view->objHint)
        return;

    setContextItem(pZironBaseItem);
    CSchHint* hint = view->objHint;
    hint->setProperty("rtid", pZironBaseItem->getRTID());
    hint->clear();
    hint->tree->setHintHeader({QStringLiteral("Свойство"), QStringLiteral("Значение")});
    hint->tree->fitOnExpand = false;
    hint->tree->setScrollBarEnable(false);

    CSchModel* model = view->model;
    TSchHintContent content(
        pZironBaseItem->getName(), bind,
        [model](int rtid) { return model ? model->getObjectTypeByRTID(rtid) : QString(); },
        [session = ses()](double time) {
            return session ? session->NuxTimeToSesTime(time) : QDateTime::fromSecsSinceEpoch(qint64(time));
        });
    content.drawsEquipment = [model](int rtid) {
        const CSchZironBaseItem* item = model ? model->getZironItemFromId(rtid, 2, 1) : nullptr;
        return item && !displayTypes.contains(item->getItemType());
    };
    // A mark tells of itself first, and then of its equipment; an open request only of itself. A
    // temporary element tells of every element on its equipment, and then of the equipment.
    int equipment = pZironBaseItem->getRTID_Tech();
    if (const auto* temp = dynamic_cast<const CSchModelTempEquipItem*>(pZironBaseItem)) {
        equipment = temp->record().rtid1;
        tempElements.addHintRows(content, temp->record());
    }
    if (pZironBaseItem->getItemType() == MarkItem) {
        const Mark_struct* mark = CSchModelMarkItem::recordOf(pZironBaseItem);
        if (!mark || !addMarkHint(content, *mark, equipment))
            return hint->hide();
    }
    if (!content.openRequest)
        addObjectHint(content, pZironBaseItem, equipment);
    showHint(view, content, !group, QPoint(x, y));
}

void CVorSchemeView::addObjectHint(TSchHintContent& content, CSchZironBaseItem* item, int equipment)
{
    QVector<int> rtids{equipment};
    if (item->isComposite() || item->isCompositeTP()) {
        rtids = item->getCompositeEquipment();
        if (const int at = int(rtids.indexOf(equipment)); at > 0)
            rtids.move(at, 0);
    }
    // One request for everything: the equipment and the measurements of every RTID.
    QList<QByteArray> keys;
    for (const int rtid : rtids) {
        const TSchBindTech* tech = bind.FindTech(rtid);
        if (!tech)
            continue;
        if (!tech->equip.isEmpty())
            keys << tech->equip.toUtf8();
        for (const TSchBindMeas* meas : tech->meas)
            keys << meas->keyLink.toUtf8();
    }
    if (keys.isEmpty())
        return;
    CVorToolObjectHint tool(this);
    tool.keys = keys;
    tool.time = archTime;
    if (tool.Perform(false))
        content.addObjectHint(tool.result);
}

void CVorSchemeView::showHint(CSchView* view, const TSchHintContent& content, bool expand, QPoint at)
{
    CSchHint* hint = view->objHint;
    CSchHintTree* tree = hint->tree;
    hint->setWindowTitle(content.title);
    if (content.rows.empty()) {
        // A hint with nothing to say is not shown, also not the one before it.
        hint->hide();
        return;
    }
    const std::function<void(QTreeWidgetItem*, const TSchHintRow&)> fill = [&](QTreeWidgetItem* item,
                                                                               const TSchHintRow& row) {
        if (row.property.rich)
            tree->addWidget(item, 0, row.property.text, 12, 16);
        else
            item->setText(0, row.property.text);
        if (row.value.rich) {
            const QSize shape = cellShape(row.shape);
            CSchHintTreeItem* cell = tree->addWidget(item, 1, row.value.text, shape.width(), shape.height());
            if (row.shape == TSchHintRow::Shape::WorkContent)
                cell->label->setWordWrap(true);
            if (row.measurementId >= 0)
                cell->setActions(measurementActions(row.measurementId));
        } else if (!row.value.text.isEmpty()) {
            item->setText(1, row.value.text);
        }
        for (const TSchHintRow& child : row.children)
            fill(new QTreeWidgetItem(item), child);
    };
    for (const TSchHintRow& row : content.rows)
        fill(new QTreeWidgetItem(tree), row);
    if (expand)
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            tree->topLevelItem(i)->setExpanded(true);

    tree->adjustColumnWidth(0, true);
    TSchHintMeasure measure{tree->getMaxWidthOfColumn(0, true),
                            tree->getMaxWidthOfColumn(1, true),
                            {},
                            content.openRequest ? content.workContentLength : 0};
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = tree->topLevelItem(i);
        measure.rows.push_back({tree->visualItemRect(row).height(), row->isExpanded(), row->childCount()});
    }
    const QSize size = hintWindowSize(measure, hint->size());
    hint->resize(size);
    hint->move(hintWindowPos(view->mapToGlobal(at), size));
    // From now on a row the dispatcher opens makes room for itself.
    tree->fitOnExpand = true;
    hint->show();
    hint->raise();
}

QList<QAction*> CVorSchemeView::measurementActions(int measurementId)
{
    // The cell takes them over, so they go with the hint's rows.
    auto* retro = new QAction(QStringLiteral("Показать ретроспективу..."), this);
    retro->setData(measurementId);
    connect(retro, &QAction::triggered, this, &CVorSchemeView::slot_RetroControl);
    auto* manual = new QAction(QStringLiteral("Ручной ввод..."), this);
    manual->setData(measurementId);
    // A value of the past is not entered by hand.
    manual->setEnabled(archTime == 0.0);
    connect(manual, &QAction::triggered, this, &CVorSchemeView::slot_ManualControl);
    return {retro, manual};
}

void CVorSchemeView::slot_HintActive(bool checked)
{
    CVorCliApp* application = app();
    if (!application)
        return;
    // Every viewer of the workstation follows the setting, this one too, through the notification.
    application->SetModParam(hintSetting, checked);
    emit application->signal_modNotify(hintSetting, checked);
}

QAction* CVorSchemeView::hintAction()
{
    forgetGoneContextItem();
    auto* action = qobject_cast<QAction*>(sender());
    if (!contextItem || !action)
        return nullptr;
    if (schemeView)
        schemeView->objHint->hide();
    return action;
}

void CVorSchemeView::slot_ManualControl()
{
    const QAction* action = hintAction();
    if (!action)
        return;
    if (archTime != 0.0)
        return;
    // The server decides whether the value may be entered by hand now, before any pop-up opens.
    CToolSchManualInputTest test(this);
    test.measId = action->data().toInt();
    if (!test.Perform(false) || !test.allowed) {
        PopMessageBoxCreate();
        popMessageBox()->setMessage(
            QStringLiteral("Ручной ввод"),
            QStringLiteral("Ручной ввод измерения № %1 сейчас запрещён.").arg(test.measId), 3, 2,
            SLOT(slot_popMessageBoxClicked(QAbstractButton*)));
        popMessageBox()->show();
        return;
    }
    if (contextItem)
        createManualControl(test.measId, contextItem->sceneDrawnRect().topLeft(), false, true);
}

void CVorSchemeView::setContextItem(CSchZironBaseItem* item)
{
    contextItem = item;
    contextItemScene = item ? item->scene() : nullptr;
}

void CVorSchemeView::forgetGoneContextItem()
{
    // An item lives only as long as its model: a model that went took the item along.
    if (contextItem && !contextItemScene)
        setContextItem(nullptr);
}

void CVorSchemeView::slot_removeZironBaseItem(CSchZironBaseItem* item)
{
    if (item == contextItem)
        setContextItem(nullptr);
}

void CVorSchemeView::slot_addZironBaseItem(CSchZironBaseItem*) {}
