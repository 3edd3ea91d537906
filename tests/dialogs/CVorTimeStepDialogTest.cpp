/*
 * Checks the time-step panel as a widget: either button closes and deletes it with one closing
 * signal, and its spin boxes hold values within their bounds. No scheme is needed, so the panel
 * gets only a parent widget.
 */
#include "dialogs/CVorTimeStepDialog.h"

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(TimeStep, OkAndCancelOnlyCloseThePanelOnce)
{
    QWidget viewer;
    viewer.resize(800, 600);
    viewer.show();
    // A panel is gone after its button is pressed, so each button gets a new one.
    for (const bool ok : {true, false}) {
        QPointer<CVorTimeStepDialog> panel = new CVorTimeStepDialog(&viewer, nullptr);
        // Any recognisable number will do; it must come back as the second argument of the closing
        // signal.
        panel->kind = 7;
        QSignalSpy closed(panel.data(), &CPopTemplate::signalVorCliWidgetClosed);
        panel->moveToCenter();
        panel->days()->setValue(2);
        panel->hours()->setValue(3);
        QTest::mouseClick(ok ? panel->ok() : panel->cancel(), Qt::LeftButton);
        ASSERT_EQ(closed.size(), 1) << ok;
        EXPECT_EQ(closed.first().at(1).toInt(), 7);
        QTRY_VERIFY(panel.isNull());
    }
}

TEST(TimeStep, SpinBoxesStopAtTheirBoundsAndThePanelKeepsItsSize)
{
    QWidget viewer;
    // Declared after its parent, so it is destroyed first and the parent does not delete an object
    // on the stack.
    CVorTimeStepDialog panel(&viewer, nullptr);
    const struct {
        QSpinBox* box;
        int maximum;
    } cases[] = {{panel.days(), 1000}, {panel.hours(), 23}, {panel.minutes(), 59}, {panel.seconds(), 59}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.box->value(), 0);
        // Out-of-range values are clamped, not refused: 28 hours becomes 23, and -1 becomes 0.
        c.box->setValue(c.maximum + 5);
        EXPECT_EQ(c.box->value(), c.maximum);
        c.box->setValue(-1);
        EXPECT_EQ(c.box->value(), 0);
    }
    EXPECT_EQ(panel.contentsRect().size(), QSize(220, 280));
    EXPECT_EQ(panel.windowTitle(), QObject::tr("Options"));
}

} // namespace
