// The viewer's view controls: zoom and scale, the navigator, the style viewer, the background colour,
// the detail-level window and the PNG export, and where its pop-ups stand.

#include "viewer/CVorSchemeView.h"

#include "client/CPopMessageBox.h"
#include "client/CPopTemplate.h"
#include "client/CVorCliSes.h"
#include "client/CVorColorDialog.h"
#include "client/CVorFileDialog.h"
#include "dialogs/CVorDetailLevelDialog.h"
#include "dialogs/CVorDialogCollection.h"
#include "scheme/CSchModel.h"
#include "scheme/view/CSchNavigator.h"
#include "scheme/view/CSchStyleOfSchemeEditor.h"
#include "scheme/view/CSchView.h"
#include "viewer/composite/CVorCompositeDialog.h"
#include "viewer/controls/TSchDialogPlacement.h"
#include "viewer/controls/TSchPngExport.h"
#include "viewer/controls/TSchScaleList.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolBar>

namespace {

const QString styleOfSchemeName = QStringLiteral("StyleOfScheme");
const QString detailLevelsName = QStringLiteral("DetailLevels");
/// The kind a detail-level window registers with.
constexpr int detailLevelsKind = CVorDialogCollection::DetailLevels;

void fit(CSchView* view, TSchScaleList::Fit fit)
{
    switch (fit) {
    case TSchScaleList::Fit::Size:
        return view->zoomFitSize();
    case TSchScaleList::Fit::Width:
        return view->zoomFitWidth();
    case TSchScaleList::Fit::Height:
        return view->zoomFitHeight();
    case TSchScaleList::Fit::None:
        return;
    }
}

/// A pop-up that holds one widget edge to edge.
CPopTemplate* makePopup(QWidget* parent)
{
    auto* popup = new CPopTemplate(parent, -1);
    auto* layout = new QHBoxLayout(popup);
    layout->setDirection(QBoxLayout::LeftToRight);
    layout->setContentsMargins(0, 0, 0, 0);
    return popup;
}

} // namespace

void CVorSchemeView::slot_ZoomIn()
{
    if (schemeView)
        schemeView->zoomIn();
}

void CVorSchemeView::slot_ZoomOut()
{
    if (schemeView)
        schemeView->zoomOut();
}

void CVorSchemeView::slot_ZoomOriginal()
{
    if (schemeView)
        schemeView->zoomOriginal();
}

void CVorSchemeView::slot_ScaleIndexChanged(int index)
{
    const auto entry = TSchScaleList::entryAt(index);
    if (!schemeView || !entry)
        return;
    if (entry->fit == TSchScaleList::Fit::None)
        schemeView->setScale(entry->factor);
    else
        fit(schemeView, entry->fit);
}

void CVorSchemeView::slot_ScaleEditReturnPressed()
{
    const QString typed = scaleEdit->text();
    const auto factor = TSchScaleList::factorOfText(typed);
    if (!factor || !schemeView)
        return;
    schemeView->setScale(*factor);
    scaleEdit->setText(typed + QStringLiteral(" %"));
}

void CVorSchemeView::slot_ScaleToData()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (action && schemeView)
        fit(schemeView, TSchScaleList::fitOfData(action->data().toInt()));
}

void CVorSchemeView::slot_viewScaleChanged(float dScale)
{
    // With no current entry, choosing the same entry again applies it again.
    scaleCombo->setCurrentIndex(-1);
    scaleEdit->setText(TSchScaleList::textOfFactor(dScale));
}

void CVorSchemeView::slot_SaveAsPng()
{
    if (!schemeModel)
        return;
    const QString proposed = pngExportName(schemeFileName, ses()->NuxTimeToSesTime());
    const QString title = QObject::tr("Save scheme as PNG");
    const QString file =
        QFileDialog::getSaveFileName(this, title, proposed, QStringLiteral("PNG Files (*.png)"));
    if (file.isEmpty())
        return;

    // The picture is taken at 1:1, whatever the dispatcher looks at.
    const float scale = schemeModel->getCurrentScale();
    slot_ZoomOriginal();
    const bool saved = schemeModel->saveAsImage(file, "PNG");
    if (!popMessageBox())
        PopMessageBoxCreate();
    const QString text = saved ? file : QStringLiteral("Error to save file \"%1\" !").arg(file);
    popMessageBox()->setMessage(QStringLiteral("Сохранить схему в формате PNG"), text, 4, 2,
                                "1slot_popMessageBoxClicked(QAbstractButton*)");
    if (schemeView)
        schemeView->setScale(scale);
}

void CVorSchemeView::slot_Navigator()
{
    if (!schemeModel || !schemeView || !schemeView->navigator)
        return;
    CSchNavigator* navigator = schemeView->navigator;
    if (!navigatorPopup) {
        navigatorPopup = makePopup(this);
        navigatorPopup->setObjectName(QStringLiteral("Navigator"));
    }
    if (!navigator->isVisible()) {
        navigator->initScene();
        navigator->setRectGeom();
        navigator->updateView();
        navigator->setWindowFlags(Qt::WindowFlags());
        navigator->move(0, 0);
        navigator->resize(navigator->getSchemeSize());
        // A reloaded scheme brings a navigator of its own; the old one went with its view.
        if (navigatorPopup->layout()->indexOf(navigator) < 0) {
            navigatorPopup->layout()->addWidget(navigator);
            // It goes with its view when a scheme is loaded again, and the window would hold nothing.
            connect(navigator, &QObject::destroyed, navigatorPopup, &QWidget::hide);
        }
        navigatorPopup->setWindowTitle(QObject::tr("Navigator")
                                       + QStringLiteral(" \"%1\"").arg(schemeFileName));
        navigatorPopup->resize(navigator->size());
        navigatorPopup->moveToPos(10, fileToolBar->height() + 10);
        navigator->show();
    }
    navigatorPopup->moveToTop();
}

void CVorSchemeView::slot_StyleOfScheme()
{
    if (!schemeModel)
        return;
    auto* popup = findChild<CPopTemplate*>(styleOfSchemeName, Qt::FindDirectChildrenOnly);
    CSchStyleOfSchemeEditor* editor = popup ? popup->findChild<CSchStyleOfSchemeEditor*>() : nullptr;
    if (!editor) {
        editor = new CSchStyleOfSchemeEditor(nullptr, 1);
        editor->setWindowFlags(Qt::WindowFlags());
        editor->move(0, 0);
        popup = makePopup(this);
        popup->setObjectName(styleOfSchemeName);
        popup->setWindowTitle(QObject::tr("View system style of scheme"));
        popup->layout()->addWidget(editor);
        popup->resize(650, 400);
        popup->moveToCenter();
    }
    // The window stays for the next scheme, which shows its own style in it.
    editor->symbolLibraryPath = schemeModel->symbolLibraryPath;
    if (schemeModel->getStyleOfScheme())
        editor->setStyleOfScheme(schemeModel->getStyleOfScheme());
    editor->show();
    popup->moveToTop();
}

void CVorSchemeView::slot_DetailLevels()
{
    if (!schemeModel)
        return;
    // A window goes with the model it was made for; the one found here belongs to the scheme shown.
    auto* levels = findChild<CVorDetailLevelDialog*>(detailLevelsName, Qt::FindDirectChildrenOnly);
    if (!levels) {
        levels = new CVorDetailLevelDialog(this, schemeModel);
        levels->setObjectName(detailLevelsName);
        levels->kind = detailLevelsKind;
        connect(levels, &CPopTemplate::signalVorCliWidgetClosed, this, &CVorSchemeView::slot_CliWidgetClosed);
        levels->moveToCenter();
    }
    // Each showing registers again: its closing took it out of the registry.
    dialogCollection->add(levels, detailLevelsKind);
    levels->moveToTop();
}

void CVorSchemeView::slot_Background()
{
    if (!schemeView)
        return;
    if (!backgroundPopup) {
        backgroundPopup = makePopup(this);
        backgroundPopup->setObjectName(QStringLiteral("Background"));
        backgroundPopup->setWindowTitle(QObject::tr("Scheme background"));
        colorDialog->setWindowFlags(Qt::WindowFlags());
        colorDialog->move(0, 0);
        backgroundPopup->layout()->addWidget(colorDialog);
        backgroundPopup->madeOnDemand = true;
        connect(colorDialog, &QColorDialog::currentColorChanged, this,
                &CVorSchemeView::slot_colorBkgSelected);
    }
    colorDialog->setInitialColor(schemeView->getBackGroundColor());
    colorDialog->container = backgroundPopup;
    colorDialog->show();
    backgroundPopup->setGeometry(QRect(QPoint(0, 0), colorDialog->minimumSize()));
    backgroundPopup->moveToCenter();
}

void CVorSchemeView::slot_colorBkgSelected(const QColor& color)
{
    if (!color.isValid() || !schemeView)
        return;
    schemeView->setBackGroundColor(color);
    if (schemeModel)
        schemeModel->setBackGroundColor(color, true);
}

void CVorSchemeView::slot_Close()
{
    importDialog->show();
    // While a scheme is open, the view behind the dialog is frozen until it closes.
    if (schemeModel)
        dialogCollection->add(importDialog, CVorDialogCollection::FileDialog);
}

void CVorSchemeView::slot_dialogCollectionDisable(int iCommand)
{
    applyDialogMask(iCommand, false);
}

void CVorSchemeView::slot_dialogCollectionEnable(int iCommand)
{
    applyDialogMask(iCommand, true);
}

void CVorSchemeView::applyDialogMask(int mask, bool enabled)
{
    // Between a load's deletion of the view and its next one there is nothing to freeze.
    if (!schemeView)
        return;
    // The composite windows' views are frozen with the main one: their entries act on the same objects.
    QList<CSchView*> views{schemeView};
    for (QWidget* window : dialogCollection->windows(CVorDialogCollection::CompositeWindow))
        if (auto* composite = qobject_cast<CVorCompositeDialog*>(window); composite && composite->view())
            views.append(composite->view());
    for (CSchView* view : views) {
        if (mask & CVorDialogCollection::ViewInteraction)
            view->interactionFlag = enabled;
        if (mask & CVorDialogCollection::Views) {
            view->setInteractive(enabled);
            view->setEnabled(enabled);
        }
    }
    if (mask & CVorDialogCollection::ToolBars)
        for (QToolBar* bar : {fileToolBar, timeToolBar, scaleToolBar, schemeToolBar})
            if (bar)
                bar->setEnabled(enabled);
}

void CVorSchemeView::slot_CliWidgetClosed(QWidget* widget, int)
{
    if (dialogCollection)
        dialogCollection->remove(widget);
    forgetCompositeWindow(widget);
}

void CVorSchemeView::slot_colorDialogClosed(QWidget* dialog)
{
    // The colour dialog freezes nothing; taking it out does nothing unless it was registered.
    if (dialogCollection)
        dialogCollection->remove(dialog);
}

void CVorSchemeView::slot_fileDialogClosed(QWidget* dialog)
{
    if (dialogCollection)
        dialogCollection->remove(dialog);
}

void CVorSchemeView::slot_Print() {}

void CVorSchemeView::slot_VisibleToolBar() {}

QPointF CVorSchemeView::calcDialogPos(QPointF point, QSizeF object, QSizeF dialog, int mode)
{
    QPoint reference;
    if (mode == 0)
        reference = schemeView ? schemeView->mapFromScene(point) : TSchDialogPlacement::rounded(point);
    else
        reference = TSchDialogPlacement::rounded(point);
    return TSchDialogPlacement::beside(reference, object, dialog, height());
}

QPointF CVorSchemeView::calcDialogPos(QSizeF dialog)
{
    return TSchDialogPlacement::centred(dialog, size());
}
