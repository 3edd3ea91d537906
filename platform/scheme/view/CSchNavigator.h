#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

class CSchView;

/// The whole page of a scheme view in miniature, with the rectangle that the view shows; pressing or
/// dragging in it scrolls the view there. It owns a picture of the page, taken by `initScene`, so that
/// following the view costs a frame and not a rendering of every item. It may be shown in any window;
/// the view it belongs to deletes it.
class CSchNavigator : public QWidget
{
    Q_OBJECT

public:
    explicit CSchNavigator(CSchView* view);

    /// Takes the picture of the page anew, as it looks now.
    void initScene();
    /// Sizes the miniature to the page's proportions within the navigator's largest size.
    void setRectGeom();
    /// Reads the rectangle that the view shows again.
    void updateView();
    /// The size of the miniature that `setRectGeom` chose.
    QSize getSchemeSize() const { return schemeSize; }

    QSize sizeHint() const override { return schemeSize; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    /// Where the page lies in the widget: as large as fits, with the page's proportions, centred.
    QRectF pageArea() const;
    QPointF toScene(QPointF point) const;
    QRectF toWidget(const QRectF& scene) const;
    void centreViewAt(QPointF point);

    QPointer<CSchView> view;
    QImage page;
    QRectF pageRect;
    QRectF shown;
    QSize schemeSize{240, 160};
};
