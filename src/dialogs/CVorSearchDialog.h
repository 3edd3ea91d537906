#pragma once

#include "client/CPopTemplate.h"

class CSchModel;
class CSchView;
class CTableOfFindObjects;
class QLineEdit;
class QPushButton;
class QTimer;

/// The search window: the named objects of one scheme model, narrowed by part of a name, and a jump to
/// the object of a double-clicked row. It lists what the model held when it was filled and reads neither
/// model nor view after they are gone: the viewer deletes it with the model. It owns its widgets.
class CVorSearchDialog : public CPopTemplate
{
    Q_OBJECT

public:
    CVorSearchDialog(QWidget* parent, CSchModel* model);
    ~CVorSearchDialog() override;

    QSize minimumSizeHint() const override;

    void fillAllSortedObjects();
    void fillTable();
    void clear();

    /// The view to move and highlight; none until the opener sets it.
    CSchView* view = nullptr;

    CTableOfFindObjects* findTable() const { return table; }
    QLineEdit* filter() const { return filterEdit; }
    int searchDelay() const { return filterDelay; }

    /// The wait after the last keystroke before a list of `count` objects is filtered, in ms.
    static int delayFor(int count);

public slots:
    void slot_timer();
    void slot_cellDoubleClicked(int row, int column);
    void slot_FilterEditReturnPressed();
    void slot_FilterEditTextEdited(const QString& text);
    void slot_close();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void initDefault();
    void createControls();
    void createTable();
    void setDelaySearch();
    void filterTableContent();
    void fillTableContent();
    void setVisibleByFilter(const QString& text);
    void moveResizeFun();

    QLineEdit* filterEdit = nullptr;
    QPushButton* closeButton = nullptr;
    QTimer* filterTimer = nullptr;
    CSchModel* model;
    CTableOfFindObjects* table = nullptr;
    int objectCount = 0;
    QString filterText;
    int filterDelay = 1000;
    int filterTicks = 0;
    bool filterPending = false;
    int dialogWidth = 0;
    int dialogHeight = 0;
};
