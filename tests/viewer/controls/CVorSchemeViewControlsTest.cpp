/*
 * Drives the viewer's controls by mouse, keyboard and dialogs and checks the effect on the view:
 * scale, PNG export, file dialogs, pop-up windows and the freezing of the scheme. The fixture
 * loads the scheme and keeps the viewer and its view, while bars and actions are looked up on each
 * use. A modal dialog holds up the click that opens it, so its answer is queued with a zero timer
 * before that click. Pop-ups are compared by pointer as well as by count, to prove that one window
 * is reused.
 */
#include "../TViewerSite.h"

#include "client/CPopTemplate.h"
#include "client/CVorCliSes.h"
#include "client/CVorColorDialog.h"
#include "dialogs/CVorDetailLevelDialog.h"
#include "scheme/CSchModel.h"
#include "scheme/view/CSchNavigator.h"
#include "scheme/view/CSchStyleOfSchemeEditor.h"
#include "scheme/view/CSchView.h"
#include "viewer/controls/TSchPngExport.h"
#include "viewer/controls/TSchScaleList.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

/// A viewer that shows the small scheme in an active window.
class Controls : public ViewerSite
{
protected:
    // A fatal failure here keeps the test body from running, so tests may use both pointers
    // without checking them. The fixed window size gives the scales that depend on it a known
    // ground.
    void SetUp() override
    {
        viewer = open();
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(settled(viewer)) << viewer->lastError().toStdString();
        viewer->window()->resize(1000, 800);
        viewer->window()->show();
        QApplication::setActiveWindow(viewer->window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(viewer->window()));
        // Taken only after the scheme has loaded, since the view goes away with its scheme.
        view = viewer->view();
    }

    // Returns null for an unknown title; the scale helpers below rely on the Scale bar being
    // there.
    QToolBar* toolBar(const QString& title) const
    {
        for (QToolBar* bar : viewer->findChildren<QToolBar*>())
            if (bar->windowTitle() == title)
                return bar;
        return nullptr;
    }
    QAction* action(const char* name) const { return viewer->findChild<QAction*>(QLatin1String(name)); }
    /// Presses the tool bar's button of an action, as the dispatcher does.
    void click(const char* name)
    {
        QAction* act = action(name);
        ASSERT_NE(act, nullptr) << name;
        // widgetForAction() gives null for a bar without the action, so the first bar that holds
        // it gets the click.
        for (QToolBar* bar : viewer->findChildren<QToolBar*>())
            if (QWidget* button = bar->widgetForAction(act)) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        FAIL() << name << " is on no tool bar";
    }
    QComboBox* scaleList() const { return toolBar("Scale")->findChild<QComboBox*>(); }
    QLineEdit* scaleEditor() const { return scaleList()->lineEdit(); }
    // Clears the field first, so the text replaces the shown scale instead of being added to it.
    // An empty text sends Return on an empty field.
    void enterScale(const QString& text)
    {
        scaleEditor()->clear();
        QTest::keyClicks(scaleEditor(), text);
        QTest::keyClick(scaleEditor(), Qt::Key_Return);
    }
    /// Chooses an entry of the scale list from its open list.
    void choose(int index)
    {
        QComboBox* list = scaleList();
        list->showPopup();
        QAbstractItemView* entries = list->view();
        ASSERT_TRUE(QTest::qWaitFor([&] { return entries->isVisible(); }, 5000));
        entries->setCurrentIndex(entries->model()->index(index, 0));
        // Return commits the entry as a user would, and QComboBox reports it as activated even if
        // it was already the current one. Setting the index of the combo box in code would not do
        // that.
        QTest::keyClick(entries, Qt::Key_Return);
        // Waits for the list to close, so that the caller sees the finished choice.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !entries->isVisible(); }, 5000));
    }
    /// What the view reports after a scale change, which reaches the viewer queued.
    void reportScale()
    {
        // Within one thread this calls the slot directly, so the editor is up to date on return
        // and the caller needs no wait. The slot is found by name and argument type, so a change
        // of either breaks the call only at run time.
        QMetaObject::invokeMethod(viewer, "slot_viewScaleChanged", Q_ARG(float, view->getScale()));
    }
    // Hidden pop-ups are found too, so the size of the list shows whether a second window was
    // made.
    QList<CPopTemplate*> popups(const QString& name) const
    {
        return viewer->findChildren<CPopTemplate*>(name, Qt::FindDirectChildrenOnly);
    }
    /// Closes a pop-up with the button of its title bar.
    static void closeByTitle(CPopTemplate* popup)
    {
        // Takes the first tool button found in the pop-up, which has to be the one that closes it.
        auto* close = popup->findChild<QToolButton*>();
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
        ASSERT_FALSE(popup->isVisible());
    }

    CVorSchemeView* viewer = nullptr;
    // Belongs to the loaded scheme: a test that loads again must fetch it anew from the viewer.
    CSchView* view = nullptr;
};

TEST_F(Controls, TheZoomButtonsScaleTheView)
{
    view->setScale(1.0f);
    click("actZoomIn");
    EXPECT_GT(view->getScale(), 1.0f);
    click("actZoomOut");
    // The first zoom out answers the zoom in above; the second takes the scale below 1.
    click("actZoomOut");
    EXPECT_LT(view->getScale(), 1.0f);
    click("actZoom100");
    EXPECT_FLOAT_EQ(view->getScale(), 1.0f);
}

TEST_F(Controls, TheEditorShowsTheScaleTheViewReportsAndTheListLetsGoOfItsEntry)
{
    // Entry 7 is the scale 1.0. Starting from a chosen entry gives the index -1 below its meaning.
    choose(7);
    EXPECT_FLOAT_EQ(view->getScale(), 1.0f);
    for (const auto& [scale, text] : {std::pair{0.12f, "12.0 %"}, {0.5f, "50 %"}, {1.5f, "150 %"}}) {
        view->setScale(scale);
        reportScale();
        EXPECT_EQ(scaleEditor()->text(), text);
        EXPECT_EQ(scaleList()->currentIndex(), -1);
        EXPECT_FLOAT_EQ(view->getScale(), scale) << "letting go of the entry applies nothing";
    }
}

TEST_F(Controls, AZoomOfTheViewItselfReachesTheScaleEditorAndList)
{
    choose(7);
    view->setScale(1.0f);
    // No reportScale() here: the change has to travel from the view to the editor by itself, which
    // takes a turn of the event loop and hence the wait.
    view->zoomIn();
    // The expected text comes from the list's own formatter, so the test does not depend on the
    // size of a zoom step.
    const QString shown = TSchScaleList::textOfFactor(view->getScale());
    EXPECT_TRUE(QTest::qWaitFor([&] { return scaleEditor()->text() == shown; }, 5000))
        << scaleEditor()->text().toStdString();
    EXPECT_EQ(scaleList()->currentIndex(), -1);
}

TEST_F(Controls, OnlyEnterAppliesAScaleTypedAsANumberOfPercent)
{
    enterScale("150");
    EXPECT_FLOAT_EQ(view->getScale(), 1.5f);
    EXPECT_EQ(scaleEditor()->text(), "150 %");

    // Zero, negative and empty input must leave the 1.5 set above untouched.
    for (const char* ignored : {"150 %", "0", "-5", ""}) {
        enterScale(QString::fromUtf8(ignored));
        EXPECT_FLOAT_EQ(view->getScale(), 1.5f) << ignored;
    }

    // The list's entries begin alike: what is typed is never completed to one of them.
    enterScale("20");
    EXPECT_FLOAT_EQ(view->getScale(), 0.2f);
    scaleEditor()->clear();
    QTest::keyClicks(scaleEditor(), "75");
    EXPECT_FLOAT_EQ(view->getScale(), 0.2f) << "typing alone changes nothing";
    // By default an editable QComboBox adds typed text to its entries on Return, so the count has
    // to stay at 10.
    EXPECT_EQ(scaleList()->count(), 10) << "typed scales never become entries";
}

TEST_F(Controls, AnEntryOfTheScaleListAppliesAgainWhenChosenAgain)
{
    choose(6);
    EXPECT_FLOAT_EQ(view->getScale(), 0.5f);
    reportScale();
    choose(1);
    // The scale of entry 1 is remembered rather than written as a number, and it must differ from
    // the 0.5 of entry 6 to show that the choice had an effect.
    const float width = view->getScale();
    EXPECT_NE(width, 0.5f);
    reportScale();
    // Moves the scale away from entry 1, so that choosing the entry again has something to
    // restore.
    click("actZoomIn");
    reportScale();
    ASSERT_NE(view->getScale(), width);
    choose(1);
    EXPECT_FLOAT_EQ(view->getScale(), width);
}

TEST_F(Controls, AContextMenusScaleEntryFitsWhatItsDataNames)
{
    choose(1);
    const float width = view->getScale();
    view->setScale(3.0f);
    QAction entry(viewer);
    QObject::connect(&entry, SIGNAL(triggered()), viewer, SLOT(slot_ScaleToData()));
    // As data, 7 leaves the scale at 3.0, although entry 7 of the list would set 1.0. The data 1
    // gives the same scale as entry 1 of the list.
    entry.setData(7);
    entry.trigger();
    EXPECT_FLOAT_EQ(view->getScale(), 3.0f);
    entry.setData(1);
    entry.trigger();
    EXPECT_FLOAT_EQ(view->getScale(), width);
}

TEST_F(Controls, APngIsWrittenAtOneToOneAndTheViewKeepsItsZoom)
{
    QTemporaryDir folder;
    const QString target = folder.filePath("picture");
    // Any zoom other than 1 will do: it lets the size check below tell a picture at 1:1 from one
    // at the view's zoom.
    view->setScale(2.0f);
    // The proposed name contains the session time, so the time is read before and after the
    // export; if the clock ticks in between, one of the two names still matches.
    const QDateTime before = viewer->ses()->NuxTimeToSesTime();

    QString proposed;
    // Runs inside the event loop of the modal dialog, so it must be queued before the click that
    // opens it.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        proposed = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        EXPECT_EQ(dialog->windowTitle(), "Сохранить схему в формате PNG");
        dialog->selectFile(target);
        // QFileDialog makes accept() protected, while it is public in QDialog. The call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    click("actSaveAsPng");

    const QDateTime after = viewer->ses()->NuxTimeToSesTime();
    EXPECT_TRUE(proposed == pngExportName("test.xsde_", before)
                || proposed == pngExportName("test.xsde_", after))
        << proposed.toStdString();
    QImage picture(target, "PNG");
    ASSERT_FALSE(picture.isNull()) << "written under the chosen name, no extension added";
    QTemporaryDir other;
    view->setScale(1.0f);
    // The reference picture is saved by the model with the view at 1.0, and the exported picture
    // must have the same size.
    ASSERT_TRUE(viewer->model()->saveAsImage(other.filePath("one.png"), "PNG"));
    EXPECT_EQ(picture.size(), QImage(other.filePath("one.png")).size());
    // Back to 2.0, so that the last check of this test can show that the zoom outlives a failed
    // export.
    view->setScale(2.0f);
    // Both paths are made canonical, because the temporary folder may be reached through a
    // symbolic link.
    EXPECT_EQ(QFileInfo(viewer->popMessageBox()->text()).canonicalFilePath(),
              QFileInfo(target).canonicalFilePath());

    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The folder does not exist, so the file cannot be written and the message must name the
        // full path.
        dialog->selectFile(folder.filePath("no/such/folder/picture.png"));
        static_cast<QDialog*>(dialog)->accept();
    });
    click("actSaveAsPng");
    const QString failure = viewer->popMessageBox()->text();
    EXPECT_TRUE(failure.startsWith("Error to save file \"/")
                && failure.endsWith("/no/such/folder/picture.png\" !"))
        << failure.toStdString();
    EXPECT_FLOAT_EQ(view->getScale(), 2.0f) << "the zoom is restored after a failure as well";
}

TEST_F(Controls, TheDialogThatOpensASchemeFileSpeaksRussian)
{
    QString title;
    QStringList filters;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        // Rejecting ends the dialog without opening anything; the captured values are compared
        // once the click has returned.
        dialog->reject();
    });
    click("actOpenScheme");
    EXPECT_EQ(title, "Открыть файл схемы");
    EXPECT_EQ(filters, QStringList("Файлы схем (*.xsde_)"));
}

TEST_F(Controls, TheNavigatorIsOneWindowShownOnEveryUse)
{
    click("actNavigator");
    ASSERT_EQ(popups("Navigator").size(), 1);
    // Becomes null if the pop-up is deleted, so the comparison after closing shows that the same
    // window was kept.
    QPointer<CPopTemplate> popup = popups("Navigator").first();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->windowTitle(), "Навигатор по схеме \"test.xsde_\"");
    EXPECT_EQ(view->navigator->parentWidget(), popup.data());
    EXPECT_TRUE(view->navigator->isVisible());

    closeByTitle(popup);
    click("actNavigator");
    // A click while the window is open must neither hide it nor make another.
    click("actNavigator");
    EXPECT_EQ(popups("Navigator"), QList<CPopTemplate*>{popup.data()});
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(view->navigator->isVisible());
}

TEST_F(Controls, TheNavigatorWindowLetsGoOfTheViewOfASchemeLoadedAgain)
{
    click("actNavigator");
    // The window belongs to the viewer and is expected to outlive the load, unlike the navigator
    // inside it.
    CPopTemplate* popup = popups("Navigator").value(0);
    ASSERT_NE(popup, nullptr);
    QPointer<CSchNavigator> old = view->navigator.data();

    ASSERT_EQ(viewer->SetParamCommand("FILE=test.xsde_"), 1);
    ASSERT_TRUE(settled(viewer));
    ASSERT_TRUE(old.isNull()) << "the navigator went with its view";
    EXPECT_FALSE(popup->isVisible()) << "an empty window is not left open";

    // The old pointer must not be used after the load; the navigator is then created for the new
    // view in the same window.
    view = viewer->view();
    click("actNavigator");
    EXPECT_EQ(popups("Navigator"), QList<CPopTemplate*>{popup});
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(view->navigator->parentWidget(), popup);
}

TEST_F(Controls, TheBackgroundWindowRecoloursAtOnceAndClosingCancels)
{
    const QColor original = view->getBackGroundColor();
    click("actBackground");
    click("actBackground");
    ASSERT_EQ(popups("Background").size(), 1) << "a second use leaves no empty window behind";
    CPopTemplate* popup = popups("Background").first();
    auto* colours = viewer->findChild<CVorColorDialog*>();
    ASSERT_TRUE(popup->isVisible() && colours->isVisible());
    EXPECT_EQ(colours->initialColor(), original);

    // Picking a colour applies it to the view and the model at once, before anything is confirmed.
    colours->setCurrentColor(Qt::darkGreen);
    EXPECT_EQ(view->getBackGroundColor(), QColor(Qt::darkGreen));
    EXPECT_EQ(viewer->model()->getBackGroundColor(0), QColor(Qt::darkGreen));

    // Closing by the title bar counts as cancelling, so the colour from before the window was
    // opened comes back.
    closeByTitle(popup);
    EXPECT_EQ(view->getBackGroundColor(), original);
    click("actBackground");
    EXPECT_EQ(popups("Background"), QList<CPopTemplate*>{popup});
    EXPECT_TRUE(popup->isVisible() && colours->isVisible());
}

TEST_F(Controls, TheStyleViewerAndTheDetailLevelsAreShownAgainOnceClosed)
{
    click("actStyleOfScheme");
    ASSERT_EQ(popups("StyleOfScheme").size(), 1);
    CPopTemplate* style = popups("StyleOfScheme").first();
    EXPECT_EQ(style->windowTitle(), "Просмотр системных стилей схемы (файл default.ZStyle)");
    auto* editor = style->findChild<CSchStyleOfSchemeEditor*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->symbolLibraryPath, viewer->model()->symbolLibraryPath);
    closeByTitle(style);
    click("actStyleOfScheme");
    EXPECT_EQ(popups("StyleOfScheme"), QList<CPopTemplate*>{style});
    EXPECT_TRUE(style->isVisible());

    click("actDetailLevels");
    auto* levels = viewer->findChild<CVorDetailLevelDialog*>("DetailLevels");
    ASSERT_NE(levels, nullptr);
    EXPECT_TRUE(levels->isVisible());
    closeByTitle(levels);
    click("actDetailLevels");
    // The search includes hidden windows, so a new dialog made on the second use would be counted.
    EXPECT_EQ(viewer->findChildren<CVorDetailLevelDialog*>().size(), 1);
    EXPECT_TRUE(levels->isVisible());
}

TEST_F(Controls, OpenPopUpsFreezeTheSchemeUntilTheyClose)
{
    const QList<QToolBar*> bars = {toolBar("File"), toolBar("Time"), toolBar("Scale"), toolBar("Scheme")};
    for (QToolBar* bar : bars)
        ASSERT_NE(bar, nullptr);
    // Expects the given state of the scheme: the first flag stands for clicks on elements being
    // held back, the second for the bars and the view being disabled. Pending events are handled
    // first, so that queued changes have arrived.
    const auto frozen = [&](bool interaction, bool barsAndView) {
        QCoreApplication::processEvents();
        EXPECT_EQ(view->interactionFlag, !interaction);
        EXPECT_EQ(view->isEnabled(), !barsAndView);
        EXPECT_EQ(view->isInteractive(), !barsAndView);
        for (QToolBar* bar : bars)
            EXPECT_EQ(bar->isEnabled(), !barsAndView) << bar->windowTitle().toStdString();
    };

    // The detail-level window holds back only the clicks on the elements, on every showing.
    for (int showing = 0; showing < 2; ++showing) {
        click("actDetailLevels");
        auto* levels = viewer->findChild<CVorDetailLevelDialog*>("DetailLevels");
        ASSERT_NE(levels, nullptr);
        frozen(true, false);
        closeByTitle(levels);
        frozen(false, false);
    }

    // The dialog that opens a foreign scheme freezes the tool bars and the view as well.
    QMetaObject::invokeMethod(viewer, "slot_Close");
    QFileDialog* foreign = nullptr;
    // Other file dialogs may still exist hidden, so only a visible one counts.
    for (auto* dialog : viewer->findChildren<QFileDialog*>())
        if (dialog->isVisible())
            foreign = dialog;
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(foreign->windowTitle(), "Открыть файл схемы");
    EXPECT_EQ(foreign->nameFilters(), QStringList("Файлы схем (*.xml)"));
    frozen(true, true);
    // Rejecting must release the elements, the view and the bars together.
    foreign->reject();
    frozen(false, false);
}

TEST_F(Controls, PopUpsStandBesideTheirObjectOrInTheMiddle)
{
    const QSize window = viewer->size();
    // Without an object the dialog is centred in the viewer: half of what remains of the width and
    // height on each side.
    EXPECT_EQ(viewer->calcDialogPos(QSizeF(400, 300)),
              QPointF((window.width() - 400) / 2, (window.height() - 300) / 2));
    // The corner (500, 300.5) rounds to (500, 301), whose middle 326 centres the dialog at 276.
    EXPECT_EQ(viewer->calcDialogPos(QPointF(500, 300.5), QSizeF(30, 50), QSizeF(400, 100), 1),
              QPointF(80, 276));
    const QPointF scene(300, 120);
    const QPoint widget = view->mapFromScene(scene);
    // With 0 as the last argument the position is in scene coordinates and is mapped through the
    // view; with 1 it is already in widget coordinates. Both calls must therefore agree.
    EXPECT_EQ(viewer->calcDialogPos(scene, QSizeF(30, 50), QSizeF(10, 10), 0),
              viewer->calcDialogPos(QPointF(widget), QSizeF(30, 50), QSizeF(10, 10), 1));
}

} // namespace
