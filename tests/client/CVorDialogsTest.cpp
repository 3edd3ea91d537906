/*
 * Drives a popup progress bar, a colour dialog and a file dialog through their public calls and
 * watches the Qt signals they emit. The colour tests share a fixture that embeds the dialog in a
 * popup container, because cancelling the dialog must hide the popup and closing the popup must
 * cancel the dialog. The signal spies count over a whole test, so each expected count is a running
 * total.
 */
#include "client/CPopProgressBar.h"
#include "client/CPopTemplate.h"
#include "client/CVorColorDialog.h"
#include "client/CVorFileDialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ProgressBar, ShowsTitleTextAndAClampedValueInTheColourOfTheStage)
{
    // Declared before the progress bar, so the child is destroyed first and its parent never tries
    // to delete a stack object.
    QWidget module;
    CPopProgressBar progress(&module);
    progress.setText("Загрузка схемы", "Конвертация");
    EXPECT_EQ(progress.windowTitle(), "Загрузка схемы");
    EXPECT_EQ(progress.text(), "Конвертация");
    auto* bar = progress.findChild<QProgressBar*>();
    const QColor ordinary = bar->palette().color(QPalette::Highlight);

    progress.setColor(2);
    EXPECT_NE(bar->palette().color(QPalette::Highlight), ordinary);
    progress.setColor(0);
    EXPECT_EQ(bar->palette().color(QPalette::Highlight), ordinary);

    // Values outside 0 to 100 move to the nearer end: -3 is shown as 0 and 250 as 100.
    for (const auto& [given, shown] : {std::pair{40, 40}, {-3, 0}, {250, 100}}) {
        progress.setValue(given);
        EXPECT_EQ(progress.value(), shown) << given;
    }
}

struct ColorDialog : testing::Test {
    ColorDialog()
    {
        module.resize(900, 700);
        module.show();
        // Without its window flags the dialog is an ordinary child widget that the layout can
        // hold, not a window of its own.
        dialog->setWindowFlags(Qt::Widget);
        (new QHBoxLayout(container))->addWidget(dialog);
        dialog->container = container;
        dialog->setInitialColor(Qt::white);
        dialog->show();
        container->moveToCenter();
    }

    QWidget module;
    CVorColorDialog* dialog = new CVorColorDialog(&module);
    CPopTemplate* container = new CPopTemplate(&module, -1);
    // Both spies exist before the constructor body runs, so a count of zero at the start of a test
    // also covers setInitialColor().
    QSignalSpy changed{dialog, &QColorDialog::currentColorChanged};
    QSignalSpy closed{dialog, &CVorColorDialog::signalVorColorDialogClosed};
};

TEST_F(ColorDialog, ReportsEveryChangeAndACancelReturnsToTheInitialColour)
{
    EXPECT_EQ(changed.count(), 0);
    dialog->setCurrentColor(Qt::darkBlue);
    ASSERT_EQ(changed.count(), 1);
    dialog->reject();
    // One change came from choosing dark blue, the second from reject() putting white back.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.last().at(0).value<QColor>(), QColor(Qt::white));
    EXPECT_FALSE(container->isVisible());
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.last().at(0).value<QWidget*>(), dialog);
}

TEST_F(ColorDialog, AcceptKeepsTheColourAndClosingThePopupCancels)
{
    dialog->setCurrentColor(Qt::darkGreen);
    dialog->accept();
    EXPECT_EQ(dialog->currentColor(), QColor(Qt::darkGreen));
    EXPECT_EQ(closed.count(), 1);

    // The second round starts from green, so the colour after the cancel shows that the latest
    // initial colour is restored, not the fixture's white.
    dialog->setInitialColor(Qt::darkGreen);
    dialog->show();
    container->moveToCenter();
    dialog->setCurrentColor(Qt::red);
    container->close();
    EXPECT_EQ(dialog->currentColor(), QColor(Qt::darkGreen));
    EXPECT_EQ(closed.count(), 2);
}

TEST(FileDialog, TellsTheChosenFileAndThatItClosed)
{
    QTemporaryDir folder;
    QFile scheme(folder.filePath("ПС 110.xsde_"));
    ASSERT_TRUE(scheme.open(QIODevice::WriteOnly));
    scheme.close();
    QWidget module;
    CVorFileDialog dialog(&module, "Открыть схему", folder.path(), "Схемы (*.xsde_)");
    QSignalSpy selected(&dialog, &CVorFileDialog::signalVorFileDialogSelected);
    QSignalSpy closed(&dialog, &CVorFileDialog::signalVorFileDialogClosed);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal());

    dialog.show();
    dialog.selectFile(scheme.fileName());
    // QFileDialog makes accept() protected while QDialog has it public; the call is virtual, so
    // the file dialog's own version still runs.
    static_cast<QDialog&>(dialog).accept();
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.first().at(0).toString(), scheme.fileName());
    ASSERT_EQ(closed.count(), 1);

    dialog.show();
    dialog.reject();
    // A rejected dialog reports its closing but no file, so only the second count grows.
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(closed.count(), 2);
}

} // namespace
