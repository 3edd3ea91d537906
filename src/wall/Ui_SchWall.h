/*
 * Builds the widget tree of the video-wall window and keeps plain pointers to its parts. setupUi
 * makes the actions first, then the central widget, then the tool bar that shows the actions, and
 * calls retranslateUi last to give them their texts. Until setupUi has run the pointers are null,
 * so retranslateUi can't be called before it. No signal is connected here: the actions do nothing
 * until the window connects them.
 */
#pragma once

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QMainWindow>
#include <QMdiArea>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

/// The form of the video-wall window: the wall picture, an mdi area inside a scroll area, and the tool
/// bar with the scale, confirm and cancel actions. The widgets belong to the window they are set up on.
class Ui_SchWall
{
public:
    QAction* action_scale_increase_main = nullptr;
    QAction* action_scale_decrease_main = nullptr;
    QAction* action_scale_increase_popup = nullptr;
    QAction* action_scale_decrease_popup = nullptr;
    QAction* action_popup_scheme = nullptr;
    QAction* action_confirm = nullptr;
    QAction* action_cancel = nullptr;
    QWidget* centralwidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QMdiArea* mdiArea = nullptr;
    QToolBar* toolBar = nullptr;

    // Every object ends up in Qt's parent tree, through its constructor or through setWidget, so
    // nothing is deleted here. A second call on the same window would add a second tool bar and a
    // second set of actions.
    void setupUi(QMainWindow* window)
    {
        // A name that the caller gave the window beforehand is kept.
        if (window->objectName().isEmpty())
            window->setObjectName(QStringLiteral("SchWall"));
        window->resize(794, 498);
        action_scale_increase_main = action(window, "action_scale_increase_main", "scale-increase");
        action_scale_decrease_main = action(window, "action_scale_decrease_main", "scale-decrease");
        action_scale_increase_popup = action(window, "action_scale_increase_popup", "scale-increase");
        action_scale_decrease_popup = action(window, "action_scale_decrease_popup", "scale-decrease");
        action_popup_scheme = action(window, "action_popup_scheme", "popup_windows");
        // The toggle starts as on. A slot connected after setupUi gets no toggled() for this first
        // state, so the window has to start out in the matching state.
        action_popup_scheme->setCheckable(true);
        action_popup_scheme->setChecked(true);
        action_confirm = action(window, "action_confirm", "acknowledge");
        action_cancel = action(window, "action_cancel", "delete");

        centralwidget = new QWidget(window);
        centralwidget->setObjectName(QStringLiteral("centralwidget"));
        verticalLayout = new QVBoxLayout(centralwidget);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setContentsMargins(9, 9, 9, 9);
        scrollArea = new QScrollArea(centralwidget);
        scrollArea->setObjectName(QStringLiteral("scrollArea"));
        // The scroll area must not fit its widget to the viewport: the widget keeps its own size,
        // and scroll bars appear once it is larger than the view.
        scrollArea->setWidgetResizable(false);
        // Made without a parent; setWidget below hands it to the scroll area, which then owns it.
        scrollAreaWidget = new QWidget;
        scrollAreaWidget->setObjectName(QStringLiteral("scrollAreaWidget"));
        // Only a starting size. As the scroll area doesn't resize the widget, a wall picture of
        // another size needs an explicit resize.
        scrollAreaWidget->setGeometry(0, 0, 500, 300);
        horizontalLayout = new QHBoxLayout(scrollAreaWidget);
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        // Without margins the mdi area fills the widget exactly, so the size of the widget is the
        // size of the picture.
        horizontalLayout->setContentsMargins(0, 0, 0, 0);
        mdiArea = new QMdiArea(scrollAreaWidget);
        mdiArea->setObjectName(QStringLiteral("mdiArea"));
        mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
        horizontalLayout->addWidget(mdiArea);
        scrollArea->setWidget(scrollAreaWidget);
        verticalLayout->addWidget(scrollArea);
        window->setCentralWidget(centralwidget);

        toolBar = new QToolBar(window);
        toolBar->setObjectName(QStringLiteral("toolBar"));
        toolBar->setMovable(false);
        toolBar->setFloatable(false);
        toolBar->setIconSize(QSize(16, 16));
        toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        window->addToolBar(Qt::TopToolBarArea, toolBar);
        // The two pairs of scale actions share their icons and texts; on the bar only the position
        // tells them apart, the second pair standing after the popup toggle.
        toolBar->addAction(action_scale_increase_main);
        toolBar->addAction(action_scale_decrease_main);
        toolBar->addSeparator();
        toolBar->addAction(action_popup_scheme);
        toolBar->addSeparator();
        toolBar->addAction(action_scale_increase_popup);
        toolBar->addAction(action_scale_decrease_popup);
        toolBar->addSeparator();
        toolBar->addAction(action_confirm);
        toolBar->addAction(action_cancel);

        retranslateUi(window);
    }

    // Can be called again later, as it only sets texts on objects that exist already.
    void retranslateUi(QMainWindow* window)
    {
        window->setWindowTitle(QStringLiteral("Управление видеостеной"));
        toolBar->setWindowTitle(QStringLiteral("toolBar"));
        const struct {
            QAction* action;
            const char* text;
            const char* tip;
        } texts[] = {
            {action_scale_increase_main, "Увеличить масштаб", nullptr},
            {action_scale_decrease_main, "Уменьшить масштаб", nullptr},
            {action_scale_increase_popup, "Увеличить масштаб", nullptr},
            {action_scale_decrease_popup, "Уменьшить масштаб", nullptr},
            {action_popup_scheme, "Всплывающие окна", "Показывать/скрыть всплывающие окна"},
            {action_confirm, "Утвердить", "Сохранить изменения и отправить на видеостену"},
            {action_cancel, "Отменить", "Отменить изменения"},
        };
        for (const auto& t : texts) {
            t.action->setText(QString::fromUtf8(t.text));
            // An action without a tip of its own shows its text, which matters because the bar
            // displays icons only.
            t.action->setToolTip(QString::fromUtf8(t.tip ? t.tip : t.text));
        }
    }

private:
    // The text is left empty here and comes from retranslateUi. The icon name is completed to a
    // resource path: "delete" becomes ":/res/delete.svg".
    static QAction* action(QMainWindow* window, const char* name, const char* icon)
    {
        auto* made = new QAction(window);
        made->setObjectName(QLatin1String(name));
        made->setIcon(QIcon(QStringLiteral(":/res/%1.svg").arg(QLatin1String(icon))));
        return made;
    }
};
