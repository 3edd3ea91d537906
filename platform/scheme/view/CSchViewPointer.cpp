// How the pointer, the wheel and the keys reach the view's owner, as signals about the items under them.
#include "scheme/view/CSchView.h"

#include "scheme/CSchModel.h"
#include "scheme/view/CSchHint.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace {

/// The wheel reports eighths of a degree; a notch of an ordinary wheel is fifteen degrees.
constexpr double wheelNotch = 120.0;

} // namespace

CSchZironBaseItem* CSchView::itemAt(QPoint point) const
{
    const QList<QGraphicsItem*> under = items(point);
    for (QGraphicsItem* item : under)
        if (auto* zironItem = dynamic_cast<CSchZironBaseItem*>(item))
            return zironItem;
    return nullptr;
}

QPoint CSchView::inParent(QPoint point) const
{
    const QPoint inView = viewport()->mapTo(this, point);
    return parentWidget() ? mapToParent(inView) : inView;
}

void CSchView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return QGraphicsView::wheelEvent(event);
    const double notches = event->angleDelta().y() / wheelNotch;
    if (notches != 0.0)
        applyScale(float(currentScale * std::pow(double(zoomStep), notches)), event->position().toPoint());
    event->accept();
}

void CSchView::mousePressEvent(QMouseEvent* event)
{
    if (!interactionFlag)
        return event->accept();
    hintTimer.stop();
    // A press works on the scheme, not on what the hint said of it.
    closeHint();
    CSchZironBaseItem* item = itemAt(event->pos());
    // The model decides what the press selects; the signals tell the view's owner about it afterwards.
    QGraphicsView::mousePressEvent(event);
    if (event->button() == Qt::RightButton) {
        const QPoint at = inParent(event->pos());
        emit signalViewRightMouseClick(item, at.x(), at.y());
        return;
    }
    if (event->button() != Qt::LeftButton || !item)
        return;
    // The scene drags the whole selection along with the pressed item.
    dragged.clear();
    if (item->flags() & QGraphicsItem::ItemIsMovable) {
        dragged.emplace_back(item, item->pos());
        for (QGraphicsItem* selected : scene()->selectedItems())
            if (auto* other = dynamic_cast<CSchZironBaseItem*>(selected);
                other && other != item && (other->flags() & QGraphicsItem::ItemIsMovable))
                dragged.emplace_back(other, other->pos());
    }
    emit signalZironBaseItemSelected(item);
}

void CSchView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!interactionFlag)
        return event->accept();
    QGraphicsView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // Each is told of in turn; one that its owner takes away meanwhile is forgotten at once.
    for (std::size_t i = 0; i < dragged.size(); ++i)
        if (const auto [moved, from] = dragged[i]; moved && moved->pos() != from)
            emit signalViewMarkChanged(moved);
    dragged.clear();
}

void CSchView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!interactionFlag)
        return event->accept();
    if (event->button() != Qt::LeftButton)
        return QGraphicsView::mouseDoubleClickEvent(event);
    const QPoint at = inParent(event->pos());
    emit signalViewLeftMouseDoubleClick(itemAt(event->pos()), at.x(), at.y());
    event->accept();
}

void CSchView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = viewport()->mapTo(this, event->pos());
    emit signalViewMouseMove(at.x(), at.y());
    if (!interactionFlag)
        return event->accept();
    QGraphicsView::mouseMoveEvent(event);
    if (event->buttons() == Qt::NoButton) {
        hintPoint = event->pos();
        hintTimer.start();
        if (objHint->isVisible() && itemAt(hintPoint) != hinted)
            leaveHint();
        else
            hintCloseTimer.stop();
    }
}

void CSchView::showHint()
{
    if (!interactionFlag)
        return;
    // Resting on the item of the hint shown asks nothing new; one whose hint its owner did not show may
    // be asked for again, as the owner may show it now.
    CSchZironBaseItem* item = itemAt(hintPoint);
    if ((item == std::exchange(hinted, item) && objHint->isVisible()) || !item)
        return;
    const QPoint at = viewport()->mapTo(this, hintPoint);
    emit signalViewHint(item, at.x(), at.y());
}

void CSchView::keyPressEvent(QKeyEvent* event)
{
    emit signalViewKeyPress(event->key());
    QGraphicsView::keyPressEvent(event);
}

void CSchView::leaveEvent(QEvent* event)
{
    hintTimer.stop();
    // The pointer may have gone onto the hint, which then stays; its item is still the one hinted.
    if (objHint->isVisible())
        leaveHint();
    else
        hinted = nullptr;
    QGraphicsView::leaveEvent(event);
}

void CSchView::leaveHint()
{
    if (objHint->isVisible() && !hintCloseTimer.isActive())
        hintCloseTimer.start();
}

void CSchView::closeHint()
{
    hintCloseTimer.stop();
    if (objHint->underMouse())
        return;
    // A menu of one of its cells keeps the hint; once the menu is gone it closes, unless the pointer
    // is back on it.
    for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = popup->parentWidget())
        if (popup == objHint) {
            hintCloseTimer.start();
            return;
        }
    objHint->hide();
    hinted = nullptr;
}

void CSchView::setObjHintOpacity(double opacity)
{
    objHint->setWindowOpacity(opacity);
}

void CSchView::setObjHintParent(QWidget* parent)
{
    const Qt::WindowFlags flags = objHint->windowFlags();
    objHint->setParent(parent ? parent : this, flags);
    ownedHint = objHint;
}

void CSchView::forget(CSchZironBaseItem* item)
{
    for (auto& [taken, from] : dragged)
        if (taken == item)
            taken = nullptr;
    if (hinted == item) {
        hinted = nullptr;
        hintTimer.stop();
        objHint->hide();
    }
}
