/*
 * Connects the viewer with the store of temporary elements: it places them on the scheme, adds and
 * removes single records, and shows them in a list window. The dialogs' signals bring records to
 * the add and unset slots, which pass them to the store and tell the operator its last error when
 * it refuses. The list window is built on first use and is refilled by the store, so loading has
 * to refresh it only once it exists.
 */
#include "client/CPopMessageBox.h"
#include "dialogs/CVorListDialog.h"
#include "scheme/CSchModel.h"
#include "scheme/marks/TempEquip_struct.h"
#include "scheme/view/CSchHint.h"
#include "scheme/view/CSchView.h"
#include "viewer/CVorSchemeView.h"

namespace {

constexpr int tempListKind = 1;

const struct {
    const char* title;
    int weight;
} tempColumns[] = {
    {"Элемент", 8}, {"Оборудование", 8}, {"Примечание", 10}, {"Время", 8}, {"Установил", 8},
};
// An index into tempColumns, so it has to change when the rows of that table are reordered.
constexpr int commentColumn = 2;

} // namespace

void CVorSchemeView::doTempLoad()
{
    tempElements.PlaceToScheme();
    if (tempList)
        tempElements.fillList();
}

void CVorSchemeView::tellTempFailure(const QString& text)
{
    LogFile(2, QStringLiteral("TTempElements"), text);
    // The box has to exist before popMessageBox() is used; the failure is logged first, whatever
    // happens to the box.
    PopMessageBoxCreate();
    popMessageBox()->setMessage(QStringLiteral("Временные элементы"), text, 3, 2,
                                SLOT(slot_popMessageBoxClicked(QAbstractButton*)));
    popMessageBox()->show();
}

void CVorSchemeView::slot_AddTempEquip(TempEquip_struct* record)
{
    // Without a scheme the record is dropped silently; a message appears only when the store
    // itself refuses it.
    if (schemeModel && !tempElements.AppendToSch(record))
        tellTempFailure(QStringLiteral("Временный элемент не установлен. %1").arg(tempElements.lastError()));
}

void CVorSchemeView::slot_UnsetTempEquip(TempEquip_struct* record)
{
    if (schemeModel && !tempElements.DeleteFromSch(record))
        tellTempFailure(QStringLiteral("Временный элемент не снят. %1").arg(tempElements.lastError()));
}

void CVorSchemeView::slot_TempListExec()
{
    if (!schemeModel)
        return;
    // The set-up runs once. Later calls only show the window again, with the size, sorting and
    // filter it was left with.
    if (!tempList) {
        tempList = new CVorListDialog(this, schemeModel, tempListKind);
        tempList->mainView = schemeView;
        tempList->setSelectionMode(QAbstractItemView::SingleSelection);
        tempList->setContextMenuPolicy(Qt::CustomContextMenu);
        tempList->setCloseButtonVisible(true);
        tempList->setFilterVisible(true);
        tempList->dblClickMode = 2;
        tempList->move(200, 200);
        tempList->resize(800, 400);
        tempList->setActionList({actTempDelete});
        connect(tempList, &QWidget::customContextMenuRequested, this,
                &CVorSchemeView::slot_customContextMenuRequested);
        connect(tempList, &CVorListDialog::signalListDialogDblClicked, this,
                &CVorSchemeView::slot_ListDialogDblClicked);
        tempList->setWindowTitle(QStringLiteral("Список временных элементов"));
        // Columns are defined from the table before the store fills the rows, and the width is
        // measured last, when the texts are there to measure.
        tempList->setNumberOfColumns(int(std::size(tempColumns)));
        for (int i = 0; i < int(std::size(tempColumns)); ++i)
            tempList->setColumnProperty(i, QString::fromUtf8(tempColumns[i].title), tempColumns[i].weight,
                                        true);
        tempList->sortByColumn(commentColumn, Qt::DescendingOrder);
        tempElements.fillList();
        // Wider than its usual size only as far as its texts need, and never wider than the viewer.
        const int width = std::min(tempList->fittingWidth(800), std::max(800, this->width() - 20));
        // In a viewer 1500 wide the list may grow to 1480, and to less if its texts fit in less.
        // The limit does not drop below 800.
        tempList->resizeContents(width, 300);
        tempList->moveToCenter();
    }
    tempList->show();
    tempList->moveToTop();
}

void CVorSchemeView::slot_TempForm() {}

void CVorSchemeView::slot_TempPassport()
{
    if (!schemeModel)
        return;
    // The selection of ordinary elements leaves temporary ones out; this action is for them.
    for (CSchZironBaseItem* item : schemeModel->getZironSelectedItemsList(true))
        if (item && item->getItemType() == int(TSchItemType::TempEquip)) {
            if (schemeView && schemeView->objHint)
                schemeView->objHint->hide();
            // Only the first temporary element of the selection is used, since the viewer keeps a
            // single passport window.
            createObjectPassport(item, item->sceneDrawnRect().topLeft(), true);
            return;
        }
}

void CVorSchemeView::slot_ListDialogDblClicked(QString) {}
