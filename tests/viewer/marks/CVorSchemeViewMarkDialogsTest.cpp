/*
 * Drives the mark windows of the scheme viewer with real clicks on a shown window: the set-mark
 * dialog, the passport of a repair request and the passport lines in the hint. The fixture writes
 * a catalogue and four marks, then opens the viewer. A test right-clicks an item, which tells the
 * viewer what item and request the next command concerns, and triggers an entry of that menu. A
 * mark set in the dialog goes to the server and is drawn when it comes back as an event, so such
 * results are waited for.
 */
#include "../TViewerSite.h"

#include "client/CVorCliSes.h"
#include "data/ServerText.h"
#include "dialogs/CVorSetMarkDialog.h"
#include "dialogs/CVorSetMarkTable.h"
#include "passport/NuxPassportDialog.h"
#include "passport/NuxPassportModel.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "scheme/marks/Mark_struct.h"
#include "scheme/view/CSchHint.h"
#include "scheme/view/CSchHintTree.h"
#include "scheme/view/CSchHintTreeItem.h"
#include "scheme/view/CSchView.h"
#include "support/TestRecords.h"
#include "viewer/marks/TSchMarks.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTreeView>

namespace {

using F = NURFieldType;
const NURField key{"KeyLink", F::Char, 32};

// The literals here are UTF-8, while the server's text fields hold its own encoding, so texts that
// are not plain ASCII pass through this.
QByteArray server(const char* text)
{
    return toServerText(QString::fromUtf8(text));
}

// The device name is escaped in the XML, so the passport window must show plain angle brackets
// while the hint, which renders rich text, must escape them again.
const char openRequest[] = "<Request><SelfNum>118</SelfNum><WorkState>wsOpened</WorkState>"
                           "<RepTypeId>43</RepTypeId><DevName>ВГТ-110 &lt;яч. 7&gt;</DevName></Request>";

/// The small scheme with a catalogue of posters and a text for its breaker, one poster for its line, and
/// marks on the breaker that carry repair requests: open, closed and broken.
class MarkDialogs : public ViewerSite
{
protected:
    void SetUp() override
    {
        // The catalogue and the marks are written before open(), so that the viewer's first load
        // finds them all.
        write("MarkGroup",
              recordsOf({key, {"caption", F::Memo}}, {{"g1", server("Плакаты")}, {"g2", server("Надписи")}}));
        write("MarkType",
              recordsOf({key,
                         {"caption", F::Memo},
                         {"text_", F::Memo},
                         {"params", F::Memo},
                         {"offTU", F::Bool},
                         {"MarkGroupKey", F::Char, 32}},
                        {{"t-off", server("Не включать"), "", "FileName=off.svg,Scale=-2", true, "g1"},
                         {"t-note", server("Надпись"), server("Внимание"), "FontSize=14", false, "g2"},
                         {"t-line", server("Работа на линии"), "", "FileName=line.svg", true, "g1"},
                         {"t-request", server("Заявка"), "", "FileName=request.svg", false, "g1"}}));
        // These rows decide what the dialog offers: two types for a Breaker and one for an
        // ACLineSegment. No row names t-request, so it is never offered for setting.
        write("ClassNameMarkType", recordsOf({key, {"ClassName", F::Memo}, {"MarkTypeKey", F::Char, 32}},
                                             {{"c1", "Breaker", "t-off"},
                                              {"c2", "Breaker", "t-note"},
                                              {"c3", "ACLineSegment", "t-line"}}));
        // Each mark stands apart, off the breaker, so that a click finds the one it aims at.
        write("Mark",
              recordsOf({key,
                         {"MarkType", F::Char, 32},
                         {"Equip", F::Char, 32},
                         {"TimeCreate", F::Double},
                         {"Comment", F::Memo},
                         {"request", F::Memo},
                         {"Coordinates", F::Memo}},
                        {{"open", "t-request", "breaker", 1000.0,
                          server("SelfNumber=118;NotesWorkContent=Замена привода"), server(openRequest),
                          "test.xsde_=100,450,0,0"},
                         {"closed", "t-request", "breaker", 1000.0, "",
                          "<Request><WorkState>wsClosed</WorkState></Request>", "test.xsde_=250,450,0,0"},
                         {"broken", "t-request", "breaker", 1000.0, "",
                          server("<Request><WorkState>wsOpened</WorkState><SelfNum>9</SelfNum><CrDate>"),
                          "test.xsde_=400,450,0,0"},
                         {"plain", "t-off", "breaker", 1000.0, "", "", "test.xsde_=550,450,0,0"}}));
        viewer = open();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use viewer
        // without checking it.
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(settled(viewer)) << viewer->lastError().toStdString();
        viewer->window()->resize(1000, 800);
        viewer->window()->show();
        // Clicks are aimed through viewport coordinates, which need a window that is really laid
        // out and exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer->window()));
    }

    /// The menu of a right click where the item stands, or on the empty corner of the scheme without one;
    /// it is closed again, and its entries still work.
    QMenu* rightClick(const CSchZironBaseItem* item)
    {
        CSchView* view = viewer->view();
        const QPoint at = item ? view->mapFromScene(item->sceneBoundingRect().center()) : QPoint(5, 5);
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at);
        QMenu* menu = viewer->shownContextMenu();
        // The menu opens without blocking, so the loop has to run until it is visible. A viewer
        // that shows no menu is recorded as a failure and the caller gets null.
        EXPECT_TRUE(menu && QTest::qWaitFor([menu] { return menu->isVisible(); }));
        if (menu)
            menu->hide();
        return menu;
    }
    static QAction* entry(const QMenu* menu, const char* text)
    {
        // A null menu is read as an empty one, so a failed right click ends in a null action that
        // the caller can assert on.
        for (QAction* action : menu ? menu->actions() : QList<QAction*>())
            if (action->text() == QString::fromUtf8(text))
                return action;
        return nullptr;
    }
    CSchZironBaseItem* markItem(const char* key) const
    {
        const Mark_struct* mark = viewer->model()->getMarkByKeyLink(QString::fromLatin1(key));
        EXPECT_TRUE(mark && mark->item) << key;
        // After a recorded failure this may return null, which rightClick() takes as a click on
        // the empty corner.
        return mark ? mark->item : nullptr;
    }

    /// Opens the set-mark window as an entry of the mark menu does, for any equipment `rtid`.
    CVorSetMarkDialog* openSetMark(int rtid)
    {
        // The slot has no parameter, so the equipment's number travels in the data of the action
        // that sends the signal. The connection is direct within one thread, so the slot is done
        // before this local action goes out of scope.
        QAction entry;
        entry.setData(rtid);
        QObject::connect(&entry, SIGNAL(triggered()), viewer, SLOT(slot_MarkCreateDialog()));
        entry.trigger();
        return shownSetMark();
    }
    CVorSetMarkDialog* shownSetMark() const
    {
        // A closed dialog can remain a child of the viewer until its deferred deletion runs, so
        // only a visible one counts.
        for (CVorSetMarkDialog* dialog : viewer->findChildren<CVorSetMarkDialog*>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }

    // Flattens the two levels into lines, a group's own marks following it with an indent of two
    // spaces.
    static QStringList tree(const QTreeWidget* tree)
    {
        QStringList lines;
        for (int g = 0; g < tree->topLevelItemCount(); ++g) {
            lines << tree->topLevelItem(g)->text(0);
            for (int i = 0; i < tree->topLevelItem(g)->childCount(); ++i)
                lines << "  " + tree->topLevelItem(g)->child(i)->text(0);
        }
        return lines;
    }

    /// The lines of the passport window, as it shows them.
    QStringList passportLines() const
    {
        // The passport window must have been opened before, since its pointer is used unchecked.
        QStringList lines;
        const QAbstractItemModel* model = viewer->requestPassportWindow()->view()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            lines << model->index(r, 0).data().toString() + " = " + model->index(r, 1).data().toString();
        return lines;
    }

    CVorSchemeView* viewer = nullptr;
};

TEST_F(MarkDialogs, TheSetMarkWindowOffersTheMarksOfTheEquipmentsClassAndSetsTheOneChosen)
{
    CSchZironBaseItem* breaker = viewer->model()->getZironItemFromId(11, 1, 1);
    QAction* set = entry(rightClick(breaker), "Установить пометку...");
    ASSERT_NE(set, nullptr);
    set->trigger();
    CVorSetMarkDialog* dialog = shownSetMark();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Установить пометку");
    EXPECT_EQ(dialog->heading(0)->text(), "В-110");
    // "Надписи" stands first although the group "Плакаты" was written first, and the line's poster
    // is not offered for a breaker.
    EXPECT_EQ(tree(dialog->tree()), QStringList({"Надписи", "  Надпись", "Плакаты", "  Не включать"}));
    EXPECT_EQ(dialog->postersPath(), workstation().rootDir + "files/posters/");
    // The scheme waits while a mark is being set.
    QTRY_VERIFY(!viewer->view()->interactionFlag);

    // An entry inside a collapsed group has no visible rectangle, so the click below needs the
    // tree expanded.
    dialog->tree()->expandAll();
    QTreeWidgetItem* note = dialog->tree()->topLevelItem(0)->child(0);
    QTest::mouseClick(dialog->tree()->viewport(), Qt::LeftButton, {},
                      dialog->tree()->visualItemRect(note).center());
    // Takes the place of "Внимание", the text that the catalogue gives this type.
    dialog->textEdit()->setText(QStringLiteral("Бригада 3"));
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    QTRY_VERIFY(viewer->view()->interactionFlag);

    // The row comes back as the server's change event and is drawn at the breaker.
    const auto drawnNote = [&]() -> const Mark_struct* {
        // The new row's key is not known to the test, but no mark of the fixture has the type
        // t-note, so the type finds it.
        for (int i = 0; i < viewer->markStore().markRows.size(); ++i) {
            const NURData* row = viewer->markStore().markRows.at(i);
            if (TSchMarks::text(row, "MarkType") == "t-note")
                return viewer->model()->getMarkByKeyLink(TSchMarks::text(row, "KeyLink"));
        }
        return nullptr;
    };
    QTRY_VERIFY(drawnNote() != nullptr);
    EXPECT_EQ(drawnNote()->text, "Бригада 3");
    // The dialog gives no position, so the mark falls at the breaker's anchor.
    EXPECT_EQ(QPointF(drawnNote()->x, drawnNote()->y), breaker->getAnchorPoint());
}

TEST_F(MarkDialogs, EachOpeningMakesAWindowOfItsOwnForItsEquipment)
{
    // The right click must come first: openSetMark() yields no window while no item has been
    // clicked.
    rightClick(viewer->model()->getZironItemFromId(11, 1, 1));
    CVorSetMarkDialog* first = openSetMark(1011);
    ASSERT_NE(first, nullptr);
    QTest::mouseClick(first->cancelButton(), Qt::LeftButton);
    rightClick(viewer->model()->getZironItemFromId(12, 1, 1));
    CVorSetMarkDialog* forLine = openSetMark(1012);
    ASSERT_NE(forLine, nullptr);
    EXPECT_NE(forLine, first);
    EXPECT_EQ(tree(forLine->tree()), QStringList({"Плакаты", "  Работа на линии"}));
    EXPECT_EQ(forLine->heading(0)->text(), "ВЛ 110 Северная");
    forLine->close();
}

TEST_F(MarkDialogs, ALoadClosesTheSetMarkWindowOfTheSchemeThatGoes)
{
    rightClick(viewer->model()->getZironItemFromId(11, 1, 1));
    // The guarded pointer turns null once the dialog is deleted, which shows that it was not
    // merely hidden.
    const QPointer<CVorSetMarkDialog> window = openSetMark(1011);
    ASSERT_TRUE(window);
    // Loading the very same file counts as well, because the items of the earlier load go with it.
    ASSERT_EQ(viewer->SetParamCommand("FILE=test.xsde_"), 1);
    ASSERT_TRUE(settled(viewer));
    EXPECT_EQ(shownSetMark(), nullptr);
    // A deferred deletion waits for the event loop, so it is carried out here by hand before the
    // pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(MarkDialogs, NoWindowWithoutAnItemOrForEquipmentTheSchemeDoesNotBind)
{
    // Has to run before the first right click of this test, as that click would give the viewer
    // its item.
    EXPECT_EQ(openSetMark(1011), nullptr) << "no item was clicked";
    rightClick(viewer->model()->getZironItemFromId(11, 1, 1));
    // An item is known now, so the refusal comes from 4242, which the scheme does not bind.
    EXPECT_EQ(openSetMark(4242), nullptr);
}

TEST_F(MarkDialogs, AnOpenRequestShowsItsPassportAndABrokenOneLeavesTheWindowAsItWas)
{
    ASSERT_EQ(viewer->model()->getMarkByKeyLink("closed"), nullptr) << "a closed request is not drawn";
    QMenu* menu = rightClick(markItem("open"));
    QAction* passport = entry(menu, "Паспорт заявки");
    ASSERT_NE(passport, nullptr);
    passport->trigger();
    NuxPassportDialog* window = viewer->requestPassportWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The first line comes from the mark's comment and the others from its XML. The device name is
    // unescaped and followed by the name of the equipment in the scheme.
    const QStringList shown = {"Содержание работ = Замена привода", "Свой номер = 118",
                               "Состояние работ = Открытая", "Вид ремонта = Текущий ремонт",
                               "Оборудование = ВГТ-110 <яч. 7> (В-110)"};
    EXPECT_EQ(passportLines(), shown);
    EXPECT_TRUE(viewer->requestMark().isEmpty()) << "the passport opens once per menu";

    menu = rightClick(markItem("broken"));
    ASSERT_NE(entry(menu, "Паспорт заявки"), nullptr);
    entry(menu, "Паспорт заявки")->trigger();
    // The XML breaks off inside CrDate, after the state and the number 9 could be read, yet
    // neither may replace a line of the window.
    EXPECT_EQ(passportLines(), shown) << "a request that does not read whole changes nothing on screen";
    EXPECT_TRUE(viewer->requestMark().isEmpty());
}

TEST_F(MarkDialogs, APassportAskedForWithoutAnItemIsCentred)
{
    QMenu* menu = rightClick(markItem("open"));
    QAction* passport = entry(menu, "Паспорт заявки");
    ASSERT_NE(passport, nullptr);
    // A menu of the empty scheme leaves the request named and the menus without an item.
    rightClick(nullptr);
    ASSERT_EQ(viewer->hintedItem(), nullptr);
    ASSERT_FALSE(viewer->requestMark().isEmpty());
    // This action belongs to the first menu, and it still finds the request, but there is no item
    // left to place the window by.
    passport->trigger();
    NuxPassportDialog* window = viewer->requestPassportWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    const QPoint centred((viewer->width() - window->width()) / 2, (viewer->height() - window->height()) / 2);
    // The horizontal and vertical differences together may come to two pixels.
    EXPECT_LE((window->pos() - centred).manhattanLength(), 2);
}

TEST_F(MarkDialogs, TheHintShowsTheRequestEscapedAndLeavesTheWindowsLinesAlone)
{
    entry(rightClick(markItem("open")), "Паспорт заявки")->trigger();
    ASSERT_NE(viewer->requestPassportWindow(), nullptr);
    const QStringList shown = passportLines();

    CSchHintTree* hint = viewer->view()->objHint->tree;
    auto* passport = new QTreeWidgetItem(hint, {QStringLiteral("Паспорт")});
    // Opening the passport used up the request named by the earlier menu, so another right click
    // has to name it again.
    rightClick(markItem("open"));
    viewer->doMarkPassport(passport);
    ASSERT_EQ(passport->childCount(), 4) << "the work content stays out of the hint";
    // Child 3 is the equipment line; its value is drawn by a widget in column 1, so the text is
    // read from the label.
    auto* cell = qobject_cast<CSchHintTreeItem*>(hint->itemWidget(passport->child(3), 1));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->label->text(), "<big><b>ВГТ-110 &lt;яч. 7&gt; (В-110)</b></big>");

    rightClick(markItem("broken"));
    viewer->doMarkPassport(passport);
    // The lines are appended to the same parent: four from the open request and two, state and
    // number, from the broken one.
    EXPECT_EQ(passport->childCount(), 6) << "the hint shows what was read before the fault";
    EXPECT_EQ(passportLines(), shown);
}

} // namespace
