/*
 * Holds the rows of a hint and measures them, so that a window can be sized without scroll bars. A
 * row's column contains either plain text or a rich-text cell placed by `addWidget`, and
 * `cellWidth` measures both kinds. `getMaxWidthOfColumn` adds the indentation to that and keeps
 * the largest sum, which `adjustColumnWidth` applies to the column.
 */
#include "scheme/view/CSchHintTree.h"

#include "scheme/view/CSchHintTreeItem.h"

#include <QHeaderView>
#include <QTreeWidgetItemIterator>

namespace {

/// Room the item view leaves around a plain text of a cell.
constexpr int plainTextMargin = 8;

// Counts the ancestors: 0 for a top-level row, 1 for its children.
int depthOf(const QTreeWidgetItem* item)
{
    int depth = 0;
    for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent())
        ++depth;
    return depth;
}

// Looks at the ancestors alone: a collapsed row is itself still shown, and a top-level row always
// passes.
bool shown(const QTreeWidgetItem* item)
{
    for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent())
        if (!up->isExpanded())
            return false;
    return true;
}

} // namespace

CSchHintTree::CSchHintTree(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(2);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setUniformRowHeights(false);
    header()->setStretchLastSection(true);
    header()->setSectionsMovable(false);
    setScrollBarEnable(false);
    // The hint's owner sizes the window to the rows; a scroll area's own minimum would only add room.
    setMinimumSize(1, 1);
}

void CSchHintTree::setHintHeader(const QStringList& labels)
{
    setColumnCount(int(labels.size()));
    setHeaderLabels(labels);
}

void CSchHintTree::setScrollBarEnable(bool enabled)
{
    const Qt::ScrollBarPolicy policy = enabled ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
}

CSchHintTreeItem* CSchHintTree::addWidget(QTreeWidgetItem* item, int column, const QString& text, int padding,
                                          int height)
{
    auto* cell = new CSchHintTreeItem(text, padding, height);
    // Uniform row heights are off, so this hint counts towards the height of its own row.
    item->setSizeHint(column, QSize(cell->textWidth(), height));
    // The row must already be in this tree, since the cell is attached through the row's model
    // index.
    setItemWidget(item, column, cell);
    return cell;
}

int CSchHintTree::cellWidth(QTreeWidgetItem* item, int column) const
{
    if (const auto* cell = qobject_cast<const CSchHintTreeItem*>(itemWidget(item, column)))
        return cell->textWidth();
    // An empty text gets no margin either, so a column without content measures 0.
    const QString text = item->text(column);
    return text.isEmpty() ? 0 : fontMetrics().horizontalAdvance(text) + plainTextMargin;
}

int CSchHintTree::getMaxWidthOfColumn(int column, bool allRows) const
{
    int widest = 0;
    // The indentation belongs to the column at the left end, whichever logical number that has.
    const bool indented = column == header()->logicalIndex(0);
    for (QTreeWidgetItemIterator it(const_cast<CSchHintTree*>(this)); *it; ++it) {
        QTreeWidgetItem* item = *it;
        if (!allRows && !shown(item))
            continue;
        // Top-level rows carry their expand mark too.
        const int indent = indented ? indentation() * (depthOf(item) + (rootIsDecorated() ? 1 : 0)) : 0;
        // With an indentation of 20 and decorated roots, a child of a top-level row starts at 20 *
        // (1 + 1) = 40, so a cell 100 wide needs 140.
        widest = std::max(widest, indent + cellWidth(item, column));
    }
    return widest;
}

void CSchHintTree::adjustColumnWidth(int column, bool allRows)
{
    setColumnWidth(column, getMaxWidthOfColumn(column, allRows));
}
