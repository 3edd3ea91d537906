/*
 * Checks that a CVorAction runs its owner's function both from its key, through a QShortcut, and
 * when triggered as a QAction. The owner notes the sender's class on each run, which tells the two
 * ways apart. update() hands the action to an optional function that can switch it on or off.
 */
#include "viewer/controls/CVorAction.h"

#include <QMainWindow>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

/// A module window in miniature: a command, and an update function that follows a flag.
class Owner : public QMainWindow
{
public:
    void run() { senders.append(QString::fromLatin1(sender()->metaObject()->className())); }
    void follow(QAction* action)
    {
        updated = action;
        action->setEnabled(allowed);
        // The shortcut is a separate object, so it is switched along with the action. The cast is
        // static because the action's metaobject says only QAction.
        static_cast<CVorAction<Owner>*>(action)->windowShortcut()->setEnabled(allowed);
    }

    QStringList senders;
    QAction* updated = nullptr;
    bool allowed = true;
};

struct Action : testing::Test {
    Action()
    {
        owner.resize(300, 200);
        owner.show();
        QApplication::setActiveWindow(&owner);
    }

    void press() { QTest::keyClick(&owner, Qt::Key_D, Qt::ControlModifier); }

    // Declared before trace, whose initialiser takes its address.
    Owner owner;
    CVorAction<Owner>* trace =
        new CVorAction<Owner>(QIcon(), QStringLiteral("Сбросс трассировки"), &owner, &Owner::run,
                              QKeySequence(QStringLiteral("Ctrl+D")), &Owner::follow);
};

TEST_F(Action, ItsKeyWorksInTheWindowWhileTheActionSitsNowhere)
{
    // A window shortcut works only in the active window, so the key press has to wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    EXPECT_EQ(trace->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    EXPECT_EQ(trace->windowShortcut()->key(), trace->shortcut());
    EXPECT_EQ(trace->windowShortcut()->context(), Qt::WindowShortcut);
    EXPECT_STREQ(trace->metaObject()->className(), "QAction") << "commands tell senders apart by class";

    press();
    trace->trigger();
    EXPECT_EQ(owner.senders, (QStringList{"QShortcut", "QAction"}));
}

TEST_F(Action, EveryPressRunsOnceWhenAToolBarShowsTheActionToo)
{
    // The toolbar brings the action into the window with the same key as the shortcut. If both
    // answered, Qt would find the key ambiguous; one QShortcut entry for each press shows that
    // only the shortcut does.
    owner.addToolBar(QStringLiteral("Scheme"))->addAction(trace);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    press();
    press();
    EXPECT_EQ(owner.senders, (QStringList{"QShortcut", "QShortcut"}));
}

TEST_F(Action, TheUpdateFunctionDecidesWhetherTheKeyWorks)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    owner.allowed = false;
    trace->update();
    EXPECT_EQ(owner.updated, trace);
    EXPECT_FALSE(trace->isEnabled());
    press();
    EXPECT_TRUE(owner.senders.isEmpty());

    owner.allowed = true;
    trace->update();
    press();
    EXPECT_EQ(owner.senders, QStringList{"QShortcut"});
}

TEST_F(Action, WithoutAnUpdateFunctionNothingIsCalledAndTheShortcutGoesWithTheAction)
{
    auto* passport = new CVorAction<Owner>(QIcon(), QStringLiteral("Паспорт свойств..."), &owner, &Owner::run,
                                           QKeySequence(QStringLiteral("Ctrl+P")), nullptr);
    passport->update();
    EXPECT_EQ(owner.updated, nullptr);
    EXPECT_TRUE(passport->isEnabled());

    // Taken before the delete; QPointer turns null when the shortcut is destroyed with the action.
    const QPointer<QShortcut> shortcut = passport->windowShortcut();
    delete passport;
    EXPECT_TRUE(shortcut.isNull());
}

} // namespace
