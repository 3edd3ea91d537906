/*
 * Takes temporary elements such as grounds, shunts, jumpers and line cuts from the scheme's
 * context menu through the dialogs into the server's log, and back onto the drawing. A test
 * switches something off, waits until the viewer knows the new state, and only then opens a menu,
 * since what is offered depends on that state. Results are read in two places: rows() and column()
 * query the log on the server, while drawn() asks the viewer's model, which catches up later, so
 * the checks on it after a write are polled. The test of terminal numbers needs neither viewer nor
 * server.
 */
#include "viewer/TViewerSite.h"

#include "client/CVorCliSes.h"
#include "data/NuxTime.h"
#include "data/Packing.h"
#include "dialogs/CPopDeleteTempEquipDialog.h"
#include "dialogs/CPopTempEquipDialog.h"
#include "dialogs/CTempEquipOfOrganizations_Dialog.h"
#include "dialogs/CVorListDialog.h"
#include "dialogs/CVorTableList.h"
#include "passport/CPopObjectPassport.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchModelTempEquipItem.h"
#include "scheme/view/CSchView.h"
#include "server/CVorServer.h"
#include "tempequip/CConvertTerinalNumbers.h"
#include "viewer/loading/TSchConvertFiles.h"
#include "viewer/temporary/TSchTempEquipRules.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <set>

namespace {

/// The demonstration's substation with bays switched off as each case needs: the feeders Ф-11 and Ф-12
/// of the 1st 10 kV busbar, the 35 kV line to Лесная and the two 10 kV busbars.
class DemoTempDialogs : public ViewerSite
{
protected:
    DemoTempDialogs() : ViewerSite(TTestSite::Content::Demo) {}

    void SetUp() override
    {
        viewer = open(QStringLiteral("FILE=ps-severnaya.xsde"));
        // The message is built when the check fails, which includes a null viewer, so the pointer
        // is tested again before its error is read.
        ASSERT_TRUE(viewer && settled(viewer)) << (viewer ? viewer->lastError().toStdString() : "");
    }

    // Both dead() and tempMenu() dereference the result directly, so the number passed must belong
    // to an element of the loaded scheme.
    CSchZironBaseItem* item(int element) const { return viewer->model()->getZironItemFromId(element, 1, 1); }
    // The new state reaches the viewer some time later: follow this with a polled wait on dead()
    // or on a menu entry before relying on it.
    void set(int element, bool closed) const { fieldSets(viewer, element, closed); }
    /// The state the menus judge an item by, once the viewer has it.
    int dead(int element) const
    {
        // As the tests use it, 0 means in service, 1 is what the cut-off cable gives, and -1 is
        // what an open breaker gives while one of its sides is still live.
        return techDeEnergised(viewer->binding().FindTech(item(element)->getRTID_Tech()));
    }

    /// Selects the items and opens the menu on the first of them.
    QMenu* tempMenu(const std::vector<int>& elements)
    {
        // What is selected decides what the menu offers, so a selection left by an earlier call
        // must go first. The list must not be empty, as its first element is the one clicked.
        viewer->model()->setAllUnselected();
        for (const int e : elements)
            item(e)->setSelected(true);
        return menuOn(item(elements.front()));
    }
    /// The menu of an item brought into sight first, as the dispatcher scrolls to it.
    QMenu* menuOn(CSchZironBaseItem* at)
    {
        viewer->slot_ZoomOriginal();
        viewer->view()->centerOn(at);
        return rightClick(viewer, at);
    }
    // Gives null for a missing menu, for a menu without the entry and for an entry without a
    // submenu, so a caller can simply try again later.
    QMenu* submenuOf(QMenu* menu)
    {
        if (!menu)
            return nullptr;
        const QAction* sub = entry(menu, QStringLiteral("Временный элемент"));
        return sub ? sub->menu() : nullptr;
    }
    CPopTempEquipDialog* setDialog() const
    {
        // A dialog that has closed can remain a child until it is deleted, so the last one found
        // is taken. Tests also compare this pointer with an earlier one to see whether a dialog
        // stayed open.
        const auto dialogs = viewer->findChildren<CPopTempEquipDialog*>();
        return dialogs.isEmpty() ? nullptr : dialogs.last();
    }
    CPopDeleteTempEquipDialog* deleteDialog() const
    {
        const auto dialogs = viewer->findChildren<CPopDeleteTempEquipDialog*>();
        return dialogs.isEmpty() ? nullptr : dialogs.last();
    }

    CVorCliSes& session() { return *workstation().session(); }
    /// The kinds of the log's rows still in place, and of all rows, as the server holds them.
    QList<int> rows(bool inPlace)
    {
        // A row is not deleted when its element is removed: it gets a timeDestruct, so a null
        // there means still in place. Ordering by kind makes the list comparable whatever the
        // order of writing; a cut with its ground reads as 1, 6.
        const CNUArray table = selectRecords(
            session(), inPlace ? "SELECT typeTempElem FROM TemporaryElementsLog WHERE timeDestruct IS NULL "
                                 "ORDER BY typeTempElem"
                               : "SELECT typeTempElem FROM TemporaryElementsLog ORDER BY typeTempElem");
        QList<int> kinds;
        for (const NURData* row : table.records())
            kinds << (*row)[0].toInt();
        return kinds;
    }
    /// One field of every row of the log.
    QStringList column(const char* field)
    {
        // The field is pasted into the query as it stands, so an expression such as a CAST works
        // as well as a column name. The values come in rowid order.
        const CNUArray table = selectRecords(session(), QByteArray("SELECT ") + field
                                                            + " FROM TemporaryElementsLog ORDER BY rowid");
        QStringList values;
        for (const NURData* row : table.records())
            values << (*row)[0].toString();
        return values;
    }
    QList<CSchModelTempEquipItem*> drawn() const { return viewer->model()->getTempEquipItems(); }

    // Element numbers as they stand in the scheme file that SetUp() opens; they must change
    // together with that file.
    static constexpr int cable11Breaker = 81;
    static constexpr int cable11 = 83;
    static constexpr int cable12Breaker = 86;
    static constexpr int cable12 = 88;
    static constexpr int lineBusDisconnector = 58;
    static constexpr int lineBreaker = 59;
    static constexpr int lineDisconnector = 61;
    static constexpr int bus1 = 76;
    static constexpr int bus2 = 77;
    static constexpr int sectionBreaker = 78;
    static constexpr int transformer1Breaker = 39;
    static constexpr int transformer2Breaker = 52;

    CVorSchemeView* viewer = nullptr;
};

} // namespace

// Runs each kind of element through one full cycle: switch off, set by menu and dialog, find it in
// the log and on the scheme, remove it, switch on again. The cases share one viewer, so each has
// to leave the scheme as it found it.
TEST_F(DemoTempDialogs, EachModeGoesFromTheMenuToTheServerTheSchemeAndBack)
{
    // One row of the table: the switches to open, the items to select, the menu entry to use and
    // the kinds the log must then hold.
    struct Case {
        const char* what;
        std::vector<int> opened;
        std::vector<int> selected;
        const char* entry;
        /// Which radios to click: of item 1, of item 2.
        bool chooseSide1;
        bool chooseSide2;
        /// The element types written, in order.
        QList<int> written;
    };
    // The opened switches are those that cut the selected items off. A single busbar needs its
    // transformer breaker and the section breaker open, while the jumper between both busbars
    // opens the two transformer breakers instead.
    const Case cases[] = {
        {"portable ground on a switch",
         {cable11Breaker},
         {cable11Breaker},
         "Установить заземление...",
         true,
         false,
         {1}},
        {"shunt",
         {lineBusDisconnector, lineDisconnector},
         {lineBreaker},
         "Установить шунт...",
         false,
         false,
         {3}},
        {"jumper between switches",
         {lineBusDisconnector, lineDisconnector},
         {lineBusDisconnector, lineBreaker},
         "Установить перемычку между КА...",
         true,
         true,
         {2}},
        {"jumper between buses",
         {transformer1Breaker, transformer2Breaker},
         {bus1, bus2},
         "Установить перемычку между шинами...",
         false,
         false,
         {2}},
        {"jumper between lines",
         {cable11Breaker, cable12Breaker},
         {cable11, cable12},
         "Установить перемычку между линиями...",
         false,
         false,
         {2}},
        {"line cut", {cable11Breaker}, {cable11}, "Установить разрыв линии...", false, false, {6}},
        {"line unbolting", {cable11Breaker}, {cable11}, "Отболтировать...", true, false, {7}},
        {"insulating cap", {cable11Breaker}, {cable11}, "Установить изолирующий колпак...", true, false, {4}},
        {"mobile generator",
         {transformer1Breaker, sectionBreaker},
         {bus1},
         "Установить мобильный генератор...",
         false,
         false,
         {5}},
        {"portable ground on a bus",
         {transformer1Breaker, sectionBreaker},
         {bus1},
         "Установить заземление...",
         false,
         false,
         {1}},
    };
    // Clicks whichever of the two sides is enabled, so the table need not know which terminal is
    // dead. A failed assertion in here leaves only the lambda; the check of the OK button after it
    // still runs.
    auto clickUsable = [](QRadioButton* a, QRadioButton* b) {
        QRadioButton* usable = a->isEnabled() ? a : b;
        ASSERT_TRUE(usable->isEnabled()) << "a dead side is offered";
        // A radio button reacts on its indicator and text, not on its whole width, so the click
        // goes near the left edge instead of the centre.
        QTest::mouseClick(usable, Qt::LeftButton, {}, QPoint(5, usable->height() / 2));
    };
    for (const Case& c : cases) {
        // Adds the case's name to each failure inside the loop, where the line alone would not
        // tell the cases apart.
        SCOPED_TRACE(c.what);
        for (const int e : c.opened)
            set(e, false);
        // The entry is offered once the server's topology for every selected element has come back.
        QAction* action = nullptr;
        // The expression is evaluated anew on every attempt, so each one selects the items again
        // and opens a new menu. The action kept is the one from the menu opened last.
        QTRY_VERIFY_WITH_TIMEOUT((action = entry(submenuOf(tempMenu(c.selected)), QString::fromUtf8(c.entry)))
                                     && action->isEnabled(),
                                 10000);
        action->trigger();
        CPopTempEquipDialog* dialog = setDialog();
        ASSERT_TRUE(dialog);
        // Where no side is to be chosen, the OK button has to be enabled as soon as the dialog
        // opens.
        if (c.chooseSide1)
            clickUsable(dialog->sideRadioA1, dialog->sideRadioB1);
        if (c.chooseSide2)
            clickUsable(dialog->sideRadioA2, dialog->sideRadioB2);
        ASSERT_TRUE(dialog->okButton->isEnabled());
        QTest::mouseClick(dialog->okButton, Qt::LeftButton);
        // The log is queried again on each attempt, then the drawing is awaited, as it follows the
        // server's answer and not the click.
        QTRY_COMPARE(rows(true), c.written);
        QTRY_COMPARE(drawn().size(), c.written.size());
        // The dialog must be gone before the next case, or setDialog() could return the old one.
        QTRY_VERIFY(viewer->findChildren<CPopTempEquipDialog*>().isEmpty());

        // Removal from the element's own menu, every element of the place ticked.
        QMenu* placed = menuOn(drawn().first());
        ASSERT_TRUE(placed);
        QAction* remove = entry(placed, QStringLiteral("Снять временный элемент"));
        ASSERT_TRUE(remove && remove->isEnabled());
        remove->trigger();
        CPopDeleteTempEquipDialog* removal = deleteDialog();
        ASSERT_TRUE(removal);
        ASSERT_EQ(removal->rowCount(), c.written.size());
        // Each row carries its check box in a widget placed in column 0, so the box is reached
        // through the row's widget and not through the item's own check state.
        for (int i = 0; i < removal->table->topLevelItemCount(); ++i)
            static_cast<CTempEquip_TableItem*>(removal->table->itemWidget(removal->table->topLevelItem(i), 0))
                ->checkBox->setChecked(true);
        QTest::mouseClick(removal->okButton, Qt::LeftButton);
        QTRY_VERIFY(rows(true).isEmpty());
        QTRY_VERIFY(drawn().isEmpty());

        // Restores the supply and waits for state 0; otherwise the next case would start with
        // items that are dead for the wrong reason.
        for (const int e : c.opened)
            set(e, true);
        QTRY_VERIFY_WITH_TIMEOUT(dead(c.selected.front()) == 0, 10000);
    }
}

namespace {

/// The texts of a tree's rows, depth first, each indented by two spaces a level; greyed rows marked.
QStringList treeRows(const QTreeWidget* tree)
{
    QStringList rows;
    // A std::function, because the lambda calls itself by name, which a plain auto variable does
    // not allow.
    std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* row, int depth) {
        const bool disabled = !(row->flags() & Qt::ItemIsEnabled);
        // A greyed item at depth 3 named ПЗ-10-1 becomes six spaces, the name and the mark for
        // being in use.
        rows << QString(depth * 2, u' ') + row->text(0) + (disabled ? " (занят)" : "");
        for (int i = 0; i < row->childCount(); ++i)
            walk(row->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return rows;
}

// Compares whole texts at every depth and returns the first match, or null. A row with an empty
// text has to be reached another way, such as by the arrow keys.
QTreeWidgetItem* rowNamed(QTreeWidget* tree, const QString& text)
{
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

// Opens the inventory twice for the same breaker: first to choose a ground and set it, then to see
// that the same ground can no longer be chosen.
TEST_F(DemoTempDialogs, TheInventoryOffersItemsOfTheVoltageInServiceAndGreysThoseInUse)
{
    set(cable11Breaker, false);
    QTRY_VERIFY_WITH_TIMEOUT(dead(cable11Breaker) != 0, 10000);
    // Returns null as soon as a step is missing and leaves the assertion to the caller, since a
    // fatal assertion can only stand in a function that returns void.
    auto openInventory = [&]() -> CTempEquipOfOrganizations_Dialog* {
        QMenu* menu = submenuOf(tempMenu({cable11Breaker}));
        if (!menu || !entry(menu, "Установить заземление..."))
            return nullptr;
        entry(menu, "Установить заземление...")->trigger();
        CPopTempEquipDialog* dialog = setDialog();
        if (!dialog)
            return nullptr;
        QTest::mouseClick(dialog->selectButton1, Qt::LeftButton);
        return dialog->inventoryDialog();
    };
    CTempEquipOfOrganizations_Dialog* inventory = openInventory();
    ASSERT_TRUE(inventory);
    // Only the portable grounds of 10 kV in service, under their owners and their owners' parents;
    // sub-organisations before items, each in name order.
    const QStringList all{"Филиал «Северные электрические сети»",
                          "  Северный район электрических сетей",
                          "    Оперативно-выездная бригада № 1",
                          "      ПЗ-10-1",
                          "      ПЗ-10-2",
                          "  Южный район электрических сетей",
                          "    "};
    // The last expected row is four spaces alone: an item at depth 2 whose own text is empty.
    EXPECT_EQ(treeRows(inventory->tree), all);
    EXPECT_FALSE(inventory->selectButton->isEnabled());

    // An item without a name goes by its inventory and serial numbers; the keys move the choice too.
    QTreeWidget* tree = inventory->tree;
    tree->setCurrentItem(rowNamed(tree, "ПЗ-10-2"));
    EXPECT_EQ(inventory->captionLabel->text(), "ПЗ-10-2");
    // From ПЗ-10-2 the first press lands on the next district and the second on the nameless item
    // below it, which rowNamed() could not pick by a name.
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(inventory->captionLabel->text(), "ИН-0108 - ПЗ01208");
    EXPECT_TRUE(inventory->selectButton->isEnabled());
    tree->setCurrentItem(rowNamed(tree, "Оперативно-выездная бригада № 1"));
    EXPECT_FALSE(inventory->selectButton->isEnabled()) << "an organisation is no item";

    tree->setCurrentItem(rowNamed(tree, "ПЗ-10-1"));
    QTest::mouseClick(inventory->selectButton, Qt::LeftButton);
    CPopTempEquipDialog* dialog = setDialog();
    EXPECT_EQ(dialog->inventoryLabel1->text(), "ПЗ-10-1");
    // The key is kept now, while the dialog exists, to be compared with what the log holds after
    // OK.
    const QString chosen = dialog->inventoryKey(1);
    ASSERT_FALSE(chosen.isEmpty());
    QRadioButton* side = dialog->sideRadioA1->isEnabled() ? dialog->sideRadioA1 : dialog->sideRadioB1;
    QTest::mouseClick(side, Qt::LeftButton, {}, QPoint(5, side->height() / 2));
    QTest::mouseClick(dialog->okButton, Qt::LeftButton);
    QTRY_COMPARE(drawn().size(), 1);
    // Comparing whole lists also proves that exactly one row was written.
    EXPECT_EQ(column("TemporaryElementKey"), QStringList{chosen});

    // Now that it stands on the feeder it is greyed and cannot be chosen.
    inventory = openInventory();
    ASSERT_TRUE(inventory);
    EXPECT_TRUE(treeRows(inventory->tree).contains("      ПЗ-10-1 (занят)"));
    // Calls the slot directly with the greyed row, so the refusal is checked in the dialog itself
    // and does not rest on the row being disabled.
    inventory->slot_Tree_ItemClicked(rowNamed(inventory->tree, "ПЗ-10-1"));
    EXPECT_FALSE(inventory->selectButton->isEnabled());
    QTest::mouseClick(inventory->cancelButton, Qt::LeftButton);
    // Only the inventory closes on cancel; the dialog that opened it is still there to be asked.
    QTRY_VERIFY(!setDialog()->inventoryDialog());
}

TEST_F(DemoTempDialogs, AGroundIsOfferedOnlyOnADeadSideAndOkWaitsForOne)
{
    set(cable11Breaker, false);
    // Waits for exactly -1, one side dead and the other live, because the rest of the test needs
    // one side of each sort.
    QTRY_VERIFY_WITH_TIMEOUT(dead(cable11Breaker) == -1, 10000);
    entry(submenuOf(tempMenu({cable11Breaker})), "Установить заземление...")->trigger();
    CPopTempEquipDialog* dialog = setDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->titleLabel->text(), "Переносное заземление");
    EXPECT_TRUE(dialog->placeLabel1->text().contains("<b>\"В-10 Ф-11\"</b>"));
    // The bus side is live: only the cable's side can be chosen.
    const CPopTempEquipDialog::Side& a = dialog->side(1, 1);
    const CPopTempEquipDialog::Side& b = dialog->side(1, 2);
    ASSERT_TRUE(a.found && b.found);
    // Exactly one side may be live. Which of the two it is follows from the terminal order, so the
    // radios below are picked by the flag and not by letter.
    EXPECT_NE(a.energised, b.energised);
    QRadioButton* live = a.energised ? dialog->sideRadioA1 : dialog->sideRadioB1;
    QRadioButton* deadSide = a.energised ? dialog->sideRadioB1 : dialog->sideRadioA1;
    EXPECT_FALSE(live->isEnabled());
    EXPECT_TRUE(deadSide->isEnabled());
    EXPECT_FALSE(dialog->okButton->isEnabled());
    // The slots are called one after the other without regard to which radio is enabled; the later
    // call must win and clear the earlier choice.
    dialog->slot_Terminal_1();
    dialog->slot_Terminal_2();
    EXPECT_FALSE(dialog->sideRadioA1->isChecked()) << "the radios of an item are one exclusive pair";
    EXPECT_TRUE(dialog->sideRadioB1->isChecked());

    // A breaker switched back on while the dialog is open leaves no dead side to choose next time.
    dialog->slot_cancel();
    set(cable11Breaker, true);
    QTRY_VERIFY_WITH_TIMEOUT(dead(cable11Breaker) == 0, 10000);
    // With the breaker closed the entry is still in the submenu but disabled, unlike at an archive
    // time, when the submenu itself is missing.
    EXPECT_FALSE(entry(submenuOf(tempMenu({cable11Breaker})), "Установить заземление...")->isEnabled());
}

TEST_F(DemoTempDialogs, ALineCutTakesItsDistanceFromTheEndChosenAndRefusesOneOffTheLine)
{
    set(cable11Breaker, false);
    QTRY_VERIFY_WITH_TIMEOUT(dead(cable11) == 1, 10000);
    entry(submenuOf(tempMenu({cable11})), "Установить разрыв линии...")->trigger();
    CPopTempEquipDialog* dialog = setDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->length(), 2.4);
    EXPECT_TRUE(dialog->placeLabel1->text().contains(QStringLiteral("(2.4 км)")));
    // The inventory button serves the ground that goes with the cut, so it stays off until that
    // ground is ticked.
    EXPECT_FALSE(dialog->selectButton1->isEnabled()) << "no ground ticked";
    EXPECT_TRUE(dialog->clearButton1->isEnabled());

    // Off the line, or no number: a warning, and nothing is written.
    for (const char* wrong : {"3", "-1", "abc"}) {
        dialog->distanceEdit->setText(wrong);
        // Queued before slot_ok(), because the warning is modal and blocks that call. The timer
        // fires in the box's own event loop and accepts it; when no box is up it does nothing.
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        });
        dialog->slot_ok();
        // Asks for all rows, including removed ones, so an element written and taken away at once
        // would show as well.
        EXPECT_EQ(rows(false), QList<int>{}) << wrong;
        ASSERT_EQ(setDialog(), dialog) << wrong;
    }
    // A decimal comma reads as a point; the distance is typed from the second end.
    dialog->distanceEdit->setText("0,5");
    dialog->endCombo->setCurrentIndex(1);
    // Ticking the ground makes the dialog write two elements, the ground of kind 1 and the cut of
    // kind 6.
    dialog->groundCheckA->click();
    EXPECT_TRUE(dialog->selectButton1->isEnabled());
    dialog->slot_ok();
    QTRY_COMPARE(rows(true), (QList<int>{1, 6}));
    // The log keeps the distance from both ends: 0.5 typed from the second end leaves 2.4 - 0.5 =
    // 1.9 from the first. The two columns are joined, so the check does not depend on which end
    // comes first.
    const QStringList distances = column("CAST(distance1 AS TEXT)") + column("CAST(distance2 AS TEXT)");
    EXPECT_TRUE(distances.contains("1.9") && distances.contains("0.5")) << distances.join(' ').toStdString();
    // The ground's comment names one end of the line, and either end is accepted here.
    EXPECT_TRUE(column("comment").contains("Установить заземление со стороны В-10 Ф-11")
                || column("comment").contains("Установить заземление со стороны ТП Ф-11 Посёлок Северный"))
        << column("comment").join('|').toStdString();
}

// Checks that an archive time blocks writing by every way in: a dialog already open, the menu, and
// a direct request for a dialog. After that it checks that loading another scheme destroys the
// open dialog.
TEST_F(DemoTempDialogs, NothingIsOfferedOrWrittenInArchiveTimeAndALoadClosesTheDialogs)
{
    set(cable11Breaker, false);
    QTRY_VERIFY_WITH_TIMEOUT(dead(cable11) == 1, 10000);
    entry(submenuOf(tempMenu({cable11})), "Установить изолирующий колпак...")->trigger();
    CPopTempEquipDialog* open = setDialog();
    ASSERT_TRUE(open);
    // A side has to be chosen first, or the dialog would have a second reason to write nothing and
    // the check after the switch would prove little.
    QRadioButton* side = open->sideRadioA1->isEnabled() ? open->sideRadioA1 : open->sideRadioB1;
    side->click();

    // A dialog opened before the switch to an archive time writes nothing after it.
    viewer->slot_SelectArchivDateTime(NuxTime_to_DateTime(CTimeUTC() - 600));
    ASSERT_TRUE(settled(viewer));
    // An archive time of 0.0 stands for real time, so this makes sure the switch took place before
    // the refusals are judged.
    ASSERT_NE(viewer->archiveTime(), 0.0);
    open->slot_ok();
    EXPECT_EQ(setDialog(), open);
    EXPECT_TRUE(rows(false).isEmpty());
    viewer->model()->setAllUnselected();
    item(cable11)->setSelected(true);
    QMenu* menu = menuOn(item(cable11));
    ASSERT_TRUE(menu);
    EXPECT_EQ(entry(menu, "Временный элемент"), nullptr);
    // Goes past the menu: the viewer itself has to refuse a dialog at an archive time.
    EXPECT_EQ(viewer->createTempEquipDialog(8), nullptr);

    // A new scheme takes the items the dialog marks: the dialog goes before them.
    const QPointer<CPopTempEquipDialog> watched(open);
    ASSERT_EQ(viewer->SetParamCommand(QStringLiteral("FILE=rajon.xsde")), 1);
    // Right after the command the dialog may be merely hidden and awaiting deletion. Once the load
    // has settled it must really be gone.
    EXPECT_TRUE(watched.isNull() || !watched->isVisible());
    ASSERT_TRUE(settled(viewer));
    EXPECT_TRUE(watched.isNull());
}

// A failed write must be visible in three ways: the dialog stays open for another try, a message
// tells of it, and neither the log nor the scheme shows an element.
TEST_F(DemoTempDialogs, AWriteThatFailsIsToldAndLeavesTheDialogOpen)
{
    set(cable11Breaker, false);
    QTRY_VERIFY_WITH_TIMEOUT(dead(cable11) == 1, 10000);
    entry(submenuOf(tempMenu({cable11})), "Установить изолирующий колпак...")->trigger();
    CPopTempEquipDialog* dialog = setDialog();
    ASSERT_TRUE(dialog);
    (dialog->sideRadioA1->isEnabled() ? dialog->sideRadioA1 : dialog->sideRadioB1)->click();
    // The store's first request, before anything is written, does not reach the server.
    transport().inject(1, CFaultyTransport::Fault::NotSent);
    dialog->slot_ok();
    EXPECT_EQ(setDialog(), dialog);
    ASSERT_TRUE(viewer->popMessageBox());
    EXPECT_TRUE(viewer->popMessageBox()->text().startsWith("Временный элемент не установлен"))
        << viewer->popMessageBox()->text().toStdString();
    EXPECT_TRUE(rows(false).isEmpty());
    EXPECT_TRUE(drawn().isEmpty());
}

// In the rows for switches a terminal number counts from 1 and picks the node at that place: nodes
// 5, 6 with numbers 2, 1 give "6,5". A number that has no node adds nothing, so 1, 0 ends after
// the comma as "5,".
TEST(ConvertTerminals, theNodesOfARecordFollowTheServersTerminalOrder)
{
    const struct {
        const char* what;
        const char* symbol;
        QList<int> nodes;
        QList<int> numbers;
        const char* expected;
    } cases[] = {
        {"a switch in order", "breaker", {5, 6}, {1, 2}, "5,6"},
        {"a switch the other way round", "breaker", {5, 6}, {2, 1}, "6,5"},
        {"a line of three terminals", "air_line", {11, 12, 13}, {2, 3, 1}, "13,13,11"},
        {"a number out of range drops its comma too", "breaker", {5, 6}, {1, 0}, "5,"},
        {"the last one out of range", "transformer_power", {5, 6, 7}, {1, 2, 9}, "5,6,"},
    };
    for (const auto& c : cases) {
        ConvertTerminals_struct record;
        record.symbolClass = c.symbol;
        record.terminalCount = int(c.nodes.size());
        record.nodes = c.nodes;
        record.terminalNumbers = c.numbers;
        EXPECT_EQ(CConvertTerinalNumbers::nodesText(record), c.expected) << c.what;
    }
}

TEST_F(DemoTempDialogs, TheConversionOfTerminalsNeverDamagesTheConvertedScheme)
{
    const QString target = TSchConvertFiles::of(viewer->directory(), viewer->fileName()).target;
    // Reads the file afresh on each call. A file that cannot be opened gives an empty array, which
    // the check for the closing tag below then catches.
    auto contents = [&] {
        QFile file(target);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = contents();
    // The time is compared as well as the bytes, so rewriting the file with the same contents
    // would also be noticed.
    const QDateTime stamped = QFileInfo(target).lastModified();
    ASSERT_TRUE(before.endsWith("</Ziron_Document>\n") || before.endsWith("</Ziron_Document>"));

    // Without the server's terminals every item would read as mismatched: nothing is written.
    {
        CConvertTerinalNumbers converter(viewer, viewer->model());
        transport().inject(1, CFaultyTransport::Fault::NotSent);
        EXPECT_FALSE(converter.fillTerminals());
        // The conversion goes on after the failed look-up, to show that it then finds no mismatch,
        // reports no error and leaves save() with nothing to write.
        QStringList errors;
        converter.convert_3(&errors);
        EXPECT_TRUE(converter.found().isEmpty());
        EXPECT_TRUE(errors.isEmpty());
        EXPECT_FALSE(converter.save(target));
    }
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(QFileInfo(target).lastModified(), stamped);

    // Twice from the dialog's clear button: each run appends its element before the one closing tag, and
    // the scheme still opens as current.
    set(cable11Breaker, false);
    QTRY_VERIFY_WITH_TIMEOUT(dead(cable11Breaker) != 0, 10000);
    entry(submenuOf(tempMenu({cable11Breaker})), "Установить заземление...")->trigger();
    CPopTempEquipDialog* dialog = setDialog();
    ASSERT_TRUE(dialog);
    int runs = 0;
    // The counter is declared outside the loop because its final value, 2, is the number of
    // elements expected to be added further down.
    for (; runs < 2; ++runs)
        QTest::mouseClick(dialog->clearButton1, Qt::LeftButton);
    const QByteArray after = contents();
    EXPECT_EQ(after.count("</Ziron_Document>"), 1);
    const int appended = after.count("<Ziron_ConvertTerminals");
    // Some items of the demonstration are numbered otherwise than on the server, so each run finds them.
    EXPECT_EQ(appended, before.count("<Ziron_ConvertTerminals") + runs);
    // The state is worked out again from the files, so this shows that the appended elements do
    // not make the converted scheme count as outdated.
    EXPECT_TRUE(TSchConvertFiles::of(viewer->directory(), viewer->fileName()).current());
    EXPECT_EQ(dialog->inventoryLabel1->text(), "Оборудование не выбрано");
}

// Sets three grounds at one place that differ only in their comment, then removes one of them and
// checks that the other two stay.
TEST_F(DemoTempDialogs, TheRemovalListsEveryElementAtThePlaceAndRemovesOnlyThoseTicked)
{
    set(cable11Breaker, false);
    QTRY_VERIFY_WITH_TIMEOUT(dead(cable11Breaker) == -1, 10000);
    for (const char* comment : {"первое", "второе", "третье"}) {
        entry(submenuOf(tempMenu({cable11Breaker})), "Установить заземление...")->trigger();
        CPopTempEquipDialog* dialog = setDialog();
        ASSERT_TRUE(dialog);
        (dialog->sideRadioA1->isEnabled() ? dialog->sideRadioA1 : dialog->sideRadioB1)->click();
        dialog->commentEdit->setPlainText(QString::fromUtf8(comment));
        dialog->slot_ok();
        // Without this wait the next round could take the closing dialog for its own.
        QTRY_VERIFY(viewer->findChildren<CPopTempEquipDialog*>().isEmpty());
    }
    QTRY_COMPARE(drawn().size(), 3);

    // The element's menu opens its passport, then its removal.
    viewer->model()->setAllUnselected();
    ASSERT_TRUE(menuOn(drawn().first()));
    entry(viewer->shownContextMenu(), "Паспорт свойств...")->trigger();
    // The fixture does not show the viewer's window, so visibility is asked relative to the viewer
    // and not to the screen.
    ASSERT_TRUE(viewer->passport() && viewer->passport()->isVisibleTo(viewer));
    viewer->passport()->hide();
    ASSERT_TRUE(menuOn(drawn().first()));
    entry(viewer->shownContextMenu(), "Снять временный элемент")->trigger();
    CPopDeleteTempEquipDialog* removal = deleteDialog();
    ASSERT_TRUE(removal);
    ASSERT_EQ(removal->rowCount(), 3);
    CTempEquip_Table* table = removal->table;
    QStringList comments;
    for (int i = 0; i < table->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = table->topLevelItem(i);
        comments << table->getItemText(row, CTempEquip_Table::CommentColumn);
        EXPECT_EQ(table->getItemText(row, CTempEquip_Table::CreatorColumn), "Волкова Анна Сергеевна");
        EXPECT_EQ(table->getItemText(row, CTempEquip_Table::NameColumn), "Переносное заземление")
            << "without an inventory item the kind names it";
    }
    // Sorted because the order of the table's rows is not part of what is checked.
    comments.sort();
    EXPECT_EQ(comments, (QStringList{"второе", "первое", "третье"}));
    removal->resize(removal->minimumSize() + QSize(200, 0));
    // The name column gets a quarter of the width left after 108 pixels, rounded down: a table 908
    // wide gives 200. It is polled because the new layout comes with later events.
    QTRY_COMPARE(table->columnWidth(CTempEquip_Table::NameColumn), (table->width() - 108) / 4);

    QTreeWidgetItem* second = nullptr;
    for (int i = 0; i < table->topLevelItemCount(); ++i)
        if (table->getItemText(table->topLevelItem(i), CTempEquip_Table::CommentColumn) == "второе")
            second = table->topLevelItem(i);
    ASSERT_TRUE(second);
    // Read before OK is pressed, as the row goes away together with the dialog.
    const QString removedKey = table->getItemText(second, CTempEquip_Table::KeyColumn);
    qobject_cast<CTempEquip_TableItem*>(table->itemWidget(second, CTempEquip_Table::CheckColumn))
        ->checkBox->setChecked(true);
    QTest::mouseClick(removal->okButton, Qt::LeftButton);
    QTRY_COMPARE(rows(true).size(), 2);
    QTRY_COMPARE(drawn().size(), 2);
    QStringList left;
    for (const CSchModelTempEquipItem* placed : drawn())
        left << placed->record().keyLink;
    // The count alone would also be right if another ground had been removed, so the keys decide.
    EXPECT_FALSE(left.contains(removedKey));
}

// Places one element on the breaker and one on the cable, selects one in the list and the other on
// the scheme, and checks that the list's menu removes the one from the list.
TEST_F(DemoTempDialogs, TheListsMenuActsOnTheRowsItWasOpenedFor)
{
    set(cable11Breaker, false);
    QTRY_VERIFY_WITH_TIMEOUT(dead(cable11) == 1, 10000);
    for (const int place : {cable11Breaker, cable11}) {
        const char* text = place == cable11 ? "Установить изолирующий колпак..." : "Установить заземление...";
        entry(submenuOf(tempMenu({place})), text)->trigger();
        CPopTempEquipDialog* dialog = setDialog();
        ASSERT_TRUE(dialog);
        (dialog->sideRadioA1->isEnabled() ? dialog->sideRadioA1 : dialog->sideRadioB1)->click();
        dialog->slot_ok();
        QTRY_VERIFY(viewer->findChildren<CPopTempEquipDialog*>().isEmpty());
    }
    QTRY_COMPARE(drawn().size(), 2);
    viewer->slot_TempListExec();
    CVorListDialog* list = viewer->tempListDialog();
    ASSERT_TRUE(list);
    QTRY_COMPARE(list->tableList->rowCount(), 2);
    list->tableList->selectRow(0);
    const QList<CSchZironBaseItem*> rowItems = list->getListOfSelectedItems();
    ASSERT_EQ(rowItems.size(), 1);
    // The key tells the two elements apart for the rest of the test. It is copied because the item
    // itself is deleted with its element.
    const QString rowKey = static_cast<CSchModelTempEquipItem*>(rowItems.first())->record().keyLink;
    // The scheme has the other element selected: the menu's entries must not take it.
    viewer->model()->setAllUnselected();
    for (CSchModelTempEquipItem* placed : drawn())
        if (placed->record().keyLink != rowKey)
            placed->setSelected(true);

    QStringList offered;
    // Set before the request, since the signal does not return until the menu has closed. The
    // lambda runs while the menu is open, and the texts it gathers are read straight after the
    // signal.
    QTimer::singleShot(0, viewer, [&] {
        QMenu* menu = viewer->shownContextMenu();
        ASSERT_TRUE(menu);
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                offered << action->text();
        QAction* remove = entry(menu, "Снять временный элемент");
        ASSERT_TRUE(remove && remove->isEnabled());
        EXPECT_TRUE(entry(menu, "Паспорт временного элемента")->isEnabled());
        remove->trigger();
        // Closing the menu lets the emit below return.
        menu->close();
    });
    emit list->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(offered.contains("Ссылки")) << offered.join('|').toStdString();
    QTRY_COMPARE(drawn().size(), 1);
    EXPECT_NE(drawn().first()->record().keyLink, rowKey) << "the row's element went, the selected one stays";
}
