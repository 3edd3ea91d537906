#pragma once

#include "dialogs/CReadOnlyDelegate.h"

#include <QTableWidget>

struct DETAIL_LEVEL_struct;

/// One row of the level table: the level's name and code with a check box for its visibility.
class CTableDetailLevel_Line : public QTableWidgetItem
{
public:
    CTableDetailLevel_Line();
};

/// Lets no cell be edited: the check boxes work through the items' check state alone.
class CTableDetailLevel_Delegate : public CReadOnlyDelegate
{
    Q_OBJECT

public:
    using CReadOnlyDelegate::CReadOnlyDelegate;
};

/// The one-column table of the detail-level window, a row for each level in the model's order. It owns
/// its rows as a table does; the levels stay the model's.
class CTableDetailLevel : public QTableWidget
{
    Q_OBJECT

public:
    explicit CTableDetailLevel(QWidget* parent);

    void fill(const QList<DETAIL_LEVEL_struct*>& levels);
    int lineCount() const { return rowCount(); }

    /// False for the level that is always drawn, code "0".
    static bool isSwitchable(const DETAIL_LEVEL_struct& level);
    /// Colours a row as a shown or a hidden level.
    static void paintLine(QTableWidgetItem* line, const DETAIL_LEVEL_struct& level);
};
