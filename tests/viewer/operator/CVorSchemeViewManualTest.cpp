/*
 * Drives manual entry of measurement values from the operator's action to the value that comes
 * back from the server. A call to createManualControl either opens the pop-up, as from the menu,
 * or asks a question in the module's message box, as for a double click on a position. The tests
 * answer through the real widgets or the slot, then read the viewer's own measurements, which
 * change when the server's update arrives. Cases where nothing may be entered are checked with a
 * round trip or a count of sent requests.
 */
#include "TOperatorSite.h"

#include "viewer/operator/CPopManualInput_.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Marks a value entered by hand in valueFlags. Publishing the measurement with zero flags clears
// it, which is how the tests return to a field value.
constexpr quint32 manualFlag = 0x200;
const QPointF beside(300, 120);

class ManualInput : public OperatorSite
{
protected:
    // Flag and value are tested together: a zero value alone could also come from the field, and
    // the flag alone does not tell which position was entered.
    bool enteredOpen() const
    {
        return QTest::qWaitFor(
            [&] { return (position().valueFlags & manualFlag) && position().boolByte() == 0; });
    }
};

} // namespace

TEST_F(ManualInput, FromTheMenuThePopupOpensUnaskedAndItsValueReachesThePictureFromTheServer)
{
    ASSERT_TRUE(viewer->createManualControl(202, beside, false, true));
    CPopManualInput_* popup = viewer->manualInput();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_FALSE(asking());
    auto* number = popup->findChild<QLineEdit*>();
    ASSERT_NE(number, nullptr);
    // The number is typed with a decimal comma and must come back from the server as 57.5.
    QTest::keyClicks(number, "57,5");
    QPushButton* enter = nullptr;
    for (auto* button : popup->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Ввести"))
            enter = button;
    ASSERT_NE(enter, nullptr);
    QTest::mouseClick(enter, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return analog().valueFlags & manualFlag; }));
    EXPECT_EQ(double(analog().value.asDouble), 57.5);
    EXPECT_FALSE(popup->isVisible());

    // Even a position opens as a pop-up from the menu, with no state chosen for the dispatcher.
    ASSERT_TRUE(viewer->createManualControl(102, beside, false, true));
    EXPECT_TRUE(popup->isVisible());
    EXPECT_FALSE(asking());
    for (auto* state : popup->findChildren<QRadioButton*>())
        EXPECT_FALSE(state->isChecked());
}

TEST_F(ManualInput, ADoubleClickOnAPositionAsksAndOnlyTheAcceptedQuestionTogglesItOnce)
{
    // False means here that no pop-up was opened, not that the request was refused; the open
    // question is what shows it was taken up.
    EXPECT_FALSE(viewer->createManualControl(102, beside, true, true));
    ASSERT_TRUE(asking());
    EXPECT_EQ(box()->text(), QStringLiteral("Вы действительно хотите отключить 'В-110'"));
    EXPECT_FALSE(viewer->manualInput()->isVisible());
    click(1);
    // An entry sent by mistake would arrive some time later, so the flag is read after a full
    // exchange with the server.
    roundTrip();
    EXPECT_EQ(position().valueFlags & manualFlag, 0u) << "cancelled";

    EXPECT_FALSE(viewer->createManualControl(102, beside, true, true));
    ASSERT_TRUE(asking());
    // The button is kept in a variable because the same answer is handed to the slot a second time
    // below.
    QAbstractButton* ok = nullptr;
    for (QAbstractButton* button : box()->buttons())
        if (box()->ButtonRole(button) == 0)
            ok = button;
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_TRUE(enteredOpen());
    EXPECT_FALSE(viewer->manualInput()->isVisible()) << "toggled unseen";

    // The field closes it again; the same answer clicked once more sends nothing.
    site.server().publish({102, true, 0, 0, 0});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return position().boolByte() == 1 && !(position().valueFlags & manualFlag); }));
    // The first answer has used up the question. The position is closed and unflagged again, so a
    // second toggle would show up as the manual flag.
    viewer->slot_ManualControlSet(ok);
    roundTrip();
    EXPECT_EQ(position().valueFlags & manualFlag, 0u);
}

TEST_F(ManualInput, AMessageThatTakesOverTheBoxConfirmsNothingAndTheNextDoubleClickAsksAgain)
{
    EXPECT_FALSE(viewer->createManualControl(102, beside, true, true));
    ASSERT_TRUE(asking());
    // A receipt arrives meanwhile and takes the one box of the module.
    box()->setMessage(QStringLiteral("Квитанция телеуправления"), QStringLiteral("Команда выполнена"), 4, 2,
                      SLOT(slot_popMessageBoxClicked(QAbstractButton*)));
    box()->show();
    // This click answers the receipt, not the question that was in the box before it.
    click(0);
    // Its click may still reach the question's slot, as a slot left over would.
    viewer->slot_ManualControlSet(box()->buttons().first());
    EXPECT_FALSE(viewer->createManualControl(102, beside, true, true));
    EXPECT_TRUE(asking()) << "asked again, not toggled";
    roundTrip();
    EXPECT_EQ(position().valueFlags & manualFlag, 0u);
}

TEST_F(ManualInput, TheAnswerEntersTheDeviceAskedAboutAndNothingWhenItsPositionChanged)
{
    EXPECT_FALSE(viewer->createManualControl(102, beside, true, true));
    ASSERT_TRUE(asking());
    // The pop-up is loaded for another measurement while the question is open.
    ASSERT_TRUE(viewer->createManualControl(202, beside, false, true));
    click(0);
    ASSERT_TRUE(enteredOpen());
    EXPECT_EQ(analog().valueFlags & manualFlag, 0u);

    site.server().publish({102, true, 0, 0, 0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(position().valueFlags & manualFlag); }));
    EXPECT_FALSE(viewer->createManualControl(102, beside, true, true));
    ASSERT_TRUE(asking());
    EXPECT_EQ(box()->text(), QStringLiteral("Вы действительно хотите отключить 'В-110'"));
    site.server().publish({102, false, 0, 0, 0});
    // The new position has to reach this viewer before the click. The question was about opening a
    // closed breaker; toggling now would close it, so the answer is dropped and the box tells of
    // the change.
    ASSERT_TRUE(QTest::qWaitFor([&] { return position().boolByte() == 0; }));
    click(0);
    roundTrip();
    EXPECT_EQ(position().valueFlags & manualFlag, 0u)
        << "the opposite of what was confirmed is never entered";
    ASSERT_TRUE(box()->isVisible());
    EXPECT_TRUE(box()->text().startsWith(QStringLiteral("Положение изменилось")));
}

TEST_F(ManualInput, APopupLeftOpenIntoArchiveTimeEntersNothing)
{
    ASSERT_TRUE(viewer->createManualControl(202, beside, false, true));
    CPopManualInput_* popup = viewer->manualInput();
    viewer->slot_TimeCurrentUpdate();
    ASSERT_TRUE(settled(viewer));
    ASSERT_NE(viewer->archiveTime(), 0.0);
    QTest::keyClicks(popup->findChild<QLineEdit*>(), "57");
    // Counted after the load and the typing, so that a difference can come from the Return key
    // alone.
    const int before = transport().sentCount();
    QTest::keyClick(popup->findChild<QLineEdit*>(), Qt::Key_Return);
    EXPECT_EQ(transport().sentCount(), before);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->lastError().contains(QStringLiteral("архивном времени")));
}

TEST_F(ManualInput, NothingIsEnteredInArchiveTimeOrWithoutThePermission)
{
    EXPECT_FALSE(viewer->createManualControl(102, beside, true, true));
    ASSERT_TRUE(asking());
    viewer->slot_TimeCurrentUpdate();
    ASSERT_TRUE(settled(viewer));
    ASSERT_NE(viewer->archiveTime(), 0.0);
    // Loading the archive state sends requests of its own, so the count starts once the viewer has
    // settled. It then covers the answer to the old question as well as both new calls.
    const int before = transport().sentCount();
    click(0);
    EXPECT_FALSE(viewer->createManualControl(102, beside, true, true));
    EXPECT_FALSE(viewer->createManualControl(202, beside, false, true));
    EXPECT_EQ(transport().sentCount(), before) << "the past asks and enters nothing";
    EXPECT_FALSE(viewer->manualInput()->isVisible());

    // Back in real time, as a user who lacks the right: no pop-up and no question.
    viewer->slot_TimeAutoUpdate(true);
    ASSERT_TRUE(settled(viewer));
    ASSERT_EQ(viewer->archiveTime(), 0.0);
    auto* other = qobject_cast<CVorSchemeView*>(
        site.workstation(2).openModule(QStringLiteral("schView"), QStringLiteral("FILE=test.xsde_")));
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(settled(other));
    EXPECT_FALSE(other->createManualControl(102, beside, true, true));
    // A viewer that has never had anything to say may have no message box, so a null pointer
    // passes as no question.
    EXPECT_FALSE(other->popMessageBox() && other->popMessageBox()->isVisible());
}
