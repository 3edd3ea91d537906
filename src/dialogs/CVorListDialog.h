#pragma once

#include "client/CPopTemplate.h"

#include <QAbstractItemView>
#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>

class CSchModel;
class CSchView;
class CSchZironBaseItem;
class CVorTableList;
class QAction;
class QLineEdit;
class QShortcut;
class QTimer;
class QToolButton;

/// One stored row of a list window: the texts of its columns with its Id text last, and the scheme
/// item it stands for, when one was found. The item belongs to the scheme model.
struct VorListDialog_Line_struct {
    QStringList texts;
    CSchZironBaseItem* item = nullptr;
    qint32 id1 = 0; ///< The object's RTID.
    qint32 id2 = 0; ///< The level it is addressed at: 1 an element, 2 an equipment.
};

/// The list window that every list of the viewer is an instance of: a table of rows that its caller
/// builds, filtered by a text, sorted by header clicks, in alternating colours, with the caller's
/// actions as buttons and a hidden Id column that ties each row to an object of the scheme. It owns
/// its stored rows, its table and its controls; closing only hides it.
class CVorListDialog : public CPopTemplate
{
    Q_OBJECT

public:
    /// The kind it is closed with in `signalVorCliWidgetClosed`.
    static constexpr int closedKind = 9;

    CVorListDialog(QWidget* parent, CSchModel* model, int listKind);
    ~CVorListDialog() override;

    /// The visible columns; the Id column follows them.
    void setNumberOfColumns(int count);
    void setColumnProperty(int column, const QString& title, int weight, bool filterable);
    void setSelectionMode(QAbstractItemView::SelectionMode mode);
    void setCloseButtonVisible(bool visible);
    void setFilterVisible(bool visible);
    void setActionList(const QList<QAction*>& actions);
    void SetPasspostEnabled(bool enabled);
    /// The size of what lies below the title bar.
    void resizeContents(int width, int height);
    /// The width of what lies below the title bar at which every stored text and title shows whole,
    /// but no less than `atLeast`.
    int fittingWidth(int atLeast) const;

    /// Adds the row of a scheme item, or updates the row that item has already.
    void setRow(const QStringList& texts, CSchZironBaseItem* item, bool showNow);
    /// Adds a row given by its Id text "rtid,level", or updates the row of the item it names.
    void setRow(const QStringList& texts, const QString& idText, bool showNow);
    /// Adds a row given by its Id text beside any row of the same item: for lists with several rows of
    /// one object.
    void appendRow(const QStringList& texts, const QString& idText);
    /// Removes every row of the item and fills the table again.
    void removeRow(CSchZironBaseItem* item);
    /// No rows, and a new table without columns.
    void clear();
    /// The table's lines from the stored rows that pass the filter; the table is to have no lines.
    void fillTable();
    void sortByColumn(int column, Qt::SortOrder order);

    QStringList getZironSelectedItems() const;
    QList<CSchZironBaseItem*> getListOfSelectedItems() const;

    const QList<VorListDialog_Line_struct*>& storedRows() const { return rows; }
    int filterDelayMs() const { return filterDelay; }

    QAction* passportAction;
    CSchView* mainView = nullptr;
    CVorTableList* tableList = nullptr;
    /// Callers that rebuild set it to false, so that the rows are counted and the delay chosen again.
    bool rowsCounted = false;
    /// 1 nothing, 2 centre the object on the main view, any other value: the signal.
    int dblClickMode = 2;

signals:
    void signalListDialogDblClicked(QString sIdItem);

public slots:
    void slot_CloseDialogAction();
    void slot_FilterEditReturnPressed();
    void slot_FilterEditTextEdited(const QString& text);
    void slot_timer();
    void slot_cellDoubleClicked(int row, int column);
    void slot_sectionClicked(int column);
    void slot_PassporObject();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createTable();
    void moveResizeFun();
    /// Appends the row, or updates in place the stored row of the same item.
    void padTexts(QStringList& texts) const;
    VorListDialog_Line_struct* newRow(const QStringList& texts, const QString& idText) const;
    void storeRow(VorListDialog_Line_struct* row, bool showNow, bool merge = true);
    void showRow(const VorListDialog_Line_struct& row);
    bool passesFilter(const VorListDialog_Line_struct& row) const;
    CSchZironBaseItem* itemOf(const QString& idText) const;

    QShortcut* passportShortcut;
    QLineEdit* filterEdit;
    QTimer* filterTimer;
    CSchModel* schemeModel;
    QAction* closeAction;
    QToolButton* closeButton;
    int listKind;
    QString filterText;
    int filterDelay = 1000;
    int filterTicks = 0;
    bool filterPending = false;
    int columnCount = 0;
    QColor textColor{Qt::black};
    QColor bandColor1{240, 240, 240};
    QColor bandColor2{Qt::white};
    QFont cellFont{QStringLiteral("Arial"), 10, QFont::Normal};
    QColor headerTextColor{Qt::black};
    QColor headerBkgColor{225, 225, 192};
    QFont headerFont{QStringLiteral("Arial"), 10, QFont::Bold};
    int rowCount = 0;
    QList<VorListDialog_Line_struct*> rows;
    int dialogWidth = 0;
    int dialogHeight = 0;
    bool closeButtonVisible = true;
    bool filterVisible = true;
    QList<QToolButton*> actionButtons;
    int buttonSize = 24;
};
