#pragma once

#include "client/CPopTemplate.h"

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QSize>

#include <memory>

class CSchModel;
class CSchView;
class CSchZironBaseItem;
class CVorSchemeView;
class QAction;
class QMenu;
class QToolButton;
class TSchBindMeas;
class TSchBindSde;
class TSchBindTech;
class TSchTopoElements;

/// A pop-up over the viewer that shows the sub-scheme of a composite bay or substation live. Its items
/// carry the equipment ids of the viewer's scheme, so it has no data of its own: the viewer's binding
/// gives the states, and the viewer redraws the window whenever it redraws an element shown here. Its
/// context menu offers the viewer's operator actions for the equipment of the clicked item.
/// It owns its sub-scheme's model and view, its tool buttons and its last menu; the viewer owns it, and
/// it deletes itself once closed.
class CVorCompositeDialog : public CPopTemplate
{
    Q_OBJECT

public:
    CVorCompositeDialog(QWidget* parent, CSchView* parentView, QPointF pos);
    ~CVorCompositeDialog() override;

    /// Makes the model and view and opens the sub-scheme: the text of a converted document, drawn with
    /// the symbol library at `stylePath` and turned by `rotation`. False when the text cannot be read.
    bool openCompositeScheme(const QString& text, const QString& stylePath, const QColor& background,
                             int rotation);
    void setViewAlignment(Qt::Alignment alignment);
    /// The view's scroll bars come and go with the picture's size.
    void setViewScrollBar(bool) {}
    void setViewScale(float scale);
    void setObjHintOpacity(double opacity) { hintOpacity = opacity; }
    /// Shows or hides every caption of the sub-scheme.
    void setPodpisVisible(bool visible);
    void setPodpisColorText(const QColor& color);
    void setColorTextForModelText(const QColor& color);
    void displayScheme();
    /// Binds the opened sub-scheme to the viewer's binding and draws it: every item learns whether its
    /// equipment is bound, and the viewer learns which of its elements this window shows.
    void doCompositePrepare();
    /// Redraws the items of every equipment object of the element.
    void doSdeView(TSchBindSde* sde);
    /// The topology colouring of the sub-scheme, built over the viewer's binding with terminals of its own.
    TSchTopoElements& topology() { return *topoElements; }
    void resizeView(int width, int height);
    void close_dialog();

    void createModel();
    void deleteModel();
    void clear();

    CSchModel* model() const { return schemeModel; }
    CSchView* view() const { return schemeView; }
    int rotation() const { return turn; }
    bool captionsShown() const { return captionsVisible; }
    /// The item of the last right click or double click; null once it or its model has gone.
    CSchZironBaseItem* menuItem() const { return contextItem; }
    QMenu* menu() const { return compositeMenu; }

public slots:
    void slot_closeDialog();
    void slot_scaleOriginal();
    void slot_scaleIncrease();
    void slot_scaleDecrease();
    void slot_podpisVisible();
    void slot_viewParentMouseMove(int x, int y);
    void slot_viewRightMouseClick(CSchZironBaseItem* item, int x, int y);
    void slot_viewLeftMouseDoubleClick(CSchZironBaseItem* item, int x, int y);
    void slot_manualControl();
    void slot_remoteControl();
    void slot_PassporObject();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void initDefault();
    void createControls();
    QToolButton* toolButton(const char* icon, const char* tip, QPoint at,
                            void (CVorCompositeDialog::*slot)());
    /// The view is turned anew after every change of scale, which resets its transform.
    void turnView();
    void hideHint();
    void createContextMenu(CSchZironBaseItem* item, int x, int y);
    /// The equipment of the item in the viewer's binding; null without one.
    TSchBindTech* equipmentOf(const CSchZironBaseItem* item) const;
    /// Where the viewer opens a pop-up for the item: beside it, in the viewer's coordinates.
    QPointF actionPos() const;
    void forgetItem(CSchZironBaseItem* item);

    QToolButton* closeButton = nullptr;
    QToolButton* scaleOriginalButton = nullptr;
    QToolButton* scaleIncreaseButton = nullptr;
    QToolButton* scaleDecreaseButton = nullptr;
    QToolButton* captionsButton = nullptr;

    QPointer<CVorSchemeView> ownerViewer;
    QPointer<CSchView> parentView;
    CSchModel* schemeModel = nullptr;
    CSchView* schemeView = nullptr;
    std::unique_ptr<TSchTopoElements> topoElements;
    CSchZironBaseItem* contextItem = nullptr;
    QAction* passportAction = nullptr;
    QPointer<QMenu> compositeMenu;
    double hintOpacity = 1.0;
    QSize lastViewSize{1200, 900};
    /// The inside of the window last seen by `resizeEvent`.
    QSize lastSize;
    bool captionsVisible = false;
    int turn = 0;
    bool closing = false;
};
