#pragma once

#include "dialogs/CReadOnlyDelegate.h"

#include <QTableWidget>

#include <memory>
#include <vector>

/// The three cells of one listed object. They stay the line's until the line goes, also while the
/// table shows them, so that refilling the table never deletes what a line still holds.
struct CTableOfFindObjects_Line {
    CTableOfFindObjects_Line(const QString& type, const QString& name, const QString& id);
    ~CTableOfFindObjects_Line();
    CTableOfFindObjects_Line(const CTableOfFindObjects_Line&) = delete;
    CTableOfFindObjects_Line& operator=(const CTableOfFindObjects_Line&) = delete;

    QTableWidgetItem* typeItem;
    QTableWidgetItem* nameItem;
    QTableWidgetItem* idItem;
};

/// Draws as the base does and opens no editor, so that no cell of the list can be changed.
class CTableOfFindObjects_Delegate : public CReadOnlyDelegate
{
    Q_OBJECT

public:
    using CReadOnlyDelegate::CReadOnlyDelegate;
};

/// The table of the search window: the name, the type and, in a column never seen, the element id of
/// each listed object. It owns its lines; the rows it shows are theirs.
class CTableOfFindObjects : public QTableWidget
{
    Q_OBJECT

public:
    enum Column { NameColumn = 0, TypeColumn = 1, IdColumn = 2 };

    explicit CTableOfFindObjects(QWidget* parent);
    ~CTableOfFindObjects() override;

    void setOneLine(const QString& type, const QString& name, const QString& id);
    /// Shows the lines as rows, in the order they were added.
    void fill();
    void clearLines();
    int lineCount = 0;

    /// The table is w by h; the name and type columns share its width by steps of w / 21.
    void resizeFunc(int w, int h);

private:
    void setAttributies();
    void createAndSetHorizontalHeader();

    std::vector<std::unique_ptr<CTableOfFindObjects_Line>> lines;
};
