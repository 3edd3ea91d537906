/*
 * Draws a stored picture of the page with a red frame over the part that the view shows, and turns
 * clicks into scrolling. `initScene` sets the page rectangle and the picture, `updateView` the
 * frame; painting and clicks need the page rectangle, so they do nothing useful before `initScene`
 * has run. `toScene` and `toWidget` convert between widget and page through the same `pageArea`,
 * which keeps the frame and the clicks in step at any widget size.
 */
#include "scheme/view/CSchNavigator.h"

#include "scheme/view/CSchView.h"

#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>

namespace {

/// The longest side of the miniature: large enough to tell the bays apart, small enough to keep the
/// scheme in sight beside it.
constexpr int largestSide = 320;
/// The picture is taken at twice the miniature's size, so that a pop-up made larger stays sharp.
constexpr int pictureDetail = 2;
const QColor shownColor(220, 30, 30);

} // namespace

CSchNavigator::CSchNavigator(CSchView* view) : QWidget(view), view(view)
{
    // Qt does not clear the background of such a widget, so `paintEvent` has to fill the whole of
    // it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
    hide();
}

void CSchNavigator::initScene()
{
    if (!view || !view->scene())
        return;
    pageRect = view->sceneRect();
    if (pageRect.isEmpty())
        return;
    // A page of 4000 by 2000 becomes 320 by 160, and its picture 640 by 320.
    const QSize size = pageRect.size().scaled(QSizeF(largestSide, largestSide), Qt::KeepAspectRatio).toSize();
    page = QImage(size * pictureDetail, QImage::Format_RGB32);
    page.fill(view->getBackGroundColor());
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    view->scene()->render(&painter, QRectF(page.rect()), pageRect);
}

void CSchNavigator::setRectGeom()
{
    // Before `initScene` there is no stored page, so the view's scene rectangle gives the
    // proportions.
    const QSizeF area = pageRect.isEmpty() && view ? view->sceneRect().size() : pageRect.size();
    if (area.isEmpty())
        return;
    // A very long, thin page would round to a side of 0: 10000 by 10 scales to 320 by 0.32, which
    // is raised to 320 by 1.
    schemeSize =
        area.scaled(QSizeF(largestSide, largestSide), Qt::KeepAspectRatio).toSize().expandedTo({1, 1});
    // The size hint has changed with `schemeSize`, and a layout has to be told to ask for it
    // again.
    updateGeometry();
}

void CSchNavigator::updateView()
{
    if (!view)
        return;
    shown = view->mapToScene(view->viewport()->rect()).boundingRect();
    if (isVisible())
        update();
}

QRectF CSchNavigator::pageArea() const
{
    if (pageRect.isEmpty())
        return rect();
    QSizeF fitted = pageRect.size().scaled(size(), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

QPointF CSchNavigator::toScene(QPointF point) const
{
    // Callers must have checked that the page is not empty. With a page from 0 to 4000 drawn 320
    // wide from 0, a click at 80 gives 80 * 4000 / 320 = 1000.
    const QRectF area = pageArea();
    return {pageRect.left() + (point.x() - area.left()) * pageRect.width() / area.width(),
            pageRect.top() + (point.y() - area.top()) * pageRect.height() / area.height()};
}

// The inverse of `toScene`. It divides by the page's sides, so it too needs a page that is not
// empty.
QRectF CSchNavigator::toWidget(const QRectF& scene) const
{
    const QRectF area = pageArea();
    const double kx = area.width() / pageRect.width();
    const double ky = area.height() / pageRect.height();
    return {area.left() + (scene.left() - pageRect.left()) * kx,
            area.top() + (scene.top() - pageRect.top()) * ky, scene.width() * kx, scene.height() * ky};
}

void CSchNavigator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (page.isNull() || pageRect.isEmpty())
        return;
    const QRectF area = pageArea();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area, page);
    // Only the part of the view's rectangle that lies on the page means anything here.
    const QRectF frame = toWidget(shown).intersected(area).adjusted(1, 1, -1, -1);
    if (frame.isEmpty())
        return;
    QColor fill = shownColor;
    fill.setAlpha(40);
    painter.setPen(QPen(shownColor, 2));
    painter.setBrush(fill);
    painter.drawRect(frame);
}

void CSchNavigator::centreViewAt(QPointF point)
{
    if (!view || pageRect.isEmpty())
        return;
    view->centerOn(toScene(point));
    // The view stops at the ends of its scroll range, so the frame is read back from it rather
    // than set to the clicked point.
    updateView();
}

void CSchNavigator::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        centreViewAt(event->localPos());
}

void CSchNavigator::mouseMoveEvent(QMouseEvent* event)
{
    // A move event names no single button; the ones held down are in `buttons`.
    if (event->buttons() & Qt::LeftButton)
        centreViewAt(event->localPos());
}
