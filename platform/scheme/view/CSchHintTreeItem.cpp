/*
 * Shows one rich text in a label and, once it has actions, offers them in a menu on a press. The
 * label takes no mouse input, so a press on the text reaches the cell. The widget's own action
 * list is the only state behind this: while it is empty, presses go to the base class and no arrow
 * is drawn.
 */
#include "scheme/view/CSchHintTreeItem.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>

#include <cmath>

CSchHintTreeItem::CSchHintTreeItem(const QString& text, int padding, int height, QWidget* parent)
    : QWidget(parent), label(new QLabel(text, this)), m_padding(padding)
{
    label->setTextFormat(Qt::RichText);
    // The hint shows what the server says: nothing in it opens a link.
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setOpenExternalLinks(false);
    auto* layout = new QHBoxLayout(this);
    // An odd padding gives its extra pixel to the right: 7 becomes 3 and 4.
    const int side = padding / 2;
    layout->setContentsMargins(side, 0, padding - side, 0);
    layout->addWidget(label);
    setMinimumHeight(height);
    setAutoFillBackground(false);
}

void CSchHintTreeItem::setActions(const QList<QAction*>& list)
{
    for (QAction* action : list) {
        // `addAction` alone does not take ownership; the new parent makes the action go with the
        // cell.
        action->setParent(this);
        addAction(action);
    }
    setCursor(list.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    update();
}

int CSchHintTreeItem::textWidth() const
{
    // A document without a set text width does not wrap lines, so its ideal width is that of the
    // text as written. It uses the label's font, or the result would not match what is drawn.
    QTextDocument document;
    document.setDefaultFont(label->font());
    document.setDocumentMargin(0);
    document.setHtml(label->text());
    return int(std::ceil(document.idealWidth())) + m_padding + 2;
}

void CSchHintTreeItem::mousePressEvent(QMouseEvent* event)
{
    if (actions().isEmpty())
        return QWidget::mousePressEvent(event);
    QMenu menu(this);
    menu.addActions(actions());
    // Blocks until the menu closes; a chosen action has been triggered by then.
    menu.exec(event->globalPos());
    event->accept();
}

void CSchHintTreeItem::paintEvent(QPaintEvent*)
{
    if (actions().isEmpty())
        return;
    // A cell with a menu says so with a small arrow in the room its padding leaves on the right.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::WindowText));
    const double x = width() - arrowWidth - 3.0;
    const double y = height() / 2.0 - arrowWidth / 4.0;
    // In a cell 100 wide and 20 high the arrow spans 89 to 97 across and 8 to 12 down, pointing
    // downwards.
    const QPointF arrow[] = {{x, y}, {x + arrowWidth, y}, {x + arrowWidth / 2.0, y + arrowWidth / 2.0}};
    painter.drawPolygon(arrow, 3);
}
