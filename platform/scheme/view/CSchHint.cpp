/*
 * Builds a frameless tool-tip window in which a bold title label stands over a tree that takes the
 * remaining room. Expanding or collapsing a row runs `fitToRows`, which may enlarge the window but
 * does not shrink it; `clear` brings back the small starting size. Pointer entry and exit go out
 * as signals, so that a listener can time the closing.
 */
#include "scheme/view/CSchHint.h"

#include "scheme/view/CSchHintTree.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

/// What an empty hint shrinks to: its title and the header of its tree.
constexpr QSize emptySize(120, 60);

} // namespace

CSchHint::CSchHint(QWidget* parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint), tree(new CSchHintTree(this)),
      title(new QLabel(this))
{
    // The hint never takes the keyboard from the scheme under it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 3, 4, 4);
    layout->setSpacing(3);
    layout->addWidget(title);
    layout->addWidget(tree, 1);
    connect(tree, &QTreeWidget::itemExpanded, this, &CSchHint::fitToRows);
    connect(tree, &QTreeWidget::itemCollapsed, this, &CSchHint::fitToRows);
    resize(emptySize);
}

void CSchHint::clear()
{
    tree->clear();
    setWindowTitle(QString());
    resize(emptySize);
}

void CSchHint::changeEvent(QEvent* event)
{
    // The label follows the window title through this event, so setting or clearing the title is
    // enough to change both.
    if (event->type() == QEvent::WindowTitleChange)
        title->setText(windowTitle());
    QFrame::changeEvent(event);
}

void CSchHint::enterEvent(QEvent* event)
{
    emit signalPointerEntered();
    QFrame::enterEvent(event);
}

void CSchHint::leaveEvent(QEvent* event)
{
    emit signalPointerLeft();
    QFrame::leaveEvent(event);
}

void CSchHint::fitToRows()
{
    if (!tree->fitOnExpand)
        return;
    int rows = 0;
    // `itemBelow` skips rows inside collapsed parents, so their heights are not counted.
    for (QTreeWidgetItem* item = tree->topLevelItem(0); item; item = tree->itemBelow(item))
        rows += tree->visualItemRect(item).height();
    // What surrounds the rows: title, margins and tree header. A window 200 high with a viewport
    // of 140 has 60 of it, so 180 of rows ask for a height of 240.
    const int chrome = height() - tree->viewport()->height();
    resize(std::max(width(), tree->getMaxWidthOfColumn(0, false) + tree->getMaxWidthOfColumn(1, false) + 30),
           std::max(height(), chrome + rows));
}
