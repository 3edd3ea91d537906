#include "dialogs/CVorDetailLevelDialog.h"

#include "dialogs/CTableDetailLevel.h"
#include "scheme/CSchModel.h"

#include <QCloseEvent>
#include <QPushButton>

namespace {

constexpr int lineHeight = 22;
constexpr int contentWidth = 400;
/// The header, the table's margins and the frame round the rows.
constexpr int heightBesideRows = 55;
constexpr QSize smallest(300, 160);
constexpr QSize buttonSize(120, 25);
/// The buttons' column at the right: its width and the gap from the right edge.
constexpr int buttonColumn = 150;
constexpr int buttonInset = 130;

} // namespace

// The module's catalogue holds every text in the one context "QObject", whichever window shows it.
CVorDetailLevelDialog::CVorDetailLevelDialog(QWidget* parent, CSchModel* model)
    : CPopTemplate(parent, -1), checkAllButton(makeButton(QObject::tr("Check all"))),
      uncheckAllButton(makeButton(QObject::tr("Uncheck all"))), closeButton(makeButton(QObject::tr("Close"))),
      levelTable(new CTableDetailLevel(this)), schemeModel(model)
{
    connect(checkAllButton, &QPushButton::clicked, this, &CVorDetailLevelDialog::slot_CheckAll);
    connect(uncheckAllButton, &QPushButton::clicked, this, &CVorDetailLevelDialog::slot_UncheckAll);
    connect(closeButton, &QPushButton::clicked, this, &CVorDetailLevelDialog::slot_OnCancelButton);
    if (model) {
        levels = model->getDetailLevels();
        connect(model, &QObject::destroyed, this, &CVorDetailLevelDialog::modelGone);
    }
    levelCount = int(levels.size());

    // The sizes are those of the window's content, below its title bar.
    const QMargins frame = contentsMargins();
    const QSize around(frame.left() + frame.right(), frame.top() + frame.bottom());
    resize(QSize(contentWidth, levelCount * lineHeight + heightBesideRows).expandedTo(smallest) + around);
    levelTable->fill(levels);
    levelTable->show();
    connect(levelTable, &CTableDetailLevel::cellClicked, this, &CVorDetailLevelDialog::slot_cellClicked);
    setMinimumSize(CVorDetailLevelDialog::minimumSizeHint());
    MoveResizeFun();
    cellsActive = true;
    setWindowTitle(QObject::tr("Detail levels"));
}

QSize CVorDetailLevelDialog::minimumSizeHint() const
{
    const QMargins frame = contentsMargins();
    return CPopTemplate::minimumSizeHint().expandedTo(
        smallest + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
}

void CVorDetailLevelDialog::slot_cellClicked(int row, int column)
{
    // A click beside the check box changes nothing, yet applies all the same.
    Q_UNUSED(row);
    if (column == 0 && cellsActive)
        setAllDetailLevels();
}

void CVorDetailLevelDialog::slot_CheckAll()
{
    setAllChecks(true);
}

void CVorDetailLevelDialog::slot_UncheckAll()
{
    setAllChecks(false);
}

void CVorDetailLevelDialog::slot_OnCancelButton()
{
    close();
}

void CVorDetailLevelDialog::closeEvent(QCloseEvent* event)
{
    // Nothing is saved here: every change was saved when it was made.
    emit signalVorCliWidgetClosed(this, kind);
    event->accept();
}

void CVorDetailLevelDialog::resizeEvent(QResizeEvent* event)
{
    CPopTemplate::resizeEvent(event);
    if (contentsRect().size() != QSize(dialogWidth, dialogHeight))
        MoveResizeFun();
}

QPushButton* CVorDetailLevelDialog::makeButton(const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->resize(buttonSize);
    QFont font(QStringLiteral("Arial"), 8);
    font.setBold(true);
    button->setFont(font);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->show();
    return button;
}

void CVorDetailLevelDialog::setAllDetailLevels()
{
    if (!schemeModel)
        return;
    for (int row = 0; row < levelCount; ++row) {
        QTableWidgetItem* line = levelTable->item(row, 0);
        levels[row]->visible = line->checkState() != Qt::Unchecked;
        // The colour follows the check box, or a row would go on looking shown after being hidden.
        CTableDetailLevel::paintLine(line, *levels[row]);
    }
    schemeModel->setDetailLevelsVisibility(levels);
    emit signalDetailLevelsApplied();
}

void CVorDetailLevelDialog::setAllChecks(bool checked)
{
    cellsActive = false;
    // The first row is the level that is always drawn; a level with code "0" cannot be switched in any
    // row, or its box would say hidden while the scheme still draws it.
    for (int row = 1; row < levelTable->lineCount(); ++row)
        if (CTableDetailLevel::isSwitchable(*levels[row]))
            levelTable->item(row, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    setAllDetailLevels();
    cellsActive = true;
}

void CVorDetailLevelDialog::MoveResizeFun()
{
    const QRect area = contentsRect();
    dialogWidth = area.width();
    dialogHeight = area.height();
    const QPoint origin = area.topLeft();
    levelTable->setGeometry(
        QRect(origin + QPoint(10, 10), QSize(dialogWidth - buttonColumn, dialogHeight - 20)));
    levelTable->setColumnWidth(0, levelTable->width() / 20 * 19);
    const int buttonsLeft = dialogWidth - buttonInset;
    checkAllButton->move(origin + QPoint(buttonsLeft, 10));
    uncheckAllButton->move(origin + QPoint(buttonsLeft, 45));
    closeButton->move(origin + QPoint(buttonsLeft, dialogHeight - 35));
}

void CVorDetailLevelDialog::modelGone()
{
    // The level records died with their model; nothing may reach them any more, and no opener may find
    // the window again.
    setObjectName(QString());
    levels.clear();
    levelCount = 0;
    levelTable->setRowCount(0);
    if (isVisible())
        close();
    deleteLater();
}
