#include "dialogs/CVorListDialog.h"

#include "dialogs/CVorTableList.h"
#include "scheme/CSchModel.h"
#include "scheme/view/CSchHint.h"
#include "scheme/view/CSchView.h"
#include "viewer/CVorSchemeView.h"

#include <QHeaderView>
#include <QLineEdit>

// The rows of a list window: storing, filtering, showing and sorting them, and what the dispatcher
// does with a row.

namespace {

/// The two numbers of an Id text "a,b", or nothing for any other text.
std::optional<std::pair<int, int>> idsOf(const QString& idText)
{
    const QStringList parts = idText.split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    return std::pair{parts[0].toInt(), parts[1].toInt()};
}

/// The pause after the last keystroke before a typed filter applies: longer for longer lists, whose
/// refill takes longer.
int filterDelayFor(int rows)
{
    struct Step {
        int rowsBelow;
        int delayMs;
    };
    static constexpr Step steps[] = {{500, 200}, {2500, 400}, {5000, 600}, {10000, 800}};
    for (const Step& step : steps)
        if (rows < step.rowsBelow)
            return step.delayMs;
    return 1000;
}

constexpr int tickMs = 100;

} // namespace

CSchZironBaseItem* CVorListDialog::itemOf(const QString& idText) const
{
    const auto ids = idsOf(idText);
    if (!ids || !schemeModel)
        return nullptr;
    CSchZironBaseItem* item = schemeModel->getZironItemFromId(ids->first, ids->second, 1);
    return item ? item : schemeModel->getZironItemFromId(ids->first, ids->second, 2);
}

void CVorListDialog::setRow(const QStringList& texts, CSchZironBaseItem* item, bool showNow)
{
    auto* row = new VorListDialog_Line_struct{texts, item, 0, 1};
    if (item)
        row->id1 = item->getRTID();
    padTexts(row->texts);
    row->texts.append(item ? QStringLiteral("%1,%2").arg(item->getRTIDText()).arg(1) : QStringLiteral("0,0"));
    storeRow(row, showNow);
}

void CVorListDialog::setRow(const QStringList& texts, const QString& idText, bool showNow)
{
    storeRow(newRow(texts, idText), showNow);
}

void CVorListDialog::appendRow(const QStringList& texts, const QString& idText)
{
    storeRow(newRow(texts, idText), false, false);
}

VorListDialog_Line_struct* CVorListDialog::newRow(const QStringList& texts, const QString& idText) const
{
    auto* row = new VorListDialog_Line_struct{texts, nullptr, 0, 0};
    if (const auto ids = idsOf(idText)) {
        row->id1 = ids->first;
        row->id2 = ids->second;
        row->item = itemOf(idText);
    }
    padTexts(row->texts);
    row->texts.append(idText);
    return row;
}

void CVorListDialog::padTexts(QStringList& texts) const
{
    // The Id text has to land in the Id column, also after a row that leaves its last columns empty.
    while (texts.size() < columnCount - 1)
        texts.append(QString());
}

void CVorListDialog::storeRow(VorListDialog_Line_struct* row, bool showNow, bool merge)
{
    // Only a row that stands for a scheme item has an identity to merge on.
    VorListDialog_Line_struct* stored = nullptr;
    if (row->item && merge)
        for (VorListDialog_Line_struct* candidate : std::as_const(rows))
            if (candidate->id1 == row->id1 && candidate->id2 == row->id2) {
                stored = candidate;
                break;
            }
    if (!stored) {
        rows.append(row);
        if (showNow)
            showRow(*row);
        return;
    }
    stored->texts = row->texts;
    delete row;
    // A row that the filter hides has no line to update.
    if (CVorTableList_Line* line = tableList->lineOf(stored->texts.last())) {
        for (int column = 0; column < columnCount - 1 && column < line->cellCount(); ++column)
            line->cell(column)->setText(stored->texts.value(column));
        tableList->sortAgain();
    }
}

void CVorListDialog::showRow(const VorListDialog_Line_struct& row)
{
    tableList->appendLine(row.texts);
    // The lines before it are in the table already, though sorting may have moved them to other rows.
    tableList->placeLines(tableList->lineCount - 1);
    tableList->sortAgain();
    tableList->setBkgGrid(bandColor1, bandColor2);
}

void CVorListDialog::removeRow(CSchZironBaseItem* item)
{
    const auto gone = std::stable_partition(
        rows.begin(), rows.end(), [item](const VorListDialog_Line_struct* row) { return row->item != item; });
    std::for_each(gone, rows.end(), [](VorListDialog_Line_struct* row) { delete row; });
    rows.erase(gone, rows.end());
    rowCount = int(rows.size());
    tableList->clearLines();
    fillTable();
}

void CVorListDialog::clear()
{
    tableList->clearLines();
    qDeleteAll(rows);
    rows.clear();
    rowCount = 0;
    rowsCounted = false;
    delete tableList;
    columnCount = 0;
    createTable();
    moveResizeFun();
}

bool CVorListDialog::passesFilter(const VorListDialog_Line_struct& row) const
{
    if (filterText.isEmpty())
        return true;
    const int columns = std::min(columnCount, int(row.texts.size()));
    for (int column = 0; column < columns; ++column)
        if (tableList->columnFilterable[std::size_t(column)]
            && row.texts[column].contains(filterText, Qt::CaseInsensitive))
            return true;
    return false;
}

void CVorListDialog::fillTable()
{
    if (!rowsCounted) {
        rowCount = int(rows.size());
        filterDelay = filterDelayFor(rowCount);
        rowsCounted = true;
    }
    for (const VorListDialog_Line_struct* row : std::as_const(rows))
        if (passesFilter(*row))
            tableList->appendLine(row->texts);
    tableList->placeLines();
    // A refill comes in the order the rows were added; the sort the header shows is kept.
    tableList->sortAgain();
    tableList->setBkgGrid(bandColor1, bandColor2);
    moveResizeFun();
}

void CVorListDialog::sortByColumn(int column, Qt::SortOrder order)
{
    tableList->sortItems(column, order);
    tableList->horizontalHeader()->setSortIndicator(column, order);
    tableList->setBkgGrid(bandColor1, bandColor2);
}

void CVorListDialog::slot_sectionClicked(int column)
{
    const Qt::SortOrder order = tableList->sortToggle != 1 ? Qt::AscendingOrder : Qt::DescendingOrder;
    tableList->sortToggle = order == Qt::AscendingOrder ? 1 : 0;
    sortByColumn(column, order);
}

void CVorListDialog::slot_FilterEditTextEdited(const QString&)
{
    filterPending = true;
    filterTicks = 0;
}

void CVorListDialog::slot_timer()
{
    if (!filterPending)
        return;
    ++filterTicks;
    if (filterTicks > filterDelay / tickMs)
        slot_FilterEditReturnPressed();
}

void CVorListDialog::slot_FilterEditReturnPressed()
{
    filterPending = false;
    filterTicks = 0;
    filterText = filterEdit->text();
    tableList->clearLines();
    fillTable();
}

void CVorListDialog::slot_cellDoubleClicked(int row, int)
{
    if (dblClickMode == 1 || !mainView)
        return;
    const QTableWidgetItem* idCell = tableList->item(row, columnCount - 1);
    if (!idCell)
        return;
    const QString idText = idCell->text();
    const auto ids = idsOf(idText);
    if (!ids)
        return;
    if (dblClickMode == 2)
        mainView->positionObjectOnScheme(ids->first, ids->second);
    else
        emit signalListDialogDblClicked(idText);
}

QStringList CVorListDialog::getZironSelectedItems() const
{
    QStringList ids;
    const int idColumn = columnCount - 1;
    for (const QTableWidgetItem* cell : tableList->selectedItems())
        if (cell->column() == idColumn)
            ids.append(cell->text());
    return ids;
}

QList<CSchZironBaseItem*> CVorListDialog::getListOfSelectedItems() const
{
    QList<CSchZironBaseItem*> items;
    for (const QString& idText : getZironSelectedItems())
        if (CSchZironBaseItem* item = itemOf(idText))
            items.append(item);
    return items;
}

void CVorListDialog::slot_PassporObject()
{
    // The action and the shortcut are the list's own; the viewer that opens the passport holds the list.
    const QObject* from = sender();
    if (!from || !qobject_cast<CVorListDialog*>(from->parent()))
        return;
    auto* viewer = qobject_cast<CVorSchemeView*>(parent());
    if (!viewer)
        return;
    const QList<CSchZironBaseItem*> items = getListOfSelectedItems();
    if (items.isEmpty())
        return;
    CSchZironBaseItem* item = items.first();
    // The passport opens where the hint would stand.
    if (viewer->view() && viewer->view()->objHint)
        viewer->view()->objHint->hide();
    viewer->createObjectPassport(item, item->getAnchorPoint(), true);
}
