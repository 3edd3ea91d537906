/*
 * Lists the displayable objects of a scheme model in a table, hides the rows that do not match a
 * typed text, and moves the view to the object of a double-clicked row. Filling takes two calls in
 * order: fillAllSortedObjects stores the object count and derives the filter delay, then fillTable
 * reads that many objects and shows them. Typing only marks a filter as pending; a running timer
 * applies it once the typing pauses, and Return applies it at once. Filtering hides rows without
 * removing them, so a shorter text brings them back without asking the model again.
 */
#include "dialogs/CVorSearchDialog.h"

#include "dialogs/CTableOfFindObjects.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchModelTextItem.h"
#include "scheme/view/CSchView.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

namespace {

constexpr int tickMs = 100;
constexpr int textItemType = 11;
constexpr QSize smallest(200, 100);
constexpr QSize initial(350, 300);
const QColor foundColor(255, 0, 0);

/// What the list shows for an object: its name, else the text of a text item; empty leaves it out.
QString displayText(const SCH_SORTED_OBJECT_INF& object)
{
    if (!object.dispName.isEmpty())
        return object.dispName;
    // The type number alone does not decide: the cast gives null for a missing item or one of
    // another class, and the object is then left out.
    if (object.type == textItemType)
        if (const auto* text = dynamic_cast<const CSchModelTextItem*>(object.item))
            return text->getText();
    return {};
}

} // namespace

CVorSearchDialog::CVorSearchDialog(QWidget* parent, CSchModel* model) : CPopTemplate(parent, -1), model(model)
{
    initDefault();
    createControls();
    createTable();
    // The sizes are those of the window's content, below its title bar.
    const QMargins frame = contentsMargins();
    const QSize around(frame.left() + frame.right(), frame.top() + frame.bottom());
    setMinimumSize(CVorSearchDialog::minimumSizeHint());
    resize(initial + around);
    // Qt holds back the resize event of a hidden widget until it is shown, so the first layout is
    // done here.
    moveResizeFun();
    filterTimer = new QTimer(this);
    connect(filterTimer, &QTimer::timeout, this, &CVorSearchDialog::slot_timer);
    filterTimer->start(tickMs);
    setWindowTitle(QObject::tr("List of filtered objects"));
}

CVorSearchDialog::~CVorSearchDialog()
{
    clear();
}

QSize CVorSearchDialog::minimumSizeHint() const
{
    const QMargins frame = contentsMargins();
    return CPopTemplate::minimumSizeHint().expandedTo(
        smallest + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
}

void CVorSearchDialog::initDefault()
{
    view = nullptr;
    filterText.clear();
    filterDelay = 1000;
    filterPending = false;
}

void CVorSearchDialog::createControls()
{
    filterEdit = new QLineEdit(this);
    filterEdit->setAlignment(Qt::AlignLeft);
    filterEdit->setFocus();
    filterEdit->setFocusPolicy(Qt::StrongFocus);
    QFont editFont(QStringLiteral("Arial"), 10);
    editFont.setBold(true);
    filterEdit->setFont(editFont);
    connect(filterEdit, &QLineEdit::returnPressed, this, &CVorSearchDialog::slot_FilterEditReturnPressed);
    connect(filterEdit, &QLineEdit::textEdited, this, &CVorSearchDialog::slot_FilterEditTextEdited);

    closeButton = new QPushButton(QObject::tr("Close"), this);
    QFont buttonFont(QStringLiteral("Arial"), 8);
    buttonFont.setBold(true);
    closeButton->setFont(buttonFont);
    closeButton->resize(60, 25);
    closeButton->setAutoDefault(false);
    closeButton->setDefault(false);
    closeButton->show();
    connect(closeButton, &QPushButton::clicked, this, &CVorSearchDialog::slot_close);
}

void CVorSearchDialog::createTable()
{
    table = new CTableOfFindObjects(this);
    connect(table, &CTableOfFindObjects::cellDoubleClicked, this, &CVorSearchDialog::slot_cellDoubleClicked);
    table->show();
}

void CVorSearchDialog::fillAllSortedObjects()
{
    // Without a model the count is 0, which keeps the loop in filterTableContent from touching the
    // null pointer.
    objectCount = model ? model->getNumberOfSortedItems() : 0;
    setDelaySearch();
}

void CVorSearchDialog::fillTable()
{
    filterTableContent();
    fillTableContent();
}

void CVorSearchDialog::clear()
{
    table->clearLines();
    objectCount = 0;
}

int CVorSearchDialog::delayFor(int count)
{
    // The first bound above the count wins, so the bounds must rise: 499 objects wait 200 ms, 500
    // wait 300 ms, and 10000 or more fall through to 600 ms.
    const struct {
        int below;
        int delay;
    } steps[] = {{500, 200}, {2500, 300}, {5000, 400}, {10000, 500}};
    for (const auto& step : steps)
        if (count < step.below)
            return step.delay;
    return 600;
}

void CVorSearchDialog::setDelaySearch()
{
    filterDelay = delayFor(objectCount);
}

void CVorSearchDialog::filterTableContent()
{
    for (int i = 0; i < objectCount; ++i) {
        const SCH_SORTED_OBJECT_INF* object = model->getSortedObjectByIndex(i);
        if (!object)
            continue;
        const QString text = displayText(*object);
        if (!text.isEmpty())
            table->setOneLine(object->typeName, text, QString::number(object->rtid));
    }
}

void CVorSearchDialog::fillTableContent()
{
    // With sorting on, a table widget may move a row as soon as its sort cell is set, and later
    // cells would land in another row.
    table->setSortingEnabled(false);
    table->fill();
    table->setSortingEnabled(true);
}

void CVorSearchDialog::slot_FilterEditTextEdited(const QString&)
{
    filterPending = true;
    filterTicks = 0;
}

void CVorSearchDialog::slot_timer()
{
    if (!filterPending)
        return;
    ++filterTicks;
    // The comparison is strict, so a 200 ms delay needs a third tick (2 < 3). The first tick may
    // come right after the key, which makes the real wait between 200 and 300 ms.
    if (filterDelay / tickMs < filterTicks)
        slot_FilterEditReturnPressed();
}

void CVorSearchDialog::slot_FilterEditReturnPressed()
{
    // Dropping the pending flag stops the timer from filtering a second time after Return.
    filterPending = false;
    filterTicks = 0;
    filterText = filterEdit->text();
    setVisibleByFilter(filterText);
}

void CVorSearchDialog::setVisibleByFilter(const QString& text)
{
    // A table that repaints after each hidden row costs time in the square of its rows.
    table->setUpdatesEnabled(false);
    const auto repaint = qScopeGuard([this] { table->setUpdatesEnabled(true); });
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* name = table->item(row, CTableOfFindObjects::NameColumn);
        // Empty text shows even a row without a name cell; any other text hides such a row.
        const bool shown = text.isEmpty() || (name && name->text().contains(text, Qt::CaseInsensitive));
        table->setRowHidden(row, !shown);
    }
}

void CVorSearchDialog::slot_cellDoubleClicked(int row, int)
{
    if (!view || !model)
        return;
    // The id comes from the row itself, so a sorted or filtered list still jumps to the right object.
    const QTableWidgetItem* id = table->item(row, CTableOfFindObjects::IdColumn);
    if (!id)
        return;
    model->setAllUnselected();
    QPointF point;
    // The search fills in the point, so the view uses it only on success.
    if (model->findObjectOnScheme(id->text(), foundColor, point, true)) {
        view->positionByCoor(point);
        view->setHightLightRect(point);
    }
}

void CVorSearchDialog::slot_close()
{
    hide();
    emit signalVorCliWidgetClosed(this, kind);
}

void CVorSearchDialog::closeEvent(QCloseEvent* event)
{
    event->accept();
    slot_close();
}

void CVorSearchDialog::resizeEvent(QResizeEvent* event)
{
    CPopTemplate::resizeEvent(event);
    if (contentsRect().size() != QSize(dialogWidth, dialogHeight))
        moveResizeFun();
}

void CVorSearchDialog::moveResizeFun()
{
    const QRect content = contentsRect();
    dialogWidth = content.width();
    dialogHeight = content.height();
    // In a content area 350 wide and 300 high the edit spans 5 to 281, the button 285 to 345, and
    // the table gets 340 by 260, ending 5 short of the right and bottom edges.
    filterEdit->setGeometry(content.left() + 5, content.top() + 5, dialogWidth - 74, 25);
    closeButton->move(content.topLeft() + QPoint(dialogWidth - 65, 5));
    table->move(content.topLeft() + QPoint(5, 35));
    table->resizeFunc(dialogWidth - 10, dialogHeight - 40);
}
