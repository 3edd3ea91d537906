/*
 * The popup under test is a child widget of a module that draws its own title bar, and the opener
 * fills it through an ordinary layout. The fixture builds a 1000 by 800 module with a 400 by 300
 * popup, so expected positions can be worked out by hand. The tests then move, close and drag it,
 * finding the title bar and close button by place or type rather than by name.
 */
#include "client/CPopTemplate.h"
#include "client/CVorCliMod.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

struct Popup : testing::Test {
    Popup()
    {
        module.resize(1000, 800);
        module.show();
        auto* column = new QVBoxLayout(popup);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(content);
        popup->setWindowTitle(QStringLiteral("Навигатор по схеме"));
        popup->resize(400, 300);
    }

    // Takes whichever child covers the middle of the top edge, three pixels down, so it depends on
    // the title bar reaching that point.
    QWidget* titleBar() const { return popup->childAt(popup->width() / 2, 3); }

    /// Drags the title bar by `offset` with the left button held, as a hand would.
    void drag(QPoint offset)
    {
        QWidget* bar = titleBar();
        ASSERT_NE(bar, nullptr);
        const QPoint grab(50, 5);
        // The global point is worked out at each send. By the release the bar has moved with the
        // popup, so that point lies a second offset further on, and the expected positions hold
        // only if the release itself moves nothing.
        const auto send = [bar](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
            QMouseEvent event(type, at, bar->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(bar, &event);
        };
        send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
        send(QEvent::MouseMove, grab + offset, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, grab + offset, Qt::NoButton);
    }

    // Declared first so that it exists when the popup takes it as parent. It also deletes the
    // popup, and with it the content the layout adopted.
    QWidget module;
    CPopTemplate* popup = new CPopTemplate(&module, 8);
    QLabel* content = new QLabel(QStringLiteral("содержимое"));
};

TEST_F(Popup, StaysAChildOfTheModuleAndShowsItsCaption)
{
    EXPECT_FALSE(popup->isWindow());
    EXPECT_EQ(popup->kind, 8);
    EXPECT_FALSE(popup->isVisible());
    const auto captions = popup->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(captions.begin(), captions.end(),
                            [](const QLabel* label) { return label->text() == "Навигатор по схеме"; }));
    popup->moveToTop();
    // The opener's content lies below the title bar, never under it.
    EXPECT_GT(content->geometry().top(), 10);
    // The opener set its margins to zero, so the two missing pixels are the popup's own.
    EXPECT_EQ(content->geometry().width(), popup->width() - 2);
}

TEST(PopupOwner, IsTheModuleThatHoldsIt)
{
    CVorCliMod module(nullptr);
    auto* page = new QWidget(&module);
    // The page is no module itself; the owner is found further up its parents, and is null when
    // there is none.
    EXPECT_EQ(CPopTemplate(page, -1).owner, &module);
    QWidget plain;
    EXPECT_EQ(CPopTemplate(&plain, -1).owner, nullptr);
}

TEST_F(Popup, MovesShowAndRaiseIt)
{
    QWidget sibling(&module);
    sibling.show();
    popup->moveToCenter();
    EXPECT_TRUE(popup->isVisible());
    // Centred: (1000 - 400) / 2 = 300 and (800 - 300) / 2 = 250.
    EXPECT_EQ(popup->pos(), QPoint(300, 250));
    // Qt keeps the topmost child last in the list, and the sibling, created later, stood there
    // before.
    EXPECT_EQ(module.children().last(), popup);

    popup->hide();
    popup->moveToPos(10, 40);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->pos(), QPoint(10, 40));

    popup->resize(1200, 900);
    popup->moveToCenter();
    // A popup larger than the module would be centred at (-100, -50); both coordinates stop at 0
    // so that the title bar stays within reach.
    EXPECT_EQ(popup->pos(), QPoint(0, 0));
}

TEST_F(Popup, ClosingOnlyHidesAndLeavesTheSignalToSubclasses)
{
    QSignalSpy closed(popup, &CPopTemplate::signalVorCliWidgetClosed);
    QPointer<CPopTemplate> alive(popup);
    popup->moveToCenter();
    auto* close = popup->findChild<QToolButton*>();
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(alive.isNull());
    EXPECT_EQ(closed.count(), 0);
}

TEST_F(Popup, DraggedByItsTitleBarAndKeptWithinTheModule)
{
    popup->moveToPos(100, 100);
    drag({120, 70});
    EXPECT_EQ(popup->pos(), QPoint(220, 170));
    drag({-2000, -2000});
    EXPECT_EQ(popup->y(), 0);
    // Sideways the popup may leave the module in part, but its right edge must stay inside.
    EXPECT_GT(popup->x() + popup->width(), 0);
}

} // namespace
