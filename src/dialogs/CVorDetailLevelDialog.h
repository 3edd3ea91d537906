#pragma once

#include "client/CPopTemplate.h"

#include <QList>
#include <QPointer>

class CSchModel;
class CTableDetailLevel;
class QPushButton;
struct DETAIL_LEVEL_struct;

/// The window in which the dispatcher shows and hides the detail levels of the open scheme: a check
/// box for each level, applied to the scheme at once. It writes the `visible` flags of the model's own
/// level records and owns only its widgets. A window outlives no model: when its model goes, it closes
/// and deletes itself, so that the next opener makes one for the new scheme.
class CVorDetailLevelDialog : public CPopTemplate
{
    Q_OBJECT

public:
    CVorDetailLevelDialog(QWidget* parent, CSchModel* model);

    QSize minimumSizeHint() const override;

    CTableDetailLevel* table() const { return levelTable; }

signals:
    /// Every level's choice has been applied to the scheme; the viewer saves them for the scheme.
    void signalDetailLevelsApplied();

public slots:
    void slot_cellClicked(int row, int column);
    void slot_CheckAll();
    void slot_UncheckAll();
    void slot_OnCancelButton();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* makeButton(const QString& text);
    void setAllDetailLevels();
    void setAllChecks(bool checked);
    void MoveResizeFun();
    void modelGone();

    QPushButton* checkAllButton;
    QPushButton* uncheckAllButton;
    QPushButton* closeButton;
    QList<DETAIL_LEVEL_struct*> levels;
    int levelCount = 0;
    CTableDetailLevel* levelTable;
    QPointer<CSchModel> schemeModel;
    bool cellsActive = false;
    int dialogWidth = 0;
    int dialogHeight = 0;
};
