#pragma once

// The view's signals carry items across queued connections, as the item declares them.
#include "scheme/items/CSchZironBaseItem.h"

#include <QColor>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QPointer>
#include <QTimer>

#include <optional>
#include <utility>
#include <vector>

class CSchHint;
class CSchModel;
class CSchNavigator;

/// The dispatcher's window onto a scheme model: it zooms, scrolls and centres the picture, turns the
/// pointer into signals about the items under it, asks for a hint when the pointer rests on an item and
/// shows a fading highlight frame.
/// It owns its navigator (wherever that is shown) and its timers; the model belongs to the caller.
///
/// Every scale change sets a fresh transform, so that a caller who turns the picture (a composite window
/// with a rotated bay) turns it again after each zoom and never accumulates turns.
class CSchView : public QGraphicsView
{
    Q_OBJECT

public:
    CSchView(CSchModel* model, QWidget* parent = nullptr);
    ~CSchView() override;

    /// Forgets every item the view remembers from the model, for a model about to be cleared or deleted.
    void clearScheme();

    /// 1.0 shows the scheme at 100 %. Any positive value is taken, however small.
    float getScale() const { return currentScale; }
    void setScale(float scale);
    void zoomIn();
    void zoomOut();
    void zoomOriginal();
    void zoomFitSize();
    void zoomFitWidth();
    void zoomFitHeight();

    /// The values of the scroll bars, in pixels of the picture at the current scale.
    QPointF getScrollPos() const;
    void setScrollPos(int x, int y);
    /// Centres the view on the item with that id, at level 1 (element) or 2 (equipment); nothing when none.
    void positionObjectOnScheme(int id, int level);
    /// Centres the view on a point of the scene.
    void positionByCoor(QPointF point);
    /// Draws a frame around a point of the scene that fades away in the highlight time.
    void setHightLightRect(QPointF point);

    void setScrollVisible(bool visible);
    /// How long the pointer rests on an item before the view asks for its hint.
    void setHintDelay(int ms) { hintTimer.setInterval(ms); }
    /// How long the hint stays once the pointer has left its item and the hint itself.
    void setHintCloseDelay(int ms) { hintCloseTimer.setInterval(ms); }
    void setObjHintOpacity(double opacity);
    /// The widget the hint window stays with; null keeps it with the view, whose owner places it.
    void setObjHintParent(QWidget* parent);
    /// The item whose hint the view asked for last; null once the model took it away or the pointer
    /// left it.
    CSchZironBaseItem* hintedItem() const { return hinted; }
    void setHighLightTime(int ms) { highlightTime = ms; }
    /// The colour set on the view, else the model's own background.
    QColor getBackGroundColor() const;
    void setBackGroundColor(const QColor& color);

    /// Shows another model; the view forgets every item of the one before.
    void setModel(CSchModel* other);

    /// While held the view shows its background only: a scheme whose states and values are still being
    /// read is no picture for the dispatcher. Letting go draws the whole view again.
    void holdPicture(bool held);

    /// Null once the model is gone: model and view may be deleted in either order.
    QPointer<CSchModel> model;
    /// The hint window: the view's owner fills, sizes, places and shows it; the view closes it. The
    /// view owns it.
    CSchHint* objHint = nullptr;
    /// The page in miniature. Its owner shows it in pop-ups of its own, so the pointer is guarded.
    QPointer<CSchNavigator> navigator;
    /// Clicks, hints, selection and dragging reach the items only while this is set; scrolling and
    /// zooming always work.
    bool interactionFlag = true;
    /// How the view is used, for its owner to tell (2 in a composite window); the view itself ignores it.
    int mode = 0;

signals:
    void signalViewHint(CSchZironBaseItem* item, int x, int y);
    void signalViewRightMouseClick(CSchZironBaseItem* item, int x, int y);
    void signalViewLeftMouseDoubleClick(CSchZironBaseItem* item, int x, int y);
    void signalViewScaleChanged(float scale);
    void signalZironBaseItemSelected(CSchZironBaseItem* item);
    void signalViewMarkChanged(CSchZironBaseItem* item);
    void signalViewMouseMove(int x, int y);
    void signalViewKeyPress(int key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    /// One step of the zoom buttons, and of one notch of the wheel with Ctrl held.
    static constexpr float zoomStep = 1.25f;

    /// The topmost scheme item under a point of the viewport, or null.
    CSchZironBaseItem* itemAt(QPoint point) const;
    /// A point of the viewport in the coordinates of the view's parent, where the owner places its menus.
    QPoint inParent(QPoint point) const;
    /// Applies a scale, keeping the scene point under `anchor` (viewport pixels) where it was.
    void applyScale(float scale, std::optional<QPoint> anchor);
    /// The largest scale at which the given scene extent fits the viewport without the scroll bars the
    /// fit itself would make appear.
    float fitScale(bool width, bool height) const;
    void showHint();
    /// Closes the hint soon, unless the pointer comes back to it or to its item.
    void leaveHint();
    void closeHint();
    /// Forgets an item the model takes away, so that no pointer of the view outlives it.
    void forget(CSchZironBaseItem* item);
    /// Repaints the whole view for the changes the model hands over next, rather than their rectangles.
    void repaintWholeForChanges();
    /// Connects to the model's signals, or disconnects from them.
    void listen(CSchModel* other, bool on);
    void fadeHighlight();

    float currentScale = 1.0f;
    /// Invalid until set: the model's background shows through.
    QColor backgroundColor;
    bool pictureHeld = false;

    QTimer hintTimer;
    QTimer hintCloseTimer;
    QPointer<CSchHint> ownedHint;
    QPoint hintPoint;
    /// The item whose hint was asked for last: resting on it again asks nothing new.
    CSchZironBaseItem* hinted = nullptr;

    int highlightTime = 1000;
    QRectF highlightRect;
    QElapsedTimer highlightAge;
    QTimer highlightTimer;

    /// The movable items a left press took, the pressed one and the others selected with it, and where
    /// each was, to tell the owner which of them were moved.
    std::vector<std::pair<CSchZironBaseItem*, QPointF>> dragged;
};
