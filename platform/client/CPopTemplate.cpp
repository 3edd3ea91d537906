#include "client/CPopTemplate.h"

#include "client/CVorCliMod.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSizeGrip>
#include <QToolButton>

namespace {

constexpr int border = 1;
constexpr int titlePadding = 4;

} // namespace

CPopTemplate::CPopTemplate(QWidget* parent, int kind)
    : QWidget(parent), kind(kind), titleBar(new QWidget(this)), caption(new QLabel(titleBar)),
      grip(new QSizeGrip(this))
{
    // A sub-window stays a child of the module, yet the size grip resizes it rather than the module.
    setWindowFlags(Qt::SubWindow);
    setAttribute(Qt::WA_StyledBackground);
    for (QWidget* above = parent; above && !owner; above = above->parentWidget())
        owner = qobject_cast<CVorCliMod*>(above);
    setAutoFillBackground(true);

    titleBar->setAutoFillBackground(true);
    titleBar->setBackgroundRole(QPalette::Highlight);
    titleBar->setCursor(Qt::SizeAllCursor);
    caption->setForegroundRole(QPalette::HighlightedText);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);

    auto* close = new QToolButton(titleBar);
    close->setAutoRaise(true);
    // Drawn in the caption's colour: the style's own icon is grey and vanishes on the title's background.
    close->setText(QStringLiteral("✕"));
    close->setStyleSheet(QStringLiteral("QToolButton { color: palette(highlighted-text); border: none;"
                                        " padding: 0 4px; font-weight: bold; }"
                                        " QToolButton:hover { background: rgba(255, 255, 255, 70); }"));
    close->setToolTip(QStringLiteral("Закрыть"));
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QToolButton::clicked, this, &QWidget::close);

    auto* row = new QHBoxLayout(titleBar);
    row->setContentsMargins(titlePadding + 2, titlePadding / 2, titlePadding / 2, titlePadding / 2);
    row->addWidget(caption, 1);
    row->addWidget(close);

    titleBar->installEventFilter(this);
    caption->installEventFilter(this);
    layoutFrame();
    hide();
}

void CPopTemplate::moveToCenter()
{
    keepContentWhole();
    const QWidget* area = parentWidget();
    const QSize room = area ? area->size() : size();
    moveToPos(
        QPointF(std::max(0, (room.width() - width()) / 2), std::max(0, (room.height() - height()) / 2)));
}

void CPopTemplate::moveToPos(const QPointF& pos)
{
    keepContentWhole();
    move(pos.toPoint());
    moveToTop();
}

void CPopTemplate::moveToTop()
{
    // The focus moves within the module's window; another workstation's window keeps the dispatcher's.
    show();
    raise();
    setFocus(Qt::PopupFocusReason);
}

bool CPopTemplate::isActivePopup() const
{
    const QWidget* focus = QApplication::focusWidget();
    return isVisible() && isActiveWindow() && focus && (focus == this || isAncestorOf(focus));
}

QSize CPopTemplate::sizeHint() const
{
    return QWidget::sizeHint().expandedTo(minimumSizeHint());
}

QSize CPopTemplate::minimumSizeHint() const
{
    // The caption is never clipped by the pop-up's own choice of size.
    const QSize title = titleBar->sizeHint() + QSize(2 * border, 2 * border);
    return QWidget::minimumSizeHint().expandedTo(title);
}

bool CPopTemplate::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowTitleChange:
        caption->setText(windowTitle());
        layoutFrame();
        updateGeometry();
        break;
    case QEvent::LayoutRequest:
        // The layout has just taken its new content into account.
        keepContentWhole();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool CPopTemplate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != titleBar && watched != caption)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() != Qt::LeftButton)
            break;
        raise();
        dragging = true;
        dragOffset = press->globalPos() - pos();
        return true;
    }
    case QEvent::MouseMove:
        if (dragging) {
            move(keptInside(static_cast<QMouseEvent*>(event)->globalPos() - dragOffset));
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        dragging = false;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void CPopTemplate::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CPopTemplate::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutFrame();
}

void CPopTemplate::mousePressEvent(QMouseEvent* event)
{
    raise();
    QWidget::mousePressEvent(event);
}

QPoint CPopTemplate::keptInside(QPoint topLeft) const
{
    const QWidget* area = parentWidget();
    if (!area)
        return topLeft;
    const int grab = titleBar->height();
    const int right = std::max(0, area->width() - grab);
    topLeft.setX(std::clamp(topLeft.x(), std::min(grab - width(), right), right));
    topLeft.setY(std::clamp(topLeft.y(), 0, std::max(0, area->height() - grab)));
    return topLeft;
}

void CPopTemplate::keepContentWhole()
{
    // A layout sets no minimum size on a child widget, and openers size pop-ups by their content alone,
    // without the title bar; so the pop-up sees to it itself that nothing is cut off.
    if (layout())
        layout()->activate();
    setMinimumSize(minimumSizeHint());
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
}

void CPopTemplate::layoutFrame()
{
    // The title bar and the grip lie outside the contents rectangle, so the opener's layout never meets
    // them.
    const int titleHeight = titleBar->sizeHint().height();
    setContentsMargins(border, border + titleHeight, border, border);
    titleBar->setGeometry(border, border, width() - 2 * border, titleHeight);
    const QSize gripSize = grip->sizeHint();
    grip->setGeometry(width() - border - gripSize.width(), height() - border - gripSize.height(),
                      gripSize.width(), gripSize.height());
    grip->raise();
}
