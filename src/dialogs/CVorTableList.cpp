#include "dialogs/CVorTableList.h"

#include "dialogs/CVorListDialog.h"

#include <QCollator>
#include <QHeaderView>
#include <QScrollBar>

namespace {

constexpr int headerHeight = 25;
constexpr int lineHeight = 22;

} // namespace

namespace {

const QCollator& collator()
{
    static const QCollator collator;
    return collator;
}

} // namespace

const QCollatorSortKey& CVorTableList_Cell::sortKey() const
{
    const QString current = text();
    if (!key || current != keyText) {
        keyText = current;
        key = collator().sortKey(current);
    }
    return *key;
}

bool CVorTableList_Cell::operator<(const QTableWidgetItem& other) const
{
    const auto* cell = dynamic_cast<const CVorTableList_Cell*>(&other);
    if (!cell)
        return QTableWidgetItem::operator<(other);
    return sortKey().compare(cell->sortKey()) < 0;
}

CVorTableList_Line::CVorTableList_Line(int cellCount, const QColor& foreground, const QFont& font)
{
    cells.reserve(std::size_t(cellCount));
    for (int i = 0; i < cellCount; ++i) {
        auto* cell = new CVorTableList_Cell;
        cell->setForeground(foreground);
        cell->setFont(font);
        cells.push_back(cell);
    }
}

CVorTableList_Line::~CVorTableList_Line()
{
    // A cell placed in the table is the table's to delete.
    for (QTableWidgetItem* cell : cells)
        if (!cell->tableWidget())
            delete cell;
}

void CVorTableList_Line::setText(const QStringList& texts)
{
    const int count = std::min(cellCount(), int(texts.size()));
    for (int i = 0; i < count; ++i)
        cells[std::size_t(i)]->setText(texts[i]);
}

CVorTableList::CVorTableList(CVorListDialog* owner, int listKind)
    : QTableWidget(owner), listKind(listKind), ownerList(owner)
{
    setItemDelegate(new CVorTableList_Delegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setMinimumSectionSize(headerHeight);
    // Every row has the one height: a size of its own for each would make a long list slow to sort.
    verticalHeader()->setDefaultSectionSize(lineHeight);
    setShowGrid(true);
    setAlternatingRowColors(true);
    setSortingEnabled(false);
    QHeaderView* header = horizontalHeader();
    header->setFixedHeight(headerHeight);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(true);
    // No sort is chosen until the caller or a click chooses one.
    header->setSortIndicator(-1, Qt::AscendingOrder);
}

CVorTableList::~CVorTableList()
{
    clearLines();
}

void CVorTableList::setColumns(int count)
{
    columnCount = count;
    setColumnCount(count);
    columnWeights.assign(std::size_t(count), 1);
    columnFilterable.assign(std::size_t(count), false);
}

CVorTableList_Line* CVorTableList::appendLine(const QStringList& texts)
{
    auto* line = new CVorTableList_Line(columnCount, textColor, cellFont);
    line->setText(texts);
    lines.push_back(line);
    lineCount = int(lines.size());
    return line;
}

void CVorTableList::placeLines(int first)
{
    setRowCount(lineCount);
    for (int row = first; row < lineCount; ++row) {
        CVorTableList_Line* line = lines[std::size_t(row)];
        for (int column = 0; column < line->cellCount(); ++column)
            if (!line->cell(column)->tableWidget())
                setItem(row, column, line->cell(column));
    }
}

void CVorTableList::clearLines()
{
    for (CVorTableList_Line* line : lines)
        delete line;
    lines.clear();
    lineCount = 0;
    // The table deletes the cells of the rows it drops in one pass; a cell deleted alone would first
    // be searched for among all of them.
    setRowCount(0);
}

CVorTableList_Line* CVorTableList::lineOf(const QString& idText) const
{
    const int idColumn = columnCount - 1;
    if (idColumn < 0)
        return nullptr;
    for (CVorTableList_Line* line : lines)
        if (line->cellCount() > idColumn && line->cell(idColumn)->text() == idText)
            return line;
    return nullptr;
}

void CVorTableList::sortAgain()
{
    const QHeaderView* header = horizontalHeader();
    const int section = header->sortIndicatorSection();
    if (section >= 0 && section < columnCount)
        sortItems(section, header->sortIndicatorOrder());
}

void CVorTableList::setBkgGrid(const QColor& first, const QColor& second)
{
    // The bands belong to the rows, not to the cells: a sorted table keeps them in place, and a long
    // one needs no pass over its cells.
    QPalette bands = palette();
    bands.setColor(QPalette::Base, first);
    bands.setColor(QPalette::AlternateBase, second);
    setPalette(bands);
}

int CVorTableList::besideColumns() const
{
    // The row numbers widen with the count of rows, and a long list takes a scroll bar: the columns
    // leave room for both, or the last one would hide under a horizontal bar.
    const int beside = 2 * frameWidth()
                       + (verticalHeader()->isHidden() ? 0 : verticalHeader()->sizeHint().width())
                       + verticalScrollBar()->sizeHint().width();
    return std::max(beside, widthBesideColumns);
}

void CVorTableList::resizeFunc(int width, int height)
{
    resize(width, height);
    int sum = 0;
    for (int column = 0; column < columnCount; ++column)
        sum += columnWeights[std::size_t(column)];
    if (sum == 0)
        return;
    const int shared = width - besideColumns();
    for (int column = 0; column < columnCount; ++column)
        setColumnWidth(column, int(float(columnWeights[std::size_t(column)]) * float(shared) / float(sum)));
}
