#pragma once

#include "client/CPopTemplate.h"
#include "scheme/marks/TempEquip_struct.h"

#include <QLabel>
#include <QTreeWidget>

#include <memory>
#include <vector>

class CSchModel;
class CSchZironBaseItem;
class CTempEquip_SrvDb;
class CTempEquip_Table;
class CVorCliMod;
class CVorSchemeView;
class QCheckBox;
class QPushButton;

/// One cell of the table of elements: a text, or the box that ticks the row.
class CTempEquip_TableItem : public QLabel
{
    Q_OBJECT

public:
    enum Type { TextCell = 1, CheckCell = 2 };

    CTempEquip_TableItem(QTreeWidgetItem* row, int height, int type);

    void setValue(const QString& text);

    QLabel* label = nullptr;
    QCheckBox* checkBox = nullptr;
    QTreeWidgetItem* row = nullptr;
    CTempEquip_Table* table = nullptr;
    bool valueSet = false;
    int height = 48;
    int fontSize = 9;
    int type = TextCell;

protected:
    /// The wheel scrolls the table, not the cell.
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

/// The elements standing at one place, a row each, with a box to tick the ones to remove.
class CTempEquip_Table : public QTreeWidget
{
    Q_OBJECT

public:
    enum Column { CheckColumn, TypeColumn, NameColumn, TimeColumn, CreatorColumn, CommentColumn, KeyColumn };

    explicit CTempEquip_Table(QWidget* parent);

    CTempEquip_TableItem* addWidget(QTreeWidgetItem* row, int column, const QString& text, int type);
    /// The cell's text; empty without a text cell.
    QString getItemText(QTreeWidgetItem* row, int column) const;
    /// The keys of the ticked rows, in row order.
    QStringList getSelectedKeyLink() const;
    void resizeHeader(int width);

    QHeaderView* header = nullptr;
    bool gridFrames = true;
};

/// The pop-up that removes temporary elements from one place of the scheme: the operator ticks the
/// elements and OK hands each one's record to the viewer. It lists the elements as they were when it
/// opened, keeps its own copies of their records, and is deleted once closed.
class CPopDeleteTempEquipDialog : public CPopTemplate
{
    Q_OBJECT

public:
    CPopDeleteTempEquipDialog(QWidget* parent, CSchModel* model, CSchZironBaseItem* item);
    ~CPopDeleteTempEquipDialog() override;

    /// Fills one row and keeps a copy of the record.
    void addTempEquipItem(QTreeWidgetItem* row, const TempEquip_struct* record, const QString& time,
                          const QString& creator, const QString& comment, const QString& temporaryElementKey);
    void close_dialog();
    void moveResizeFun();
    /// The kind's title and picture, which also name an element without an inventory item.
    static QString kindTitle(int kind);
    static QString kindPicture(int kind);

    CTempEquip_Table* table = nullptr;
    QLabel* iconLabel = nullptr;
    QLabel* titleLabel = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    int rowCount() const { return int(rows.size()); }

signals:
    void signalDeleteTempEquip(TempEquip_struct* pTempEquip);

public slots:
    void slot_ok();
    void slot_cancel();

    /// The pop-up keeps its minimum to this whenever it is shown.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<CTempEquip_SrvDb> srvDb;
    CVorCliMod* module = nullptr;
    CVorSchemeView* view = nullptr;
    CSchModel* model = nullptr;
    CSchZironBaseItem* item = nullptr;
    std::vector<std::unique_ptr<TempEquip_struct>> rows;
    QWidget* body = nullptr;
    bool building = true;
    QSize smallest;
    int width = 0;
    int height = 0;
};
