#pragma once

#include <QTreeWidget>

class QHeaderView;

/// The tree of the set-mark dialog: groups of marks, each row with the mark's icon and caption.
class CVorSetMarkTable : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CVorSetMarkTable(QWidget* parent);
    ~CVorSetMarkTable() override;

    void resizeHeader(int width);
    /// The width the column needs to show every row whole, collapsed or not.
    int contentWidth() const;

private:
    QHeaderView* header;
};
