/*
 * Opens a fresh viewer in each test and checks its actions, shortcuts and tool bars against tables
 * of expected values. Actions are found by object name and bars by window title, so those strings
 * are part of what the tests fix. Two helpers search the widget tree: one finds a bar, the other
 * flattens it into a list of strings that can be compared at once. Tests that need a loaded scheme
 * wait for settled() first, and those that look at visibility or keys also show the window.
 */
#include "../TViewerSite.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>

namespace {

using Actions = ViewerSite;

// Turns a bar into strings in display order: "|" for a separator, the object name for an action,
// the class name for an embedded widget. QToolBar makes a button for a plain action too, so having
// a widget does not tell the two apart; the "act" prefix does.
QStringList contents(const QToolBar* bar)
{
    QStringList names;
    for (QAction* action : bar->actions()) {
        // A separator has a widget in the bar as well, so it must be recognised before the widget
        // branch.
        if (action->isSeparator())
            names << "|";
        else if (QWidget* widget = bar->widgetForAction(action);
                 widget && !action->objectName().startsWith("act"))
            names << widget->metaObject()->className();
        else
            names << action->objectName();
    }
    return names;
}

// Returns the first bar with this title, or null. The table loop asserts that each of the six bars
// exists before later lines use the result unchecked.
QToolBar* toolBar(const QWidget* viewer, const QString& title)
{
    for (QToolBar* bar : viewer->findChildren<QToolBar*>())
        if (bar->windowTitle() == title)
            return bar;
    return nullptr;
}

TEST_F(Actions, EveryActionHasItsTextKeyAndTipInTheOrderOfTheTable)
{
    CVorSchemeView* viewer = open();
    ASSERT_NE(viewer, nullptr);
    QList<QAction*> actions;
    // Direct children only, which keeps out actions owned by nested widgets. They come in the
    // order they were added to the viewer, and that order gives the rows below their meaning.
    for (QAction* action : viewer->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
        if (action->objectName().startsWith("act"))
            actions << action;
    // Also guards the indexing below: the highest row, 57, reads index 56.
    ASSERT_EQ(actions.size(), 57);

    struct Case {
        int row;
        const char* name;
        const char* text;
        const char* key;
        const char* tip;
    };
    // Rows count from 1. The trailing spaces in some texts are part of the expected value, and an
    // empty key means that the action has no shortcut.
    const Case cases[] = {
        {1, "actOpenScheme", "Открыть схему ( Ctrl+O ) ", "Ctrl+O", "Открыть схему ( Ctrl+O ) "},
        {3, "actCloseScheme", "Закрыть Схему", "", "Закрыть Схему"},
        {4, "actTimeStepBack", "Шаг по времени назад ( Ctrl+PgDn ) ", "Ctrl+PgDown",
         "Шаг по времени назад ( Ctrl+PgDn ) "},
        {9, "actZoomIn", "Масштаб увеличить ( Ctrl+Прокрутка вверх ) ", "",
         "Масштаб увеличить ( Ctrl+Прокрутка вверх ) "},
        {11, "actZoom100", "Масштаб 1:1", "", ""},
        {12, "actVideoWall", "Открыть схему на видеостене", "", ""},
        {14, "actConfirm", "Квитировать", "", ""},
        {18, "actMarkRotateLeft", "Повернуть на -90", "", "Повернуть против часовой стрелки"},
        {24, "actTempPassport", "Паспорт временного элемента", "", "Паспорт временного элемента"},
        {27, "actPassportObject", "Паспорт свойств...", "Ctrl+P", ""},
        {30, "actStyleOfScheme", "Просмотр системных стилей схемы (файл default.ZStyle)", "", ""},
        {38, "actTraceReset", "Сбросс трассировки", "Ctrl+D", ""},
        {41, "actTraceMultiSource", "Замкнутые контуры", "Ctrl+M", ""},
        {47, "actToolBar", "Панель инструментов", "", ""},
        {57, "actSetTempEquipPortableGenerator", "Установить мобильный генератор...", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QAction* action = actions[c.row - 1];
        EXPECT_EQ(action->objectName(), c.name);
        EXPECT_EQ(action->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(c.key)));
        // Unlike a tool tip, a status tip does not fall back to the action's text, so an empty tip
        // here really means none was set.
        EXPECT_EQ(action->statusTip(), QString::fromUtf8(c.tip));
        EXPECT_TRUE(action->isEnabled());
    }

    // The sign carries the checked state, so one comparison covers which actions are checkable,
    // their order and their initial state.
    QStringList checkable;
    for (QAction* action : actions)
        if (action->isCheckable())
            checkable << action->objectName() + (action->isChecked() ? "+" : "-");
    EXPECT_EQ(checkable, QStringList({"actTimeAutoUpdate+", "actTopologyGround+", "actHintMode-"}));

    QStringList data;
    // An action that was never given data holds an invalid QVariant and is left out, while a
    // stored false is valid and prints as "false".
    for (QAction* action : actions)
        if (action->data().isValid())
            data << action->objectName() + "=" + action->data().toString();
    EXPECT_EQ(data,
              QStringList({"actMarkList=false", "actTempList=false", "actAlarmList=false", "actTraceReset=0",
                           "actTraceToSource=1", "actTraceFromSource=2", "actTraceMultiSource=3"}));
}

TEST_F(Actions, SixToolBarsShowTheirActionsAndWidgetsAndTheParameterShowsTheFourMainOnes)
{
    CVorSchemeView* viewer = open();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(settled(viewer));
    // isVisible() is true only when the parents are shown too, so the window must be shown before
    // the bars are checked.
    viewer->window()->show();

    struct Case {
        const char* title;
        QStringList contents;
        bool shown;
    };
    const Case cases[] = {
        {"File", {"actOpenScheme", "actSaveAsPng"}, true},
        {"Time", {"QLabel", "QPushButton", "|", "actTimeCurrentUpdate", "actTimeAutoUpdate"}, true},
        {"Scale", {"actZoomIn", "actZoomOut", "actZoom100", "|", "QComboBox"}, true},
        {"Scheme",
         {"|",
          "actConfirm",
          "actConfirmAll",
          "|",
          "actTopologyGround",
          "actNavigator",
          "actStyleOfScheme",
          "actDetailLevels",
          "actBackground",
          "|",
          "actSearch",
          "|",
          "actMarkList",
          "actTempList",
          "actAlarmList",
          "|",
          "actEquipmentList",
          "actMeasurementList",
          "|",
          "actHintMode"},
         true},
        {"ArchTime", {"QLabel"}, false},
        {"SchUpdate", {"QPushButton"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        QToolBar* bar = toolBar(viewer, c.title);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(contents(bar), c.contents);
        EXPECT_EQ(bar->isVisible(), c.shown);
        EXPECT_FALSE(bar->isMovable());
        EXPECT_EQ(bar->iconSize(), QSize(16, 16));
        // A missing icon still makes a QIcon; only its picture tells.
        for (QAction* action : bar->actions()) {
            if (!action->isSeparator() && !qobject_cast<QWidgetAction*>(action)) {
                EXPECT_FALSE(action->icon().pixmap(16).isNull()) << action->objectName().toStdString();
            }
        }
    }
    // Widgets are searched only after the loop has proved that the bars exist.
    EXPECT_EQ(toolBar(viewer, "ArchTime")->findChild<QLabel*>()->text(),
              "   Режим отображения архивных данных   ");
    EXPECT_EQ(toolBar(viewer, "Time")->findChild<QLabel*>()->text(), "Время схемы :");
    const QString clock = toolBar(viewer, "Time")->findChild<QPushButton*>()->text();
    EXPECT_TRUE(QRegularExpression(R"(^   \d\d\.\d\d\.\d{4}  \d\d:\d\d:\d\d   $)").match(clock).hasMatch())
        << clock.toStdString();
    EXPECT_EQ(toolBar(viewer, "Scale")->findChild<QComboBox*>()->count(), 10);

    // One digit per bar in the order of the table: "111100" means File, Time, Scale and Scheme are
    // visible while ArchTime and SchUpdate are hidden.
    const auto shown = [&] {
        QString flags;
        for (const Case& c : cases)
            flags += toolBar(viewer, c.title)->isVisible() ? '1' : '0';
        return flags;
    };
    // The order matters: "TRUE" and "7" each follow a value that hid the bars, so their result
    // proves a change. The last value must leave the File bar visible for the right click below.
    const struct {
        const char* value;
        const char* shown;
    } parameters[] = {
        {"false", "000000"}, {"maybe", "000000"}, {"TRUE", "111100"}, {"0", "000000"}, {"7", "111100"}};
    for (const auto& p : parameters) {
        EXPECT_EQ(viewer->SetParamMod("TOOLBAR", p.value), 1);
        EXPECT_EQ(shown(), p.shown) << p.value;
    }

    // A right click on a bar offers no menu of the bars, which would show those of other times.
    QMenu* offered = nullptr;
    // A menu run with its own event loop would block sendEvent(), so the check is queued first; it
    // then runs inside that loop and closes the menu.
    QTimer::singleShot(0, [&] {
        offered = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (offered)
            offered->close();
    });
    QToolBar* file = toolBar(viewer, "File");
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), file->mapToGlobal(QPoint(2, 2)));
    // QApplication passes an unaccepted context menu event on to the parent widgets, so this also
    // reaches a menu that the main window would offer.
    QApplication::sendEvent(file, &click);
    // Without a menu, this is where the queued check gets its turn to run.
    QTest::qWait(0);
    EXPECT_EQ(offered, nullptr);
    EXPECT_EQ(shown(), "111100");
}

TEST_F(Actions, TheTopologyActionKeepsItsChoiceAlsoWhileASchemeLoads)
{
    CVorSchemeView* viewer = open();
    ASSERT_NE(viewer, nullptr);
    auto* topology = viewer->findChild<QAction*>("actTopologyGround");
    ASSERT_NE(topology, nullptr);
    ASSERT_TRUE(topology->isChecked());
    // Before the scheme is shown, the choice is only kept.
    ASSERT_FALSE(viewer->isSchemeOpened());
    // trigger() toggles a checkable action, so the initial "on" becomes "off".
    topology->trigger();
    EXPECT_FALSE(viewer->isTopologyGround());
    ASSERT_TRUE(settled(viewer)) << viewer->lastError().toStdString();
    // Still off after loading: the load must not bring back the default.
    EXPECT_FALSE(viewer->isTopologyGround());
    EXPECT_FALSE(topology->isChecked());
    topology->trigger();
    EXPECT_TRUE(viewer->isTopologyGround());
}

TEST_F(Actions, KeysAnswerInTheActiveWindowEvenForActionsOnNoToolBar)
{
    CVorSchemeView* viewer = open();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(settled(viewer));
    viewer->window()->show();
    // Shortcuts are matched only in the active window, so the keys below would do nothing without
    // this.
    QApplication::setActiveWindow(viewer->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer->window()));

    auto* autoUpdate = viewer->findChild<QAction*>("actTimeAutoUpdate");
    // The action starts checked, so the first press switches it off and the second switches it on
    // again.
    QTest::keyClick(viewer, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(autoUpdate->isChecked());
    QTest::keyClick(viewer, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(autoUpdate->isChecked());
}

} // namespace
