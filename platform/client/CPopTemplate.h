#pragma once

#include <QWidget>

class CVorCliMod;
class QLabel;
class QSizeGrip;

/// A pop-up over a module window: a child widget with a title bar of its own, which the dispatcher drags
/// and resizes inside the module. It owns its title bar and size grip; its content is whatever layout the
/// opener or a subclass puts on it. Closing only hides it. The windows built on it tell their openers that
/// they closed themselves, since each knows what its closing means.
class CPopTemplate : public QWidget
{
    Q_OBJECT

public:
    CPopTemplate(QWidget* parent, int kind);

    /// Centres the pop-up in its parent, then shows and raises it.
    void moveToCenter();
    void moveToPos(const QPointF& pos);
    void moveToPos(int x, int y) { moveToPos(QPointF(x, y)); }
    /// Shows the pop-up above its siblings and gives it the focus.
    void moveToTop();
    /// Whether the dispatcher works in this pop-up: it is shown and holds the focus of the active window.
    /// A pop-up is no window of its own, so the active window is always its module's.
    bool isActivePopup() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// What the opener registered the pop-up as; -1 when it is registered nowhere.
    int kind;
    /// The module whose window holds the pop-up, found among its parents; null outside a module.
    CVorCliMod* owner = nullptr;
    /// Kept for openers that make the pop-up anew at each use; the template gives it no meaning.
    bool madeOnDemand = false;

signals:
    void signalVorCliWidgetClosed(QWidget* widget, int kind);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    /// The top-left corner moved as far as needed for the title bar to stay inside the parent.
    QPoint keptInside(QPoint topLeft) const;
    void keepContentWhole();
    void layoutFrame();

    QWidget* titleBar;
    QLabel* caption;
    QSizeGrip* grip;
    QPoint dragOffset;
    bool dragging = false;
};
