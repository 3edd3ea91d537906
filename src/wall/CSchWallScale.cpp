/*
 * Sets the scale of the wall picture and of single panes, from the tool bar's buttons, the two
 * lists and typed percentages. After a change the slots write the scale in force back into the
 * boxes, so a fitted or clamped one shows its real value. MainSetScale resizes the picture and
 * carries the listed panes along by the ratio of new to old scale; the layout is meant to stay the
 * same in wall units, so this is not marked as an edit. A pane's own scale is part of the layout,
 * so changing it does set the edit flag.
 */
#include "wall/CSchWall.h"

#include "scheme/view/CSchView.h"
#include "wall/CPopScheme.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <cmath>

// The main scale k of the wall picture and the scales of the panes.

namespace {

constexpr double smallestScale = 0.01;
constexpr double scaleStep = 0.05;

CPopScheme* paneOf(QMdiSubWindow* window)
{
    return window ? qobject_cast<CPopScheme*>(window->widget()) : nullptr;
}

QString percent(double scale)
{
    return QStringLiteral("%1 %").arg(scale * 100, 0, 'f', 0);
}

/// A typed scale: the number left once '%' and blanks are gone, 0 when there is none.
double typedNumber(QString text)
{
    text.remove(u'%');
    text.remove(u' ');
    return text.toDouble();
}

} // namespace

void CSchWall::MainSetScale(double scale)
{
    // Before the first state the wall has no size, and there is nothing to scale.
    if (wallWidth <= 0 || wallHeight <= 0)
        return;
    RestructureBegin(QStringLiteral("MainSetScale"));
    const double old = mainScale;
    const double a = double(wallHeight) / wallWidth;
    QPoint at = mdiArea->pos();
    const int w = mdiArea->width();
    if (w < 100)
        scrollAreaWidget->setGeometry(at.x(), at.y(), 100, int(a * 100));
    else if (const int h = int(w * a); h != mdiArea->height())
        scrollAreaWidget->setGeometry(at.x(), at.y(), w, h);
    at = mdiArea->pos();

    const double vw = scrollArea->width();
    const double vh = scrollArea->height();
    double k = 0;
    // For a wall of 3840 x 2160, a = 0.5625. In a 1000 x 800 scroll area the width decides, as
    // 0.5625 * 1000 = 562.5 is below 800: k = 1000 / 3840, about 0.26. At 1000 x 400 the height
    // decides: k = 400 / 2160, about 0.19. The one-sided fits below subtract a scroll bar when the
    // other side will overflow and bring one up.
    if (scale == 0)
        k = (vh > a * vw || vw <= vh / a) ? vw / wallWidth : vh / wallHeight;
    else if (scale == -1)
        k = a * vw > vh ? (vw - scrollArea->verticalScrollBar()->width()) / wallWidth : vw / wallWidth;
    else if (scale == -2)
        k = vh / a > vw ? (vh - scrollArea->horizontalScrollBar()->height()) / wallHeight : vh / wallHeight;
    else
        k = scale;
    // A window too small to fit into still shows the wall, at the least scale.
    mainScale = std::isfinite(k) ? std::max(k, smallestScale) : smallestScale;
    // Two pixels less than the scaled wall, so a picture fitted exactly stays inside the scroll
    // area.
    scrollAreaWidget->setGeometry(at.x(), at.y(), int(wallWidth * mainScale - 2),
                                  int(wallHeight * mainScale - 2));

    const double ratio = mainScale / old;
    // Floor after adding a half rounds to the nearest on both sides of zero: -3 at ratio 0.9 is
    // -2.7 and gives -3, where a cast alone would give -2.
    const auto scaled = [ratio](int coordinate) { return int(std::floor(coordinate * ratio + 0.5)); };
    for (QMdiSubWindow* window : shownWindows) {
        const QRect r = window->geometry();
        window->setGeometry(
            QRect(QPoint(scaled(r.left()), scaled(r.top())), QPoint(scaled(r.right()), scaled(r.bottom()))));
        CSchView* view = paneOf(window)->view;
        // The scroll position is in picture units too, and so moves with the picture.
        const QPointF scroll = view->getScrollPos() * ratio;
        // Scale before scroll, and the scroll read before both: a zoom can change the range and
        // position of the scroll bars.
        view->setScale(float(view->getScale() * ratio));
        view->setScrollPos(int(scroll.x()), int(scroll.y()));
    }
    RestructureEnd();
}

void CSchWall::WinSetGeometry(QMdiSubWindow* window, int x, int y, int width, int height)
{
    if (window)
        window->setGeometry(x, y, width, height);
}

void CSchWall::WinSetScale(QMdiSubWindow* window, double scale)
{
    CPopScheme* pane = paneOf(window);
    if (!pane)
        return;
    // The same codes as in MainSetScale, here fitting the scheme to its own pane. A computed scale
    // of exactly 0 is therefore a fit.
    if (scale == 0)
        pane->view->zoomFitSize();
    else if (scale == -1)
        pane->view->zoomFitWidth();
    else if (scale == -2)
        pane->view->zoomFitHeight();
    else
        pane->view->setScale(float(scale));
}

void CSchWall::WinSetScrollPos(QMdiSubWindow* window, double x, double y)
{
    if (CPopScheme* pane = paneOf(window))
        pane->view->setScrollPos(int(x), int(y));
}

void CSchWall::slot_scale_main()
{
    const auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    // The floor of 0.01 also keeps a step down from reaching 0: 0.05 - 0.05 passed on would mean a
    // fit instead of a tiny picture.
    if (action == action_scale_increase_main)
        MainSetScale(mainScale + scaleStep);
    else if (action == action_scale_decrease_main)
        MainSetScale(std::max(smallestScale, mainScale - scaleStep));
    showMainScale();
    showActivePane();
}

void CSchWall::slot_scale_popup()
{
    const auto* action = qobject_cast<QAction*>(sender());
    QMdiSubWindow* active = activePane();
    if (!action || !active)
        return;
    const double current = paneOf(active)->view->getScale();
    if (action == action_scale_increase_popup || action == action_scale_decrease_popup) {
        WinSetScale(active, action == action_scale_increase_popup
                                ? current + scaleStep
                                : std::max(smallestScale, current - scaleStep));
        if (moduleBusy() == 0)
            SetIsEdit(true);
    }
    showActivePane();
}

void CSchWall::slot_scale_EditReturnPressed()
{
    QComboBox* list = sender() == mainScaleEdit    ? mainScaleCombo
                      : sender() == popupScaleEdit ? popupScaleCombo
                                                   : nullptr;
    if (!list)
        return;
    const QString text = list->currentText();
    // A preset's text is not parsed here: read as a number, "5 %" would give 0.05 and not the
    // listed 0.06.
    const bool itemText = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
    if (list == mainScaleCombo) {
        if (itemText)
            return;
        // A percentage has to exceed 1: "150" gives 1.5, while "1" or plain words change nothing
        // and the box goes back to the scale in force.
        if (const double number = typedNumber(text); number > 1)
            MainSetScale(number / 100);
        showMainScale();
        showActivePane();
        return;
    }
    QMdiSubWindow* active = activePane();
    if (!active || itemText)
        return;
    if (const double number = typedNumber(text); number > 1) {
        WinSetScale(active, number / 100);
        if (moduleBusy() == 0)
            SetIsEdit(true);
    }
    showActivePane();
}

void CSchWall::slot_scale_IndexChanged(int index)
{
    auto* list = qobject_cast<QComboBox*>(sender());
    if (index < 0 || (list != mainScaleCombo && list != popupScaleCombo))
        return;
    const double value = list->itemData(index).toDouble();
    if (list == mainScaleCombo) {
        MainSetScale(value);
        // A fit is done once; choosing it again fits again.
        if (index <= 2) {
            const QSignalBlocker quiet(mainScaleCombo);
            mainScaleCombo->setCurrentIndex(-1);
        }
        showMainScale();
        showActivePane();
        return;
    }
    if (QMdiSubWindow* active = activePane()) {
        WinSetScale(active, value);
        if (moduleBusy() == 0)
            SetIsEdit(true);
    }
    showActivePane();
}

void CSchWall::slot_subWindowActivated(QMdiSubWindow*)
{
    showActivePane();
}

void CSchWall::showMainScale()
{
    mainScaleEdit->setText(percent(mainScale));
}

void CSchWall::showActivePane()
{
    const QSignalBlocker quiet(popupScaleCombo);
    // currentSubWindow still names the pane while the application is in the background, when
    // activeSubWindow can give null.
    const CPopScheme* pane = paneOf(mdiArea->currentSubWindow());
    // No entry stays selected, so picking the same scale for the next pane is a change again and
    // reaches the slot.
    popupScaleCombo->setCurrentIndex(-1);
    if (!pane) {
        popupSchemeLabel->clear();
        popupScaleEdit->clear();
        popupScaleEdit->setReadOnly(true);
        return;
    }
    popupSchemeLabel->setText(pane->schemeCaption);
    popupScaleEdit->setReadOnly(false);
    popupScaleEdit->setText(percent(double(float(pane->view->getScale() * 100.0f)) / 100));
}
