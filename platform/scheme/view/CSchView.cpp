#include "scheme/view/CSchView.h"

#include "scheme/CSchModel.h"
#include "scheme/view/CSchHint.h"
#include "scheme/view/CSchNavigator.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace {

/// Below this scale a symbol is a few pixels wide and smoothing its edges only costs time.
constexpr float smoothFromScale = 0.5f;
/// The highlight frame in pixels of the viewport, whatever the scale: it must be found, not measured.
constexpr int highlightSide = 48;
constexpr int highlightFrameRate = 25;

} // namespace

CSchView::CSchView(CSchModel* model, QWidget* parent)
    : QGraphicsView(model, parent), model(model), navigator(new CSchNavigator(this))
{
    qRegisterMetaType<CSchZironBaseItem*>();
    // Items repaint themselves when their state changes; only those rectangles are drawn again.
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    // The background is one colour, as quick to fill as a picture of it is to copy, which would take as
    // much memory as the window.
    setCacheMode(QGraphicsView::CacheNone);
    // Items keep a margin for smoothed edges in their bounding rectangles, and each sets the pen, brush
    // and font it draws with and leaves the render hints as it found them, so that what one item leaves
    // behind never changes how the next one looks: saving the whole painter around each item is not
    // needed, and over a whole scheme it cost more than some kinds of items take to draw.
    setOptimizationFlags(QGraphicsView::DontAdjustForAntialiasing | QGraphicsView::DontSavePainterState);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setDragMode(QGraphicsView::NoDrag);
    setMouseTracking(true);
    applyScale(1.0f, std::nullopt);

    hintTimer.setSingleShot(true);
    hintTimer.setInterval(1000);
    connect(&hintTimer, &QTimer::timeout, this, &CSchView::showHint);
    objHint = new CSchHint(this);
    ownedHint = objHint;
    objHint->hide();
    hintCloseTimer.setSingleShot(true);
    hintCloseTimer.setInterval(300);
    connect(&hintCloseTimer, &QTimer::timeout, this, &CSchView::closeHint);
    connect(objHint, &CSchHint::signalPointerEntered, &hintCloseTimer, &QTimer::stop);
    connect(objHint, &CSchHint::signalPointerLeft, this, &CSchView::leaveHint);
    highlightTimer.setInterval(1000 / highlightFrameRate);
    connect(&highlightTimer, &QTimer::timeout, this, &CSchView::fadeHighlight);

    listen(model, true);

    const auto follow = [this] {
        if (navigator)
            navigator->updateView();
    };
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(this, &CSchView::signalViewScaleChanged, this, follow);
}

CSchView::~CSchView()
{
    // The navigator may live in its owner's pop-up by now; it must not outlive the view it shows.
    delete navigator.data();
    // A hint kept with another widget still belongs to the view.
    delete ownedHint.data();
}

void CSchView::clearScheme()
{
    dragged.clear();
    hinted = nullptr;
    hintTimer.stop();
    hintCloseTimer.stop();
    objHint->hide();
    highlightTimer.stop();
    highlightRect = {};
    viewport()->update();
}

void CSchView::setScale(float scale)
{
    if (!(scale > 0.0f) || !std::isfinite(scale))
        return;
    applyScale(scale, viewport()->rect().center());
}

void CSchView::zoomIn()
{
    setScale(currentScale * zoomStep);
}

void CSchView::zoomOut()
{
    setScale(currentScale / zoomStep);
}

void CSchView::zoomOriginal()
{
    setScale(1.0f);
}

void CSchView::zoomFitSize()
{
    applyScale(fitScale(true, true), std::nullopt);
}

void CSchView::zoomFitWidth()
{
    applyScale(fitScale(true, false), std::nullopt);
}

void CSchView::zoomFitHeight()
{
    applyScale(fitScale(false, true), std::nullopt);
}

float CSchView::fitScale(bool width, bool height) const
{
    const QRectF page = sceneRect();
    if (page.isEmpty())
        return currentScale;
    const QSize room = maximumViewportSize();
    const double across = room.width() / page.width();
    const double down = room.height() / page.height();
    double scale = 1.0;
    if (width && height)
        scale = std::min(across, down);
    else if (width)
        // The page taller than the window gets a vertical scroll bar, which takes its width from the room.
        scale = page.height() * across > room.height()
                    ? (room.width() - verticalScrollBar()->sizeHint().width()) / page.width()
                    : across;
    else
        scale = page.width() * down > room.width()
                    ? (room.height() - horizontalScrollBar()->sizeHint().height()) / page.height()
                    : down;
    // A hair below the exact fit, so that rounding never brings up a scroll bar for a fraction of a pixel.
    return float(scale * 0.9999);
}

void CSchView::applyScale(float scale, std::optional<QPoint> anchor)
{
    const QPointF fixed = anchor ? mapToScene(*anchor) : QPointF();
    currentScale = scale;
    // The model exports the picture at the scale the dispatcher sees.
    if (model)
        model->setCurrentScale(scale);
    setTransform(QTransform::fromScale(scale, scale));
    if (model)
        model->sightChanged();
    setRenderHint(QPainter::Antialiasing, scale >= smoothFromScale);
    setRenderHint(QPainter::TextAntialiasing, scale >= smoothFromScale);
    if (anchor) {
        const QPoint moved = mapFromScene(fixed) - *anchor;
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + moved.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() + moved.y());
    }
    emit signalViewScaleChanged(scale);
}

QPointF CSchView::getScrollPos() const
{
    return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CSchView::setScrollPos(int x, int y)
{
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
}

void CSchView::positionObjectOnScheme(int id, int level)
{
    if (!model)
        return;
    if (const auto* item = model->getZironItemFromId(id, level, 1))
        centerOn(item->sceneDrawnRect().center());
}

void CSchView::positionByCoor(QPointF point)
{
    centerOn(point);
}

void CSchView::setHightLightRect(QPointF point)
{
    const double side = highlightSide / currentScale;
    highlightRect = QRectF(point.x() - side / 2, point.y() - side / 2, side, side);
    highlightAge.start();
    highlightTimer.start();
    viewport()->update();
}

void CSchView::fadeHighlight()
{
    if (highlightAge.elapsed() >= highlightTime) {
        highlightTimer.stop();
        highlightRect = {};
    }
    viewport()->update();
}

void CSchView::drawForeground(QPainter* painter, const QRectF& rect)
{
    if (highlightRect.isNull() || !rect.intersects(highlightRect))
        return;
    const double left = 1.0 - double(highlightAge.elapsed()) / std::max(highlightTime, 1);
    QColor color(230, 20, 20);
    color.setAlphaF(std::clamp(left, 0.0, 1.0));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(color, 3);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(highlightRect);
    painter->restore();
}

void CSchView::setScrollVisible(bool visible)
{
    const Qt::ScrollBarPolicy policy = visible ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
}

QColor CSchView::getBackGroundColor() const
{
    if (backgroundColor.isValid() || !model)
        return backgroundColor.isValid() ? backgroundColor : QColor(Qt::white);
    return model->getBackGroundColor(0);
}

void CSchView::setBackGroundColor(const QColor& color)
{
    if (!color.isValid())
        return;
    backgroundColor = color;
    setBackgroundBrush(color);
    resetCachedContent();
}

void CSchView::setModel(CSchModel* other)
{
    clearScheme();
    if (model)
        model->sightChanged();
    listen(model, false);
    model = other;
    setScene(other);
    listen(other, true);
    if (other)
        other->sightChanged();
}

void CSchView::listen(CSchModel* other, bool on)
{
    if (!other)
        return;
    if (!on) {
        disconnect(other, &CSchModel::signalRemoveZironBaseItem, this, &CSchView::forget);
        disconnect(other, &CSchModel::signalManyItemsChanged, this, &CSchView::repaintWholeForChanges);
        return;
    }
    connect(other, &CSchModel::signalRemoveZironBaseItem, this, &CSchView::forget);
    connect(other, &CSchModel::signalManyItemsChanged, this, &CSchView::repaintWholeForChanges);
}

void CSchView::repaintWholeForChanges()
{
    if (viewportUpdateMode() != QGraphicsView::MinimalViewportUpdate)
        return;
    // Told so, the view takes the first changed rectangle it sees for the whole viewport and passes
    // over the others. The model's changes reach the view in a call the scene queued before this one.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    QMetaObject::invokeMethod(
        this, [this] { setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate); }, Qt::QueuedConnection);
}

void CSchView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    if (model)
        model->sightChanged();
}

void CSchView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    if (model)
        model->sightChanged();
}

void CSchView::showEvent(QShowEvent* event)
{
    QGraphicsView::showEvent(event);
    if (model)
        model->sightChanged();
}

void CSchView::hideEvent(QHideEvent* event)
{
    QGraphicsView::hideEvent(event);
    if (model)
        model->sightChanged();
}

void CSchView::holdPicture(bool held)
{
    if (held == pictureHeld)
        return;
    pictureHeld = held;
    viewport()->update();
}

void CSchView::paintEvent(QPaintEvent* event)
{
    if (!pictureHeld)
        return QGraphicsView::paintEvent(event);
    QPainter painter(viewport());
    painter.fillRect(event->rect(), getBackGroundColor());
}
