/*
 * Runs the pop-up window of a sub-scheme from opening to deletion. Opening builds a fresh model
 * and view, reads the text, and sets size, scale, turn and colours; the window must then be shown
 * and bound to the viewer's data before it displays states. From then on the viewer asks for
 * redraws element by element, and each redraw feeds the window's own topology colouring. Model and
 * view exist only between a successful opening and closing, so the methods that use them check for
 * null first. Closing tells the viewer, drops model and view, and leaves the window's deletion to
 * the event loop.
 */
#include "viewer/composite/CVorCompositeDialog.h"

#include "binding/TSchBindTech.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchModelPodpisItem.h"
#include "scheme/view/CSchHint.h"
#include "scheme/view/CSchView.h"
#include "viewer/CVorSchemeView.h"
#include "viewer/composite/TSchCompositeGeometry.h"
#include "viewer/live/TSchStateRender.h"
#include "viewer/topology/TSchTopoElements.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QSet>
#include <QShortcut>
#include <QToolButton>

// The window itself: its sub-scheme's model and view, their scale and turn, and the binding of the
// sub-scheme to the viewer's elements. Its menu and actions are in CVorCompositeDialogMenu.cpp.

namespace {

// The item types this window singles out: captions can be hidden and are not bound to equipment,
// and both types are text items that can be recoloured.
enum ItemType : int { Text = 11, Caption = 12 };

constexpr int buttonSize = 20;
constexpr int iconSize = 16;
/// The view lies under the row of tool buttons.
constexpr int viewTop = 20;
constexpr int hintDelay = 1000;
constexpr int highlightTime = 1000;
/// The view's mode in a composite window.
constexpr int compositeMode = 2;

} // namespace

CVorCompositeDialog::CVorCompositeDialog(QWidget* parent, CSchView* parentView, QPointF pos)
    : CPopTemplate(parent, -1), ownerViewer(qobject_cast<CVorSchemeView*>(parent)), parentView(parentView),
      topoElements(std::make_unique<TSchTopoElements>(TSchTopoElements::Terminals::KeptHere))
{
    initDefault();
    createControls();
    move(int(pos.x()), int(pos.y()));
    resize(400, 400);
    hide();
    if (parentView)
        connect(parentView, &CSchView::signalViewMouseMove, this,
                &CVorCompositeDialog::slot_viewParentMouseMove);

    // Action and shortcut are both children of this window because slot_PassporObject checks the
    // class of its sender's parent; with another parent the call would be ignored.
    passportAction = new QAction(QObject::tr("Passport of properties..."), this);
    passportAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    connect(passportAction, &QAction::triggered, this, &CVorCompositeDialog::slot_PassporObject);
    auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+P")), this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    shortcut->setEnabled(true);
    connect(shortcut, &QShortcut::activated, this, &CVorCompositeDialog::slot_PassporObject);
}

CVorCompositeDialog::~CVorCompositeDialog()
{
    // After close_dialog this is a second pass: the guarded menu pointer is null by then and
    // deleteModel finds nothing left. A window deleted without closing, as after a failed opening,
    // is cleaned up here while its members still exist.
    delete compositeMenu.data();
    deleteModel();
}

void CVorCompositeDialog::initDefault()
{
    hintOpacity = 1.0;
    lastViewSize = {1200, 900};
    captionsVisible = false;
    turn = 0;
}

// Nothing is placed here. The offset is kept in the button's "at" property, and resizeEvent adds
// it to the top left of the inside: {25, 0} in an inside that starts at (4, 24) puts the button at
// (29, 24).
QToolButton* CVorCompositeDialog::toolButton(const char* icon, const char* tip, QPoint at,
                                             void (CVorCompositeDialog::*slot)())
{
    auto* button = new QToolButton(this);
    button->setIcon(QIcon(QStringLiteral(":/res/%1.svg").arg(QLatin1String(icon))));
    button->setIconSize({iconSize, iconSize});
    button->setFixedSize(buttonSize, buttonSize);
    button->setAutoRaise(true);
    button->setToolTip(QObject::tr(tip));
    button->setProperty("at", at);
    connect(button, &QToolButton::clicked, this, slot);
    return button;
}

void CVorCompositeDialog::createControls()
{
    // Buttons are 20 wide, so offsets 25, 45 and 65 put the three scale buttons edge to edge, with
    // a gap of 5 before and after the group.
    closeButton = toolButton("composite-close", "Close Composite Dialog", {0, 0},
                             &CVorCompositeDialog::slot_closeDialog);
    scaleIncreaseButton =
        toolButton("scale-increase", "Scale Increase", {25, 0}, &CVorCompositeDialog::slot_scaleIncrease);
    scaleDecreaseButton =
        toolButton("scale-decrease", "Scale Decrease", {45, 0}, &CVorCompositeDialog::slot_scaleDecrease);
    scaleOriginalButton =
        toolButton("scale-100", "Scale 1:1", {65, 0}, &CVorCompositeDialog::slot_scaleOriginal);
    captionsButton =
        toolButton("set-podpis", "Show/hide podpis", {90, 0}, &CVorCompositeDialog::slot_podpisVisible);
}

void CVorCompositeDialog::createModel()
{
    // Opening again replaces the former model and view instead of leaking them.
    deleteModel();
    schemeModel = new CSchModel();
    schemeModel->compositeModel = true;
    schemeView = new CSchView(schemeModel, this);
    schemeView->setObjHintParent(nullptr);
    schemeView->setHighLightTime(highlightTime);
    schemeView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    schemeView->move(contentsRect().topLeft() + QPoint(0, viewTop));
    const double dpi = schemeView->logicalDpiY();
    // A view at 96 dpi gets 1.01 and one at 120 dpi gets 0.81. A reading below 1 falls back to
    // 1.01, which also avoids dividing by zero.
    schemeModel->dpiFactor = dpi < 1 ? 1.01f : float(96.0 / dpi + 0.01);
    schemeView->hide();
    // Whatever points at an item of the sub-scheme forgets it as the item goes.
    connect(schemeModel, &CSchModel::signalRemoveZironBaseItem, this, &CVorCompositeDialog::forgetItem);
    if (ownerViewer)
        connect(schemeModel, &CSchModel::signalRemoveZironBaseItem, ownerViewer,
                &CVorSchemeView::slot_removeZironBaseItem);
}

// May be called at any time and repeatedly, since both pointers are checked and then nulled. The
// topology is detached first, while the model it was prepared with still exists.
void CVorCompositeDialog::deleteModel()
{
    topoElements->Prepare(nullptr, nullptr);
    // The view goes first: it draws the model's items.
    if (schemeView) {
        schemeView->clearScheme();
        delete schemeView;
        schemeView = nullptr;
    }
    if (schemeModel) {
        schemeModel->clearScheme();
        delete schemeModel;
        schemeModel = nullptr;
    }
    contextItem = nullptr;
}

// Empties the view and the model but keeps both objects, unlike deleteModel. The view again goes
// before the model whose items it draws.
void CVorCompositeDialog::clear()
{
    if (schemeView)
        schemeView->clearScheme();
    if (schemeModel)
        schemeModel->clearScheme();
}

bool CVorCompositeDialog::openCompositeScheme(const QString& text, const QString& stylePath,
                                              const QColor& background, int rotation)
{
    // Must be set before setViewScale below, which turns the view by this value.
    turn = rotation;
    createModel();
    if (!schemeModel->openCompositeSchemeFromString(text, stylePath, rotation)) {
        // A failed opening leaves the window without model and view; the caller in the viewer then
        // deletes the window.
        deleteModel();
        return false;
    }
    // The geometry helper sizes the picture for its rotation; the frame's margins come on top, so
    // that they take nothing from the inside.
    const QMargins frame = contentsMargins();
    resize(TSchCompositeGeometry::windowSize(schemeModel->sceneRect().size(), rotation)
           + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));

    schemeModel->setBackGroundColor(background, false);
    schemeView->setBackGroundColor(background);
    schemeView->interactionFlag = true;
    schemeView->setHintDelay(hintDelay);
    schemeView->setObjHintOpacity(hintOpacity);
    schemeView->mode = compositeMode;
    setViewScale(1.0f);

    // Captions start visible; a caller that wants them hidden switches them off after opening, as
    // the viewer does in slot_CompositeTP_Scheme.
    setPodpisVisible(true);
    for (int i = 0; i < schemeModel->getNumberOfItems(); ++i) {
        CSchZironBaseItem* item = schemeModel->getItemByIndex(i);
        // The type check is what permits the static cast: only these two types are treated as text
        // items.
        if (item->getItemType() == Caption || item->getItemType() == Text)
            static_cast<CSchModelTextItem*>(item)->setPodpisColorText_ComparedSchemeBackground(background);
    }

    // Queued, so the slot runs from the event loop once the view has finished with the mouse
    // event. The connection belongs to this view and ends with it, so each opening has to connect
    // anew.
    connect(schemeView, &CSchView::signalViewRightMouseClick, this,
            &CVorCompositeDialog::slot_viewRightMouseClick, Qt::QueuedConnection);
    if (ownerViewer)
        ownerViewer->takeHintsOf(schemeView);
    connect(schemeView, &CSchView::signalViewLeftMouseDoubleClick, this,
            &CVorCompositeDialog::slot_viewLeftMouseDoubleClick, Qt::QueuedConnection);
    return true;
}

void CVorCompositeDialog::setViewAlignment(Qt::Alignment alignment)
{
    if (schemeView)
        schemeView->setAlignment(alignment);
}

// Rotation adds to the view's present transform, so this may run only once after each change of
// scale: with a turn of 90, a second call would leave the view at 180. Angles that are not quarter
// turns are not applied to the view.
void CVorCompositeDialog::turnView()
{
    if (schemeView && TSchCompositeGeometry::isQuarterTurn(turn))
        schemeView->rotate(turn);
}

void CVorCompositeDialog::setViewScale(float scale)
{
    if (!schemeView)
        return;
    schemeView->setScale(scale);
    turnView();
}

void CVorCompositeDialog::slot_scaleOriginal()
{
    if (!schemeView)
        return;
    schemeView->zoomOriginal();
    turnView();
}

void CVorCompositeDialog::slot_scaleIncrease()
{
    if (!schemeView)
        return;
    schemeView->zoomIn();
    turnView();
}

void CVorCompositeDialog::slot_scaleDecrease()
{
    if (!schemeView)
        return;
    schemeView->zoomOut();
    turnView();
}

void CVorCompositeDialog::setPodpisVisible(bool visible)
{
    if (!schemeModel)
        return;
    // Remembered for the toggle button, which inverts it. Without a model the method has already
    // returned and the old value stands.
    captionsVisible = visible;
    for (int i = 0; i < schemeModel->getNumberOfItems(); ++i)
        if (CSchZironBaseItem* item = schemeModel->getItemByIndex(i); item->getItemType() == Caption)
            item->setItemVisible(visible);
}

void CVorCompositeDialog::slot_podpisVisible()
{
    setPodpisVisible(!captionsVisible);
}

// Recolours captions only; setColorTextForModelText does the same for plain texts. The colour is
// passed as its "#rrggbb" name, so transparency is lost: red at half opacity becomes "#ff0000".
void CVorCompositeDialog::setPodpisColorText(const QColor& color)
{
    if (!schemeModel)
        return;
    for (int i = 0; i < schemeModel->getNumberOfItems(); ++i)
        if (CSchZironBaseItem* item = schemeModel->getItemByIndex(i); item->getItemType() == Caption)
            item->setAttribute(QStringLiteral("fontColor"), color.name(), false);
}

void CVorCompositeDialog::setColorTextForModelText(const QColor& color)
{
    if (!schemeModel)
        return;
    for (int i = 0; i < schemeModel->getNumberOfItems(); ++i)
        if (CSchZironBaseItem* item = schemeModel->getItemByIndex(i); item->getItemType() == Text)
            item->setAttribute(QStringLiteral("fontColor"), color.name(), false);
}

// createModel hides the view explicitly, so showing the window alone would not bring it back. The
// viewer also calls this for a window already open, which raise() then puts in front.
void CVorCompositeDialog::displayScheme()
{
    if (schemeView)
        schemeView->show();
    show();
    raise();
}

void CVorCompositeDialog::doCompositePrepare()
{
    if (!schemeModel || !ownerViewer)
        return;
    TSchBind& bind = ownerViewer->binding();
    topoElements->Prepare(schemeModel, &bind);
    // A set, because several items can belong to one element, which is then registered and drawn
    // once.
    QSet<TSchBindSde*> shown;
    for (int i = 0; i < schemeModel->getNumberOfRTID(); ++i) {
        const SCH_SORTED_RTID_INF* entry = schemeModel->getRTID_ByIndex(i);
        CSchZironBaseItem* item = entry ? entry->item : nullptr;
        if (!item || item->getItemType() == Caption)
            continue;
        // Every bound object is drawn and kept up to date; only the name shown needs one.
        const TSchBindTech* tech = bind.FindTech(entry->rtid);
        // Set for unbound items too, before they are skipped, so that an earlier mark does not
        // linger.
        item->setBound(tech != nullptr);
        if (!tech)
            continue;
        if (!tech->name.isEmpty())
            item->setAttribute(QStringLiteral("DispName"), tech->name, true);
        if (tech->sde)
            shown.insert(tech->sde);
    }
    ownerViewer->addCompositeElements(this, shown);
    for (TSchBindSde* sde : std::as_const(shown))
        doSdeView(sde);
    // Called once after all elements are drawn, not after each; drawCompositeWindows in the viewer
    // likewise calls it after doSdeView.
    topoElements->ViewChanged();
}

void CVorCompositeDialog::doSdeView(TSchBindSde* sde)
{
    if (!sde || !schemeModel || !ownerViewer)
        return;
    // The viewer's settings arrive without the two topology callbacks. They are filled in with
    // this window's own topology, so that the drawing reads and reports the states of the
    // sub-scheme. The raw pointer they capture stays valid because the window owns the topology
    // and the settings are local.
    TSchRenderSettings settings = ownerViewer->compositeRenderSettings();
    TSchTopoElements* topology = topoElements.get();
    settings.topologyStatesOf = [topology](const TSchBindTech& tech, quint32 flags) {
        return topology->States(tech, flags);
    };
    settings.topologyChanged = [topology](TSchBindTech* tech, int deEnergised, int grounded) {
        topology->SetChanged(tech, deEnergised, grounded);
    };
    if (TSchStateRender(*schemeModel, ownerViewer->binding(), settings).draw(*sde))
        topology->SetRedrawn(*sde);
}

void CVorCompositeDialog::resizeView(int width, int height)
{
    lastViewSize = {width, height};
    if (schemeView) {
        schemeView->move(contentsRect().topLeft() + QPoint(0, viewTop));
        // An inside of 400 by 400 gives a view of 398 by 375; as it starts at 20, it ends 5 above
        // the lower edge.
        schemeView->resize(width - 2, height - 25);
    }
}

void CVorCompositeDialog::resizeEvent(QResizeEvent* event)
{
    CPopTemplate::resizeEvent(event);
    // The buttons and the view keep to the inside of the frame, under its title.
    for (QToolButton* button :
         {closeButton, scaleIncreaseButton, scaleDecreaseButton, scaleOriginalButton, captionsButton})
        if (button)
            button->move(contentsRect().topLeft() + button->property("at").toPoint());
    const QSize inside = contentsRect().size();
    if (inside != lastSize) {
        lastSize = inside;
        resizeView(inside.width(), inside.height());
    }
}

void CVorCompositeDialog::hideHint()
{
    if (schemeView && schemeView->objHint)
        schemeView->objHint->hide();
}

void CVorCompositeDialog::slot_viewParentMouseMove(int, int)
{
    hideHint();
}

void CVorCompositeDialog::slot_closeDialog()
{
    close_dialog();
}

void CVorCompositeDialog::closeEvent(QCloseEvent* event)
{
    // The frame's own close takes the same path as the tool button. The window outlives this
    // event, since its deletion is deferred.
    close_dialog();
    event->accept();
}

void CVorCompositeDialog::close_dialog()
{
    // A closed window remains a child of the viewer until its deferred deletion, so
    // closeCompositeWindows can still find it and call this again; the flag makes that call do
    // nothing.
    if (closing)
        return;
    closing = true;
    // The viewer forgets the window before its model goes, so that no redraw reaches it.
    emit signalVorCliWidgetClosed(this, kind);
    delete compositeMenu.data();
    deleteModel();
    hide();
    // Deferred because the call can come from a click on the window's own button, which must not
    // be destroyed while its signal is being delivered.
    deleteLater();
}

void CVorCompositeDialog::forgetItem(CSchZironBaseItem* item)
{
    // Only the addresses are compared, so the departing item is not read.
    if (item == contextItem)
        contextItem = nullptr;
}
