/*
 * Builds the wall window's tool bar and decides when a layout counts as edited and when a state
 * that has arrived is shown. Moves, resizes, closings and scrolls of the panes reach eventFilter
 * and slot_pos_changed, which set the edit flag unless moduleBusy() reports a restructure in
 * progress. While that flag is set, AppIdleEvent leaves a waiting state alone; once it is clear,
 * the state goes through VideoStateLoad. The same idle call enables the actions, so their
 * availability follows the flags without the slots touching it.
 */
#include "wall/CSchWall.h"

#include "scheme/view/CSchView.h"
#include "wall/CPopScheme.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>

namespace {

/// The scale lists: three fit modes, then factors. "5 %" and "10 %" are a little more than they say.
const struct {
    const char* text;
    // 0, -1 and -2 are the fit codes that MainSetScale and WinSetScale test for; the other values
    // are used as the factor itself. The three fits must stay first, because
    // slot_scale_IndexChanged knows them by index 0 to 2.
    QVariant value;
} scaleItems[] = {
    {"по размеру", 0}, {"по ширине", -1}, {"по высоте", -2}, {"5 %", 0.06}, {"10 %", 0.12},
    {"25 %", 0.25},    {"50 %", 0.5},     {"100 %", 1},      {"200 %", 2},  {"400 %", 4},
};

QFont labelFont(int points)
{
    QFont font(QStringLiteral("Arial"), points);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

} // namespace

CSchWall::CSchWall(CVorCliApp* app) : CVorCliMod(app)
{
    setWindowTitle(QStringLiteral("Управление видеостеной"));
    setupUi(this);
    // The window's menu of its bars would offer to hide the only one, and nothing brings it back.
    toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    connect(action_scale_increase_main, &QAction::triggered, this, &CSchWall::slot_scale_main);
    connect(action_scale_decrease_main, &QAction::triggered, this, &CSchWall::slot_scale_main);
    connect(action_scale_increase_popup, &QAction::triggered, this, &CSchWall::slot_scale_popup);
    connect(action_scale_decrease_popup, &QAction::triggered, this, &CSchWall::slot_scale_popup);
    connect(action_popup_scheme, &QAction::triggered, this, &CSchWall::slot_popup_scheme);
    connect(action_confirm, &QAction::triggered, this, &CSchWall::slot_confirm);
    connect(action_cancel, &QAction::triggered, this, &CSchWall::slot_cancel);
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &CSchWall::slot_subWindowActivated);

    wallLabel = makeLabel(QString(25, u' '), QStringLiteral("Наименование и размер видеостены"), false);
    toolBar->insertWidget(action_scale_increase_main, wallLabel);
    mainSchemeLabel = makeLabel({}, QStringLiteral("Основная схема"), true);
    toolBar->insertWidget(action_scale_increase_main, mainSchemeLabel);
    popupSchemeLabel = makeLabel({}, QStringLiteral("Дополнительная схема"), true);
    toolBar->insertWidget(action_scale_increase_popup, popupSchemeLabel);
    mainScaleCombo =
        makeScaleList(QStringLiteral("Масштаб основной схемы"), action_popup_scheme, mainScaleEdit);
    popupScaleCombo =
        makeScaleList(QStringLiteral("Масштаб дополнительной схемы"), action_confirm, popupScaleEdit);

    setCaption(QStringLiteral("Видеостена"));
    setDescription(QStringLiteral("Модуль управления видеостеной"));
    scrollAreaWidget->setGeometry(0, 0, 0, 0);
    hide();
}

QLabel* CSchWall::makeLabel(const QString& text, const QString& tip, bool framed)
{
    auto* label = new QLabel(text, this);
    label->setAutoFillBackground(false);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(labelFont(9));
    label->setToolTip(tip);
    label->setTextFormat(Qt::PlainText);
    if (framed) {
        label->setFrameShape(QFrame::StyledPanel);
        label->setMinimumWidth(280);
    }
    return label;
}

// Hands the new line edit back through editor, because the slots tell the two lists apart by it
// and write scales into it. List and separator both go in front of before, the list first.
QComboBox* CSchWall::makeScaleList(const QString& tip, QAction* before, QLineEdit*& editor)
{
    editor = new QLineEdit(this);
    editor->setAlignment(Qt::AlignLeft);
    editor->setMaxLength(10);
    editor->setFont(labelFont(8));
    connect(editor, &QLineEdit::returnPressed, this, &CSchWall::slot_scale_EditReturnPressed);
    auto* list = new QComboBox(this);
    list->setFrame(true);
    list->setFont(labelFont(8));
    list->setMinimumWidth(100);
    list->setEditable(true);
    list->setLineEdit(editor);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setToolTip(tip);
    for (const auto& item : scaleItems)
        list->addItem(QIcon(), QString::fromUtf8(item.text), item.value);
    list->setCurrentIndex(-1);
    toolBar->insertWidget(before, list);
    toolBar->insertSeparator(before);
    // Connected after the filling, so the index changes made by addItem and setCurrentIndex(-1) do
    // not reach the slot.
    connect(list, qOverload<int>(&QComboBox::currentIndexChanged), this, &CSchWall::slot_scale_IndexChanged);
    return list;
}

bool CSchWall::eventFilter(QObject* watched, QEvent* event)
{
    // Only the dispatcher's own changes count as edits; the program's come inside restructures.
    if (moduleBusy() != 0)
        return false;
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        SetIsEdit(true);
        break;
    case QEvent::Close:
        // The window deletes itself on close, so its pointer has to leave the list now;
        // MainSetScale would otherwise follow a dead one. Closings done by the program skip this,
        // and VideoStateLoad empties the list itself.
        shownWindows.removeAll(qobject_cast<QMdiSubWindow*>(watched));
        SetIsEdit(true);
        break;
    default:
        break;
    }
    return false;
}

void CSchWall::slot_pos_changed()
{
    auto* pane = qobject_cast<CPopScheme*>(sender());
    if (auto* window = pane ? qobject_cast<QMdiSubWindow*>(pane->parentWidget()) : nullptr) {
        const QPointF scroll = pane->view->getScrollPos();
        // Gives titles such as " Pump (120, 45)", in picture units without decimals. The title
        // follows scrolls made by the program too; the edit flag below is what a restructure holds
        // back.
        window->setWindowTitle(QStringLiteral(" %1 (%2, %3)")
                                   .arg(pane->schemeCaption)
                                   .arg(scroll.x(), 0, 'f', 0)
                                   .arg(scroll.y(), 0, 'f', 0));
    }
    if (moduleBusy() == 0)
        SetIsEdit(true);
}

void CSchWall::AppIdleEvent()
{
    CVorCliMod::AppIdleEvent();
    // Needs a wall name, a new state and no open edit. A later state replaces lastStateXml while
    // this waits, so the newest one is shown.
    if (!wallName.isEmpty() && stateChanged && !isEdit()) {
        VideoStateLoad();
        stateChanged = false;
    }
    const bool hasState = !lastStateXml.isEmpty();
    action_scale_increase_main->setEnabled(hasState);
    action_scale_decrease_main->setEnabled(hasState);
    const bool paneActive = activePane() != nullptr;
    action_scale_increase_popup->setEnabled(paneActive);
    action_scale_decrease_popup->setEnabled(paneActive);
    action_confirm->setEnabled(!wallName.isEmpty() && isEdit());
    // Cancel also needs a received state, since without one VideoStateLoad has nothing to go back
    // to.
    action_cancel->setEnabled(!wallName.isEmpty() && hasState && isEdit());
}

void CSchWall::ModuleStop()
{
    CVorCliMod::ModuleStop();
}

void CSchWall::slot_toolFinished()
{
    CVorCliMod::slot_toolFinished();
}

void CSchWall::slot_popMessageBoxClicked(QAbstractButton* button)
{
    CVorCliMod::slot_popMessageBoxClicked(button);
}

QMdiSubWindow* CSchWall::activePane() const
{
    return mdiArea->activeSubWindow();
}
