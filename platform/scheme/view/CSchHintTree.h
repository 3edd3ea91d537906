#pragma once

#include <QTreeWidget>

class CSchHintTreeItem;

/// The two-column tree of a hint window: property and value, the value cells in rich text. It sizes
/// its columns to what its rows hold, so that the hint's owner can size the window to the tree. Its
/// rows, and with them their cells and the cells' actions, belong to it.
class CSchHintTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CSchHintTree(QWidget* parent = nullptr);

    void setHintHeader(const QStringList& labels);
    void setScrollBarEnable(bool enabled);

    /// Puts a rich-text cell into a column of a row: `padding` is the room beside the text, `height`
    /// the row's height. The tree owns the cell.
    CSchHintTreeItem* addWidget(QTreeWidgetItem* item, int column, const QString& text, int padding,
                                int height);

    /// Sets the column to its widest cell.
    void adjustColumnWidth(int column, bool allRows);
    /// The widest cell of a column, its indentation included: of every row with `allRows`, else only of
    /// the rows that are shown (whose parents are expanded).
    int getMaxWidthOfColumn(int column, bool allRows) const;

    /// When set, expanding or collapsing a row grows the hint window to the rows shown. A builder clears
    /// it while it fills the tree and sizes the window itself.
    bool fitOnExpand = false;

private:
    int cellWidth(QTreeWidgetItem* item, int column) const;
};
