#include "dialogs/CVorTableList.h"

#include "dialogs/CVorListDialog.h"

#include <QHeaderView>

namespace {

constexpr int headerHeight = 25;
constexpr int lineHeight = 22;

} // namespace

CVorTableList_Line::CVorTableList_Line(int cellCount, const QColor& background, const QColor& foreground,
                                       const QFont& font)
{
    cells.reserve(std::size_t(cellCount));
    for (int i = 0; i < cellCount; ++i) {
        auto* cell = new QTableWidgetItem;
        cell->setBackground(background);
        cell->setForeground(foreground);
        cell->setFont(font);
        cells.push_back(cell);
    }
}

CVorTableList_Line::~CVorTableList_Line()
{
    // A cell that is deleted leaves its table.
    for (QTableWidgetItem* cell : cells)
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
    setShowGrid(true);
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
    auto* line = new CVorTableList_Line(columnCount, lineBkgColor, textColor, cellFont);
    line->setText(texts);
    lines.push_back(line);
    lineCount = int(lines.size());
    return line;
}

void CVorTableList::placeLines()
{
    setRowCount(lineCount);
    for (int row = 0; row < lineCount; ++row) {
        setRowHeight(row, lineHeight);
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
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columnCount; ++column)
            if (QTableWidgetItem* cell = item(row, column))
                cell->setBackground(row % 2 == 0 ? first : second);
}

void CVorTableList::resizeFunc(int width, int height)
{
    resize(width, height);
    int sum = 0;
    for (int column = 0; column < columnCount; ++column)
        sum += columnWeights[std::size_t(column)];
    if (sum == 0)
        return;
    for (int column = 0; column < columnCount; ++column)
        setColumnWidth(column, int(float(columnWeights[std::size_t(column)])
                                   * float(width - widthBesideColumns) / float(sum)));
}
