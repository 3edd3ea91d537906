#pragma once

#include "dialogs/CReadOnlyDelegate.h"

#include <QCollatorSortKey>
#include <QColor>
#include <QFont>
#include <QStringList>
#include <QTableWidget>

#include <optional>
#include <vector>

class CVorListDialog;

/// A cell of a list: it compares by its text in the order of the user's language, as a plain cell
/// does, but keeps the collation key of its text, so that sorting a long list compares keys.
class CVorTableList_Cell : public QTableWidgetItem
{
public:
    bool operator<(const QTableWidgetItem& other) const override;

private:
    const QCollatorSortKey& sortKey() const;

    mutable QString keyText;
    mutable std::optional<QCollatorSortKey> key;
};

/// One shown row of a list window: a cell for each column, in the table's text colour and font. It owns
/// its cells until they are placed in the table, which owns them from then on.
class CVorTableList_Line
{
public:
    CVorTableList_Line(int cellCount, const QColor& foreground, const QFont& font);
    ~CVorTableList_Line();
    CVorTableList_Line(const CVorTableList_Line&) = delete;
    CVorTableList_Line& operator=(const CVorTableList_Line&) = delete;

    /// Fills the first cells, as many as there are both cells and texts.
    void setText(const QStringList& texts);
    QTableWidgetItem* cell(int column) const { return cells[column]; }
    int cellCount() const { return int(cells.size()); }

private:
    std::vector<QTableWidgetItem*> cells;
};

/// Lets no cell of a list be edited.
class CVorTableList_Delegate : public CReadOnlyDelegate
{
    Q_OBJECT

public:
    using CReadOnlyDelegate::CReadOnlyDelegate;
};

/// The table of a list window: its shown lines, the width weight and filter flag of each column, and
/// the alternation of header clicks between ascending and descending. It owns its lines.
class CVorTableList : public QTableWidget
{
    Q_OBJECT

public:
    /// What the width shared among the columns leaves for the frame and the scroll bar.
    static constexpr int widthBesideColumns = 40;
    /// What the columns leave of the table's width now: never less than `widthBesideColumns`.
    int besideColumns() const;

    CVorTableList(CVorListDialog* owner, int listKind);
    ~CVorTableList() override;

    /// Columns of the list, the Id column last; weights start at 1 and filter flags at false.
    void setColumns(int count);
    /// A line of the texts at the end of the table, with its cells in place.
    CVorTableList_Line* appendLine(const QStringList& texts);
    /// Gives the rows from `first` on their height and their line's cells, after lines were appended
    /// there.
    void placeLines(int first = 0);
    void clearLines();
    /// The line whose last cell holds this Id text; null when none shows it.
    CVorTableList_Line* lineOf(const QString& idText) const;

    /// Sorts as the header's indicator says, when a sort was chosen.
    void sortAgain();
    /// Rows in turn in the two band colours, whatever their order.
    void setBkgGrid(const QColor& first, const QColor& second);
    /// Shares the width among the columns by their weights.
    void resizeFunc(int width, int height);

    std::vector<CVorTableList_Line*> lines;
    int lineCount = 0;
    int columnCount = 0;
    int listKind = 0; ///< The list's kind; the table gives it no meaning.
    QColor textColor;
    QFont cellFont;
    std::vector<int> columnWeights;
    std::vector<bool> columnFilterable;
    /// 1 after a header click sorted ascending; the next click sorts descending.
    int sortToggle = 0;
    CVorListDialog* ownerList;
};
