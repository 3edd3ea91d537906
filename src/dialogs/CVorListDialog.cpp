/*
 * Builds the frame of a list window and keeps its layout: the controls, the table with its
 * columns, the filter's clock and the width that the texts need. A caller sets the number of
 * columns first, then each column's title and weight, and only then adds rows. Changes to the
 * columns, the buttons or the size end in `moveResizeFun`, which places everything anew from the
 * current content area. The stored rows are read here for measuring and freed with the window;
 * closing keeps them.
 */
#include "dialogs/CVorListDialog.h"

#include "dialogs/CVorTableList.h"
#include "scheme/CSchModel.h"
#include "scheme/view/CSchView.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

namespace {

// The timer's period has to equal the tick by which `slot_timer` divides the delay. With a delay
// of 200 ms the quotient is 2 and the count must exceed it, so the filter applies at the third
// tick, 200 to 300 ms after the last keystroke.
constexpr int tickMs = 100;
constexpr QPoint tableAt(5, 35);
constexpr QSize smallest(200, 100);
constexpr QSize firstSize(350, 300);
constexpr int buttonGap = 5;
constexpr int filterGap = 15;
/// Of a table's width: what the window leaves beside it, and what it leaves beside its columns.
constexpr int besideTable = 10;
constexpr int cellMargins = 12;
constexpr int sortArrowRoom = 20;

} // namespace

// The module's catalogue holds every text in the one context "QObject", whichever window shows it.
CVorListDialog::CVorListDialog(QWidget* parent, CSchModel* model, int listKind)
    : CPopTemplate(parent, -1), schemeModel(model), listKind(listKind)
{
    closeAction = new QAction(QIcon(QStringLiteral(":/res/cancel.svg")), QObject::tr("Close"), this);
    connect(closeAction, &QAction::triggered, this, &CVorListDialog::slot_CloseDialogAction);

    filterEdit = new QLineEdit(this);
    filterEdit->setAlignment(Qt::AlignLeft);
    filterEdit->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    filterEdit->setFocusPolicy(Qt::StrongFocus);
    filterEdit->setFocus();
    connect(filterEdit, &QLineEdit::returnPressed, this, &CVorListDialog::slot_FilterEditReturnPressed);
    // `textEdited` reports only the user's typing, so a text set by code starts no delay.
    connect(filterEdit, &QLineEdit::textEdited, this, &CVorListDialog::slot_FilterEditTextEdited);
    closeButton = new QToolButton(this);
    closeButton->setDefaultAction(closeAction);
    closeButton->setIconSize(QSize(buttonSize, buttonSize));
    // The table has to exist before the first `moveResizeFun`, which uses it unchecked.
    createTable();

    setMinimumSize(smallest);
    resize(firstSize);
    moveResizeFun();
    filterTimer = new QTimer(this);
    connect(filterTimer, &QTimer::timeout, this, &CVorListDialog::slot_timer);
    // Runs for the window's whole life, hidden or not; a tick with no typed text pending returns
    // at once.
    filterTimer->start(tickMs);
    setWindowTitle(QObject::tr("List of filtered objects"));

    // The window must be the action's parent: `slot_PassporObject` looks at its sender's parent
    // and does nothing when that is not a list window.
    passportAction = new QAction(QObject::tr("Passport of properties..."), this);
    passportAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    // The window's own shortcut answers the key; the action shows it in the lists' menus.
    passportAction->setShortcutContext(Qt::WidgetShortcut);
    connect(passportAction, &QAction::triggered, this, &CVorListDialog::slot_PassporObject);
    // Only while the list has the focus: the pop-up lies inside the module's window, whose own Ctrl+P
    // opens the passport of the scheme's object, and two owners of one key would silence both.
    passportShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+P")), this, nullptr, nullptr,
                                     Qt::WidgetWithChildrenShortcut);
    connect(passportShortcut, &QShortcut::activated, this, &CVorListDialog::slot_PassporObject);
}

CVorListDialog::~CVorListDialog()
{
    delete tableList;
    // The rows have no parent object to free them. The scheme items they point to belong to the
    // model and stay.
    qDeleteAll(rows);
}

// Also called by `clear()`, so whatever a new table needs from the window, its colours, font and
// connections, is set here and not in the constructor.
void CVorListDialog::createTable()
{
    tableList = new CVorTableList(this, listKind);
    tableList->textColor = textColor;
    tableList->setBkgGrid(bandColor1, bandColor2);
    tableList->cellFont = cellFont;
    tableList->move(contentsRect().topLeft() + tableAt);
    tableList->show();
    connect(tableList, &QTableWidget::cellDoubleClicked, this, &CVorListDialog::slot_cellDoubleClicked);
    // After the header's own handling of the click, so that the sort chosen here is the one that stays.
    connect(tableList->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &CVorListDialog::slot_sectionClicked, Qt::QueuedConnection);
}

void CVorListDialog::setNumberOfColumns(int count)
{
    if (count < 1)
        return;
    // Three visible columns make four, with the Id at index 3. Its weight of 0 gives it no share
    // of the width, and the filter never searches it.
    columnCount = count + 1;
    tableList->setColumns(columnCount);
    setColumnProperty(count, QStringLiteral("Id"), 0, false);
}

void CVorListDialog::setColumnProperty(int column, const QString& title, int weight, bool filterable)
{
    // Columns outside the count are ignored, so a title set before `setNumberOfColumns` is lost.
    if (column < 0 || column >= columnCount)
        return;
    auto* header = new QTableWidgetItem(title);
    header->setForeground(headerTextColor);
    header->setBackground(headerBkgColor);
    header->setFont(headerFont);
    header->setTextAlignment(Qt::AlignCenter);
    header->setFlags(Qt::ItemIsSelectable);
    tableList->setHorizontalHeaderItem(column, header);
    tableList->columnWeights[std::size_t(column)] = weight;
    tableList->columnFilterable[std::size_t(column)] = filterable;
    moveResizeFun();
}

// The window keeps no copy of the mode; it has to be set again after `clear()`, which replaces the
// table.
void CVorListDialog::setSelectionMode(QAbstractItemView::SelectionMode mode)
{
    tableList->setSelectionMode(mode);
}

void CVorListDialog::setCloseButtonVisible(bool visible)
{
    closeButtonVisible = visible;
    closeButton->setVisible(visible);
    moveResizeFun();
}

// Hiding the editor leaves the filter text last applied in force.
void CVorListDialog::setFilterVisible(bool visible)
{
    filterVisible = visible;
    filterEdit->setVisible(visible);
    moveResizeFun();
}

// Adds to the buttons already there, so a second call puts its own after the earlier ones. The
// actions stay the caller's.
void CVorListDialog::setActionList(const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setIconSize(QSize(buttonSize, buttonSize));
        // A child made after its parent is on screen stays hidden until it is shown itself.
        button->show();
        actionButtons.append(button);
    }
    moveResizeFun();
}

void CVorListDialog::SetPasspostEnabled(bool enabled)
{
    passportAction->setEnabled(enabled);
    // The shortcut calls the slot directly, so disabling the action alone would leave Ctrl+P
    // working.
    passportShortcut->setEnabled(enabled);
}

void CVorListDialog::resizeContents(int width, int height)
{
    const QMargins frame = contentsMargins();
    resize(width + frame.left() + frame.right(), height + frame.top() + frame.bottom());
    // A hidden window is told of its new size only once it shows.
    moveResizeFun();
}

int CVorListDialog::fittingWidth(int atLeast) const
{
    const std::vector<int>& weights = tableList->columnWeights;
    int sum = 0;
    for (const int weight : weights)
        sum += weight;
    // No columns yet, or none with a weight: there is no share to invert, and the division below
    // needs a sum above 0.
    if (sum == 0)
        return atLeast;
    const QFontMetrics cells(cellFont);
    const QFontMetrics titles(headerFont);
    int width = atLeast;
    for (int column = 0; column < columnCount; ++column) {
        const int weight = weights[std::size_t(column)];
        if (weight == 0)
            continue;
        int widest = 0;
        if (const QTableWidgetItem* header = tableList->horizontalHeaderItem(column))
            widest = titles.horizontalAdvance(header->text()) + sortArrowRoom;
        // Every stored row counts, also those the filter hides, so the width still fits when the
        // filter is cleared.
        for (const VorListDialog_Line_struct* row : rows)
            widest = std::max(widest, cells.horizontalAdvance(row->texts.value(column)));
        // The inverse of the share that the table gives the column, with the cell's own margins.
        width =
            std::max(width, (widest + cellMargins) * sum / weight + besideTable + tableList->besideColumns());
    }
    return width;
}

void CVorListDialog::closeEvent(QCloseEvent* event)
{
    hide();
    event->accept();
    // Sent last, so that a directly connected receiver finds the window already hidden.
    emit signalVorCliWidgetClosed(this, closedKind);
}

void CVorListDialog::resizeEvent(QResizeEvent* event)
{
    CPopTemplate::resizeEvent(event);
    // Skips the work when `resizeContents` or another call has already laid out this size.
    if (contentsRect().size() != QSize(dialogWidth, dialogHeight))
        moveResizeFun();
}

void CVorListDialog::moveResizeFun()
{
    const QRect area = contentsRect();
    dialogWidth = area.width();
    dialogHeight = area.height();
    const QPoint origin = area.topLeft();
    const int step = buttonSize + buttonGap;
    const int first = closeButtonVisible ? 1 : 0;
    closeButton->setGeometry(QRect(origin + QPoint(buttonGap, 2), QSize(buttonSize, buttonSize)));
    for (int i = 0; i < actionButtons.size(); ++i)
        actionButtons[i]->setGeometry(
            QRect(origin + QPoint((i + first) * step + buttonGap, 2), QSize(buttonSize, buttonSize)));
    if (filterVisible) {
        // With the close button and two actions the step is 29: the buttons stand at 5, 34 and 63,
        // and the editor starts at 3 * 29 + 15 = 102. In an area 350 wide it gets 238, which
        // leaves 10 at the right.
        const int x = (int(actionButtons.size()) + first) * step + filterGap;
        filterEdit->setGeometry(QRect(origin + QPoint(x, 5), QSize(dialogWidth - x - 10, 25)));
    }
    tableList->move(origin + tableAt);
    // The height leaves the 35 above the table and 5 below it; the width leaves 5 on either side.
    tableList->resizeFunc(dialogWidth - besideTable, dialogHeight - 40);
}

void CVorListDialog::slot_CloseDialogAction()
{
    // Goes through `closeEvent`, so the button also hides the window and sends the closing signal.
    close();
}
