/*
 * Tests the menu entry that shows and changes the normal position of a breaker. The fixture builds
 * the submenu as the object menu does and hands out its first entry; triggering it opens a
 * question, and an accepted answer is written to the server. The new value then comes back to the
 * viewers through the server, so the tests wait for it in the measurements and build the menu
 * again to see the mark.
 */
#include "TOperatorSite.h"

#include "binding/TSchBindTech.h"
#include "scheme/CSchModel.h"

#include <QAction>
#include <QMenu>

namespace {

// Read on the state measurement of the breaker's equipment, not on the position itself.
constexpr quint32 offNormal = 0x800000;

class NormalPosition : public OperatorSite
{
protected:
    /// The breaker's normal-position entry, as the object menu builds it.
    QAction* entry()
    {
        // Replaces the menu of the previous call, so an action returned earlier must not be used
        // after this point.
        menu = std::make_unique<QMenu>();
        CSchZironBaseItem* breaker = viewer->model()->getZironItemFromId(11, 1);
        if (!viewer->createNormalPositionMenu(breaker, menu.get(), viewer,
                                              SLOT(slot_NormalPositionControl(bool))))
            return nullptr;
        // An empty menu, an entry without a submenu and an empty submenu all end in null, so a
        // test sees one kind of failure.
        QMenu* sub = menu->actions().value(0) ? menu->actions()[0]->menu() : nullptr;
        return sub && !sub->actions().isEmpty() ? sub->actions()[0] : nullptr;
    }

    // Held by the fixture so that the returned action outlives the call that built it.
    std::unique_ptr<QMenu> menu;
};

} // namespace

TEST_F(NormalPosition, TheMenuShowsEachSignalCheckedByItsNormalPositionInLiveAndArchiveTime)
{
    QAction* normal = entry();
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Нормальное положение КА"));
    EXPECT_EQ(normal->text(), QStringLiteral("102, %1").arg(position().name));
    EXPECT_TRUE(normal->isCheckable());
    EXPECT_TRUE(normal->isChecked());
    EXPECT_TRUE(normal->isEnabled());
    // The entry carries the record key of the measurement and not the number shown in its text.
    EXPECT_EQ(normal->data().toString(), position().keyLink);

    // An analog has no normal position; equipment whose position may not be set shows it disabled.
    QMenu other;
    EXPECT_FALSE(viewer->createNormalPositionMenu(viewer->model()->getZironItemFromId(12, 1), &other, viewer,
                                                  SLOT(slot_NormalPositionControl(bool))));
    EXPECT_TRUE(other.actions().isEmpty());
    // Changed directly in the viewer's model; building the menu again is what makes the entry
    // follow it.
    position().tech->normalPosEditable = false;
    EXPECT_FALSE(entry()->isEnabled());
    position().tech->normalPosEditable = true;

    viewer->slot_TimeCurrentUpdate();
    ASSERT_TRUE(settled(viewer));
    ASSERT_NE(viewer->archiveTime(), 0.0);
    // Archive time keeps this entry.
    EXPECT_NE(entry(), nullptr);
}

TEST_F(NormalPosition, AConfirmedChangeIsWrittenAndReachesEveryWorkstationWithItsOffNormalState)
{
    auto* other = qobject_cast<CVorSchemeView*>(
        site.workstation(2).openModule(QStringLiteral("schView"), QStringLiteral("FILE=test.xsde_")));
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(settled(other));
    TSchBindMeas* state = position().tech->stateMeas;
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->valueFlags & offNormal, 0u);

    // Cancelled, nothing is written; the entry toggled its mark, but the next menu shows what is stored.
    entry()->trigger();
    ASSERT_TRUE(asking());
    EXPECT_EQ(
        box()->text(),
        QStringLiteral("Вы действительно хотите изменить значение нормального положения 'В-110' на ОТКЛ"));
    click(1);
    roundTrip();
    // The stored value is 1, closed, so the question offered the opposite, ОТКЛ. Cancelling must
    // leave the 1 in place.
    EXPECT_EQ(position().normalValue, 1);
    EXPECT_TRUE(entry()->isChecked());

    entry()->trigger();
    ASSERT_TRUE(asking());
    click(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return position().normalValue == 0; }));
    // The second viewer sent nothing itself; it can learn the new value only from the server.
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->binding().FindMeas(102)->normalValue == 0; }));
    // The breaker is closed and now normally open: the server marks its state off normal.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->valueFlags & offNormal; }));
    EXPECT_FALSE(entry()->isChecked());
    EXPECT_FALSE(box()->isVisible());
}

TEST_F(NormalPosition, AFailedWriteIsToldAndAQuestionTakenOverWritesNothing)
{
    entry()->trigger();
    ASSERT_TRUE(asking());
    // The lite model is read again, then the update is sent: the update never leaves.
    transport().inject(2, CFaultyTransport::Fault::NotSent);
    click(0);
    // The same box that asked now reports the failure, and it does so before the click returns.
    ASSERT_TRUE(box()->isVisible());
    EXPECT_EQ(box()->text(), QStringLiteral("Сервер не ответил. Нормальное положение не изменено."));
    roundTrip();
    EXPECT_EQ(position().normalValue, 1);

    entry()->trigger();
    ASSERT_TRUE(asking());
    box()->setMessage(QStringLiteral("Квитанция телеуправления"), QStringLiteral("Команда выполнена"), 4, 2,
                      SLOT(slot_popMessageBoxClicked(QAbstractButton*)));
    // The slot is called with a button of the receipt, as a connection left over from the question
    // would do. The question ended when the box was taken over, so nothing may be written.
    viewer->slot_NormalPositionControlSet(box()->buttons().first());
    roundTrip();
    EXPECT_EQ(position().normalValue, 1);
}
