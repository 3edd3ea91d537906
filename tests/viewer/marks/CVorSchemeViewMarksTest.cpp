/*
 * Follows marks through their whole life: rows in the server's table, the viewer's store, the
 * items on the scheme, the list window and the event journal. The fixture writes marks before the
 * viewer opens; later changes are written through a second session and reach the viewer as events,
 * so the tests wait for them with a running event loop. Being stored and being drawn are separate
 * states, and a closed request is the case that has only the first. A second fixture opens the
 * demonstration site and asks the server whether posters forbid control.
 */
#include "../TViewerSite.h"

#include "binding/TSchBindMeas.h"
#include "binding/TSchBindSde.h"
#include "binding/TSchBindTech.h"
#include "client/CVorCliSes.h"
#include "data/NuxTime.h"
#include "data/Packing.h"
#include "data/ServerText.h"
#include "data/protocol/Requests.h"
#include "dialogs/CVorListDialog.h"
#include "dialogs/CVorTableList.h"
#include "host/CWorkstationWindow.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchModelMarkItem.h"
#include "scheme/view/CSchHint.h"
#include "scheme/view/CSchHintTree.h"
#include "scheme/view/CSchHintTreeItem.h"
#include "scheme/view/CSchView.h"
#include "server/CVorServer.h"
#include "server/TEventJournal.h"
#include "server/TSiteSchema.h"
#include "support/TestRecords.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace {

using F = NURFieldType;
const NURField key{"KeyLink", F::Char, 32};
// addMarks() assigns values by position in this order, and stored() relies on the key being column
// 0.
const NURField markFields[] = {key,
                               {"MarkType", F::Char, 32},
                               {"Equip", F::Char, 32},
                               {"Creator", F::Char, 32},
                               {"TimeCreate", F::Double},
                               {"Coordinates", F::Memo},
                               {"request", F::Memo},
                               {"Text_", F::Memo}};

/// The small scheme with a catalogue of three mark types, a poster that may turn, one that may not move
/// and a text, and marks of dispatcher1 on its breaker, some of which the scheme cannot show.
class MarksOnScheme : public ViewerSite
{
protected:
    void SetUp() override
    {
        writeRecords(session(1), "MarkGroup", recordsOf({key, {"caption", F::Memo}}, {{"g", "Плакаты"}}));
        // Each type has its own trait to test: "poster" may turn, "fixed" may not move and names a
        // file outside its folder, and "note" has a font but no image.
        writeRecords(
            session(1), "MarkType",
            recordsOf({key,
                       {"caption", F::Memo},
                       {"text_", F::Memo},
                       {"params", F::Memo},
                       {"noMove", F::Bool},
                       {"MarkGroupKey", F::Char, 32}},
                      {{"poster", server("Заземлено"), "", "FileName=p.svg,CanRotate=1", false, "g"},
                       {"fixed", server("Не включать"), "", "FileName=../../site.sqlite", true, "g"},
                       {"note", server("Надпись"), server("Внимание"), "FontName=Tahoma", false, "g"}}));
        // Only m1 has a place on this scheme. m2 has one for another scheme, "broken" has a lone
        // quote, "closed" is a finished request, and the last three lack a known type, known
        // equipment or any equipment.
        addMarks({{"m1", "poster", "breaker", creator(), 1000.0, "\"test.xsde_=100.5,200,2,3\""},
                  {"m2", "note", "breaker", creator(), 1000.0, "other.xsde_=1,2,0,0", {}, server("Текст")},
                  {"broken", "fixed", "breaker", creator(), 1000.0, "\""},
                  {"closed", "poster", "breaker", creator(), 1000.0, {}, "<Request>wsClosed</Request>"},
                  {"untyped", "nothing", "breaker", creator(), 1000.0},
                  {"foreign", "poster", "elsewhere", creator(), 1000.0},
                  {"unbound", "poster", "", creator(), 1000.0}});
        viewer = open();
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(settled(viewer)) << viewer->lastError().toStdString();
    }

    static QByteArray server(const char* text) { return toServerText(QString::fromUtf8(text)); }
    CVorCliSes& session(int number) { return *site.workstation(number).session(); }
    // The key of the user logged in at the workstation, so that marks can be traced to "Диспетчер
    // 1".
    NURVar creator() { return NURVar(workstation().userParams.getValue("KeyLink").toUtf8()); }

    // A row may be shorter than the field list. "untyped" gives five of eight values, and its last
    // three fields are neither set nor flagged, just like a null in the middle.
    void addMarks(const std::vector<std::vector<NURVar>>& rows, NURFlags flag = NURFlags::New)
    {
        CNUArray records(markFields);
        for (const auto& values : rows) {
            NURData* rec = records.RecNew();
            for (std::size_t i = 0; i < values.size(); ++i)
                if (!values[i].isNull()) {
                    NURSetVal(NURFldByNum(records.type(), int(i)), rec, values[i]);
                    NURSetUser(NURFldByNum(records.type(), int(i)), rec, true);
                }
            NURSetFlags(rec, flag);
            records.RecPost(rec);
        }
        writeRecords(session(2), "Mark", records);
    }
    /// One field of a stored mark changed, as another workstation writes it.
    void change(const char* mark, const char* field, const NURVar& value)
    {
        // The record has only the key and one field, so the mark's other fields are not part of
        // the write. The field is declared with the value's own type, so a caller must pass the
        // column's type, such as 0.0 for a time.
        writeRecords(session(2), "Mark",
                     recordsOf({key, {field, value.type()}}, {{NURVar(mark), value}}, NURFlags::Changed));
    }

    // Null means that the mark is not drawn, which says nothing of whether its row is stored. The
    // pointer is looked up anew at each use, because events can remove the mark.
    Mark_struct* mark(const char* key) const { return viewer->model()->getMarkByKeyLink(key); }
    bool stored(const char* key) const
    {
        return viewer->markStore().markRows.find(0, NURVar(key)) != nullptr;
    }
    /// Codes and keys of the journal's mark events, in their order.
    QStringList journal()
    {
        // Events with the same time are put in order by rowid, so that the comparison does not
        // depend on the clock's resolution.
        const CNUArray table = selectRecords(
            session(1), "SELECT code, obj FROM Events WHERE code IN (5101, 5102) ORDER BY dt, rowid");
        QStringList events;
        for (const NURData* row : table.records())
            events << QStringLiteral("%1 %2").arg((*row)[0].toInt()).arg((*row)[1].toString());
        return events;
    }
    QAction* action(const char* name) const { return viewer->findChild<QAction*>(QLatin1String(name)); }
    /// Selects exactly these marks on the scheme, as clicks would.
    void select(std::initializer_list<const char*> keys)
    {
        // Cleared first, since selecting an item from code adds it to those already selected.
        viewer->model()->setAllUnselected();
        for (const char* k : keys)
            mark(k)->item->setSelected(true);
    }
    QStringList listTexts(int column) const
    {
        QStringList texts;
        for (const VorListDialog_Line_struct* row : viewer->markList()->storedRows())
            texts << row->texts.value(column);
        // Sorted, so that the tests do not depend on the order of the list; first() is then the
        // smallest text and not the top row.
        texts.sort();
        return texts;
    }

    CVorSchemeView* viewer = nullptr;
};

TEST_F(MarksOnScheme, EachRowIsDrawnWhereItsSchemeKeepsItOrBesideItsEquipment)
{
    // Of the seven rows written, m1, m2 and "broken" are drawn.
    EXPECT_EQ(viewer->model()->getNumberOfMarks(), 3);
    const Mark_struct* poster = mark("m1");
    ASSERT_NE(poster, nullptr);
    // The pair reads as x, y, scale step and quarter turns, so the final 3 gives 3 * 90 = 270
    // degrees.
    EXPECT_EQ(std::tuple(poster->x, poster->y, poster->scaleStep, poster->angle),
              std::tuple(100.5, 200.0, 2, 270));
    EXPECT_EQ(poster->item->pos(), QPointF(100.5, 200));
    EXPECT_EQ(poster->caption, "Заземлено");
    EXPECT_TRUE(poster->flags & Mark_struct::CanRotate);
    EXPECT_TRUE(poster->editable);
    EXPECT_TRUE(poster->imageFile.endsWith("/files/posters/p.svg")) << poster->imageFile.toStdString();

    // Without a pair for this scheme the mark lies at its equipment's anchor.
    const Mark_struct* note = mark("m2");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(QPointF(note->x, note->y), QPointF(300, 120));
    EXPECT_EQ(note->kind, "text");
    // The mark's own text goes before the "Внимание" of its type.
    EXPECT_EQ(note->text, "Текст");
    // The type's parameters name a font but no size, so this is the default size.
    EXPECT_EQ(note->fontSize, 20);

    // A poster named outside the posters folder reads as none, and a broken place is no place.
    const Mark_struct* broken = mark("broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->imageFile, "");
    EXPECT_EQ(QPointF(broken->x, broken->y), QPointF(300, 120));
    // The type sets noMove, and the item must therefore refuse dragging.
    EXPECT_FALSE(broken->item->flags() & QGraphicsItem::ItemIsMovable);
    EXPECT_FALSE(static_cast<CSchModelMarkItem*>(broken->item)->hasPoster());

    // A closed request is kept but not drawn; what this scheme cannot show leaves the store.
    EXPECT_EQ(mark("closed"), nullptr);
    EXPECT_TRUE(stored("closed"));
    for (const char* gone : {"untyped", "foreign", "unbound"})
        EXPECT_FALSE(stored(gone)) << gone;
    // With true the name ends in a dot, whereas the list shows it without one.
    EXPECT_EQ(viewer->markStore().UserName(creator(), true), "Диспетчер 1.");
}

TEST_F(MarksOnScheme, ChangesOfOtherWorkstationsFollowOnTheSchemeAndInTheList)
{
    action("actMarkList")->trigger();
    CVorListDialog* list = viewer->markList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), "Список пометок");
    // The two posters have no text of their own, which leaves two empty strings ahead of the
    // note's.
    EXPECT_EQ(listTexts(0), QStringList({"", "", "Текст"}));
    EXPECT_EQ(listTexts(1), QStringList({"В-110", "В-110", "В-110"}));
    EXPECT_EQ(listTexts(3).first(), NuxTime_to_DateTime(1000.0).toString("yyyy.MM.dd hh:mm:ss.zzz"));
    EXPECT_EQ(listTexts(4).first(), "Диспетчер 1");

    // A move on another workstation.
    change("m2", "Coordinates", NURVar(R"("other.xsde_=1,2,0,0","test.xsde_=50,60,0,1")"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mark("m2")->x == 50; }, 10000));
    // The pair for test.xsde_ is picked although another scheme's comes first, and its last
    // number, 1, is one quarter turn.
    EXPECT_EQ(mark("m2")->angle, 90);

    // A new mark, inserted twice by a load and an event, and then removed: one copy, and it goes.
    addMarks({{"m3", "poster", "breaker", creator(), 2000.0}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return mark("m3"); }, 10000));
    EXPECT_EQ(list->storedRows().size(), 4);
    // A time in TimeDestroy removes the mark; the row itself is not deleted by this write.
    change("m3", "TimeDestroy", NURVar(CTimeUTC()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mark("m3"); }, 10000));
    EXPECT_FALSE(stored("m3"));
    EXPECT_EQ(list->storedRows().size(), 3);

    // A request that opens is drawn and listed; one that closes leaves the scheme but stays stored.
    change("closed", "request", NURVar("<Request>wsOpened</Request>"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mark("closed"); }, 10000));
    EXPECT_EQ(list->storedRows().size(), 4);
    change("closed", "request", NURVar("<Request>wsClosed</Request>"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mark("closed"); }, 10000));
    EXPECT_TRUE(stored("closed"));
    EXPECT_EQ(list->storedRows().size(), 3);

    // Equipment this scheme does not show takes the mark away.
    change("m1", "Equip", NURVar("elsewhere"));
    // Unlike a closed request, a mark on equipment outside the scheme leaves the store too, not
    // only the drawing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stored("m1"); }, 10000));
    EXPECT_EQ(mark("m1"), nullptr);
    EXPECT_EQ(list->storedRows().size(), 2);
}

TEST_F(MarksOnScheme, TheOperatorsWritesComeBackAsEventsAndLeaveTheirJournal)
{
    Mark_struct chosen;
    // 1011 is the number that the binding gives item 11, the breaker.
    chosen.rtid = 1011;
    chosen.markType = "poster";
    chosen.x = 320;
    chosen.y = 90;
    chosen.comment = "Бригада 3";
    viewer->slot_MarkCreate(&chosen);
    Mark_struct* created = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Reset on every pass, so that a pointer found earlier is not taken for a current one.
            // The key is made during creation, so the comment identifies the mark.
            created = nullptr;
            for (const NURData* row : viewer->markStore().markRows.records())
                if (Mark_struct* m = viewer->model()->getMarkByKeyLink((*row)[0].toString());
                    m && m->comment == "Бригада 3")
                    created = m;
            return created != nullptr;
        },
        10000));
    EXPECT_EQ(QPointF(created->x, created->y), QPointF(320, 90));
    // Copied, because the key is needed after the restart, when the mark it was read from is gone.
    const QString createdKey = created->keyLink;
    EXPECT_EQ(createdKey.size(), 32);

    // Turning and growing the selection: the text mark may not turn, the poster at 2 grows to 3.
    select({"m1", "m2"});
    action("actMarkRotateRight")->trigger();
    // A right turn adds 90 degrees, and 270 + 90 wraps round to 0.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mark("m1")->angle == 0; }, 10000));
    EXPECT_EQ(mark("m2")->angle, 0);
    action("actMarkIncrease")->trigger();
    // The poster goes from step 2 to 3, and the note, which may be scaled though not turned, from
    // 0 to 1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mark("m1")->scaleStep == 3; }, 10000));
    EXPECT_EQ(mark("m1")->x, 100.5) << "the pair of this scheme keeps the place";
    QTest::qWait(0);
    EXPECT_EQ(mark("m2")->scaleStep, 1);

    // A move stores only this scheme's pair; the other scheme's pair survives.
    mark("m2")->item->setPos(10, 20);
    viewer->slot_ViewMarkPosChanged(mark("m2")->item);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QString stored =
                TSchMarks::text(viewer->markStore().markRows.find(0, NURVar("m2")), "Coordinates");
            // Until the event arrives the row has no pair for this scheme, and the default place
            // stands in so that the wait can go on.
            return TSchMarks::placeOf(stored, "test.xsde_").value_or(TSchMarkPlace{}).y == 20;
        },
        10000));
    // The pair written by the fixture was other.xsde_=1,2,0,0, so its x must still be 1 after the
    // move.
    EXPECT_EQ(
        TSchMarks::placeOf(TSchMarks::text(viewer->markStore().markRows.find(0, NURVar("m2")), "Coordinates"),
                           "other.xsde_")
            ->x,
        1);

    // Removing the selection, a request among it, removes only the plain marks.
    change("closed", "request", NURVar("<Request>wsOpened</Request>"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mark("closed"); }, 10000));
    select({"m1", "closed"});
    action("actMarkDelete")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mark("m1"); }, 10000));
    EXPECT_NE(mark("closed"), nullptr);
    // One creation and one removal are journalled. Turning, scaling and moving leave no entry, and
    // neither do the rows that the fixture writes directly.
    EXPECT_EQ(journal(), QStringList({"5101 " + createdKey, "5102 m1"}));

    // Everything written survives a restart of the whole site.
    viewer = nullptr;
    // The viewer does not outlive the restart, which is why the pointer is cleared before it and
    // set again by open().
    site.restart();
    viewer = open();
    ASSERT_TRUE(settled(viewer));
    EXPECT_EQ(mark("m1"), nullptr);
    ASSERT_NE(mark("m2"), nullptr);
    EXPECT_EQ(QPointF(mark("m2")->x, mark("m2")->y), QPointF(10, 20));
    EXPECT_NE(viewer->model()->getMarkByKeyLink(createdKey), nullptr);
}

TEST_F(MarksOnScheme, AnArchiveTimeShowsTheMarksValidThenAndNoneCanChange)
{
    const double removedAt = CTimeUTC();
    change("m1", "TimeDestroy", NURVar(removedAt));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mark("m1"); }, 10000));
    // A zero in TimeDestroy counts as not removed, so m2 must be shown both in the archive and at
    // the present time.
    change("m2", "TimeDestroy", NURVar(0.0));

    // The time is in seconds and Qt wants milliseconds. One second before the removal, m1 was
    // still valid.
    viewer->slot_SelectArchivDateTime(QDateTime::fromMSecsSinceEpoch(qint64((removedAt - 1) * 1000)));
    ASSERT_TRUE(settled(viewer));
    ASSERT_NE(viewer->archiveTime(), 0.0);
    for (const char* key : {"m1", "m2", "broken"}) {
        ASSERT_NE(mark(key), nullptr) << key;
        EXPECT_FALSE(mark(key)->editable);
        EXPECT_FALSE(mark(key)->item->flags() & QGraphicsItem::ItemIsMovable);
    }
    select({"m2"});
    // Has the states of the actions worked out again for the selection just made.
    viewer->slot_MarkListUpdate(nullptr);
    EXPECT_FALSE(action("actMarkDelete")->isEnabled());
    // Triggering a disabled action must do nothing; the row counts further down would show a
    // removal.
    action("actMarkDelete")->trigger();
    QMenu menu;
    EXPECT_FALSE(viewer->createMarkMenu(viewer->model()->getZironItemFromId(11, 1), &menu, viewer,
                                        SLOT(slot_MarkListExec())));

    // A list made before shows the marks of each time it is shown for.
    action("actMarkList")->trigger();
    // m1, m2 and "broken" are listed; the closed request is not.
    EXPECT_EQ(viewer->markList()->storedRows().size(), 3);
    // Goes back to the present, for which archiveTime() is 0.0. m1 is gone there, and two rows
    // remain.
    viewer->slot_TimeAutoUpdate(true);
    ASSERT_TRUE(settled(viewer));
    ASSERT_EQ(viewer->archiveTime(), 0.0);
    EXPECT_EQ(mark("m1"), nullptr);
    EXPECT_EQ(viewer->markList()->storedRows().size(), 2);
}

TEST_F(MarksOnScheme, MarkEntriesAndTheirStates)
{
    QMenu menu;
    ASSERT_TRUE(viewer->createMarkMenu(viewer->model()->getZironItemFromId(11, 1), &menu, viewer,
                                       SLOT(slot_MarkListExec())));
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions()[0]->text(), "Установить пометку...");
    // The entry carries the equipment's number in its data, which is how the slot learns what the
    // mark is for.
    EXPECT_EQ(menu.actions()[0]->data().toInt(), 1011);

    // Equipment without a key on the server is offered no mark, and none is written for it.
    viewer->binding().FindTech(1011)->equip.clear();
    QMenu none;
    EXPECT_FALSE(viewer->createMarkMenu(viewer->model()->getZironItemFromId(11, 1), &none, viewer,
                                        SLOT(slot_MarkListExec())));
    Mark_struct chosen;
    chosen.rtid = 1011;
    chosen.markType = "poster";
    viewer->slot_MarkCreate(&chosen);
    // Without a server key the creation is dropped before anything is written, so the journal has
    // no entry.
    EXPECT_EQ(journal(), QStringList());

    // A double click on a mark centres its equipment.
    viewer->window()->resize(300, 300);
    viewer->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer->window()));
    viewer->view()->setScale(4);
    // The view starts far from the breaker's anchor at (300, 120), so only a real centring comes
    // within the 20 units allowed below.
    viewer->view()->centerOn(700, 500);
    viewer->slot_viewLeftMouseDoubleClick(mark("m1")->item, 0, 0);
    const QPointF centre = viewer->view()->mapToScene(viewer->view()->viewport()->rect().center());
    EXPECT_LT(QLineF(centre, QPointF(300, 120)).length(), 20);

    // The first mark decides what the menu offers.
    viewer->createMarkContextMenu(mark("m2")->item, 0, 0);
    EXPECT_TRUE(action("actMarkIncrease")->isEnabled());
    // The note's type does not set CanRotate, while scaling and removal are open to it.
    EXPECT_FALSE(action("actMarkRotateLeft")->isEnabled());
    EXPECT_TRUE(action("actMarkDelete")->isEnabled());
    EXPECT_FALSE(viewer->shownContextMenu()->actions().contains(action("actMarkForm")));
    viewer->createMarkContextMenu(mark("m1")->item, 0, 0);
    EXPECT_TRUE(action("actMarkRotateLeft")->isEnabled());
    viewer->shownContextMenu()->close();

    change("closed", "request", NURVar("<Request>wsOpened</Request>"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mark("closed"); }, 10000));
    viewer->createMarkContextMenu(mark("closed")->item, 0, 0);
    // A request cannot be removed as a mark; its menu offers the printable form instead and names
    // the request for the command that follows.
    EXPECT_FALSE(action("actMarkDelete")->isEnabled());
    EXPECT_TRUE(viewer->shownContextMenu()->actions().contains(action("actMarkForm")));
    EXPECT_EQ(viewer->requestMark(), "closed");
    viewer->shownContextMenu()->close();
    // The printable form is the report module's, which this workstation has not; it says so, once.
    action("actMarkForm")->trigger();
    // The command uses up the named request even though the form cannot be shown.
    EXPECT_TRUE(viewer->requestMark().isEmpty());
    CPopMessageBox* told = workstation().window()->messageBox();
    ASSERT_TRUE(QTest::qWaitFor([told] { return told->isVisible(); }));
    EXPECT_TRUE(told->text().contains("VorPelmar.modViewer")) << told->text().toStdString();

    // The mark's item goes with its row, and the viewer lets go of it.
    change("closed", "TimeDestroy", NURVar(CTimeUTC()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mark("closed"); }, 10000));
    // The last menu was opened on this very item, so a pointer kept after the removal would point
    // to a deleted object.
    EXPECT_EQ(viewer->hintedItem(), nullptr);
}

TEST_F(MarksOnScheme, TheActionsTakeTheListsRowsOnlyWhileTheDispatcherWorksInTheList)
{
    viewer->window()->show();
    // Keyboard focus takes effect only in an active window, and focus is what decides between list
    // and scheme here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer->window()));
    action("actMarkList")->trigger();
    CVorListDialog* list = viewer->markList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->tableList->rowCount() == 3; }));
    // The note's row is found by its text, because the order of the table is not relied on.
    for (int row = 0; row < list->tableList->rowCount(); ++row)
        if (list->tableList->item(row, 0)->text() == "Текст")
            list->tableList->selectRow(row);
    list->tableList->setFocus();
    // Both sides now have a selection, m2 in the list and m1 on the scheme, so the result shows
    // which one the action took.
    select({"m1"});
    // The steps are kept as numbers, since the marks themselves change with the events that
    // follow.
    const int listed = mark("m2")->scaleStep;
    const int selected = mark("m1")->scaleStep;

    action("actMarkIncrease")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mark("m2")->scaleStep == listed + 1; }, 10000));
    EXPECT_EQ(mark("m1")->scaleStep, selected) << "the scheme's selection waits while the list is worked in";

    // A closed list keeps its selection, but the scheme is what the dispatcher works on again.
    list->close();
    viewer->view()->setFocus();
    // Building the menu brings the states of the actions up to date for the scheme's selection.
    viewer->createMarkContextMenu(mark("m1")->item, 0, 0);
    EXPECT_TRUE(action("actMarkIncrease")->isEnabled());
    viewer->shownContextMenu()->close();
    action("actMarkIncrease")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mark("m1")->scaleStep == selected + 1; }, 10000));
    // Still one step above the start: the closed list's selection must not be scaled a second
    // time.
    EXPECT_EQ(mark("m2")->scaleStep, listed + 1);
}

TEST_F(MarksOnScheme, AMarkIsHintedOutsideHintModeAndAnOpenRequestOnlyByItself)
{
    viewer->window()->resize(1000, 800);
    viewer->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer->window()));
    CSchView* view = viewer->view();
    // A short delay, so that each hint appears soon after the pointer comes to rest.
    view->setHintDelay(10);
    CSchHint* hint = view->objHint;
    const auto rest = [&](const char* key) {
        // Hidden first, otherwise a hint left from the mark before would satisfy the wait at once.
        hint->hide();
        view->centerOn(mark(key)->item);
        const QPoint at = view->mapFromScene(mark(key)->item->sceneBoundingRect().center());
        QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // The move is sent straight to the viewport, so the test does not depend on where the real
        // pointer is.
        QApplication::sendEvent(view->viewport(), &move);
        return QTest::qWaitFor([&] { return hint->isVisible(); }, 5000);
    };
    const auto cell = [&](QTreeWidgetItem* row, int column) {
        // A cell with formatted text is drawn by a widget and leaves the row's own text aside, so
        // the widget is asked first.
        if (auto* widget = qobject_cast<CSchHintTreeItem*>(hint->tree->itemWidget(row, column)))
            return widget->label->text();
        return row->text(column);
    };
    // m2 and "broken" both lie at the breaker's anchor, so m2 is moved off to be the only mark
    // under the pointer.
    mark("m2")->item->setPos(600, 500);
    ASSERT_TRUE(rest("m2"));
    QTreeWidgetItem* top = hint->tree->topLevelItem(0);
    EXPECT_EQ(cell(top, 0), "Пометка");
    EXPECT_TRUE(cell(top, 1).contains("Текст"));
    EXPECT_TRUE(cell(top->child(0), 1).contains("В-110"));
    EXPECT_TRUE(cell(top->child(3), 1).contains("Диспетчер 1"));
    EXPECT_GT(hint->tree->topLevelItemCount(), 1) << "the equipment follows";

    change("closed", "request", NURVar("<Request>wsOpened</Request>"));
    change("closed", "Comment", NURVar(toServerText("SelfNumber=118;NotesWorkContent=<b>Ремонт</b>")));
    // The two changes travel as separate events, and the hint may be opened only when both have
    // arrived.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return mark("closed") && mark("closed")->comment.contains("118"); }, 10000));
    mark("closed")->item->setPos(100, 500);
    ASSERT_TRUE(rest("closed"));
    // An open request is shown alone, without the lines of its equipment that follow an ordinary
    // mark.
    EXPECT_EQ(hint->tree->topLevelItemCount(), 1);
    top = hint->tree->topLevelItem(0);
    EXPECT_EQ(cell(top, 0), "Заявка");
    EXPECT_TRUE(cell(top->child(0), 1).contains("118"));
    EXPECT_TRUE(cell(top->child(2), 1).contains("&lt;b&gt;")) << "an outside text is no markup";
}

TEST_F(MarksOnScheme, ARenamedCreatorIsNamedAnewInTheList)
{
    action("actMarkList")->trigger();
    ASSERT_EQ(listTexts(4), QStringList({"Диспетчер 1", "Диспетчер 1", "Диспетчер 1"}));
    // Only the last name is written. The list must then combine the new "Иванова" with the part of
    // the name it already knew.
    writeRecords(
        session(2), "Users",
        recordsOf({key, {"lastName", F::Memo}}, {{creator(), server("Иванова")}}, NURFlags::Changed));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listTexts(4).first() == "Иванова 1"; }, 10000));
    // The store's own lookup has to give the new name too, not only the rows of the list.
    EXPECT_EQ(viewer->markStore().UserName(creator(), true), "Иванова 1.");
}

TEST_F(MarksOnScheme, AnInsertOfARowTheStoreHoldsIsAnUpdate)
{
    // As the server sends it, for a row that a load running meanwhile read already.
    const TTableDef& table = *SiteSchema::table("Mark");
    CNUArray row(table.fields());
    // The values follow the column order of the site's table, which differs from markFields; the
    // nulls fill columns this test does not need.
    row.append({NURVar::fixedText("m2"), NURVar::fixedText("note"), NURVar::fixedText("breaker"), NURVar(),
                NURVar::fixedText(creator().toBytes()), NURVar(1000.0), NURVar(),
                NURVar("test.xsde_=70,80,0,0")});
    // All fields are flagged, the empty ones included, as the event is to carry a whole row.
    for (int i = 0; i < row.fieldCount(); ++i)
        NURSetUser(NURFldByNum(row.type(), i), row.at(0), true);
    NUXCliParam inserted = eventMessage(TEventJournal::rowChange(601, table, *row.at(0), {}));
    // The event is handed over directly, so its effect can be checked at once without waiting.
    ASSERT_TRUE(viewer->MessageData(&inserted));
    // A second copy under the same key would outlive a removal, which takes the row found by that
    // key.
    EXPECT_EQ(viewer->markStore().markRows.findAll(0, NURVar("m2")).size(), 1);
    EXPECT_EQ(mark("m2")->x, 70);

    change("m2", "TimeDestroy", NURVar(CTimeUTC()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mark("m2"); }, 10000));
    EXPECT_FALSE(stored("m2")) << "no copy outlives the removal";
}

} // namespace

namespace {

/// The demonstration site's substation, whose marks come with the site.
class DemoMarks : public ViewerSite
{
protected:
    DemoMarks() : ViewerSite(TTestSite::Content::Demo) {}

    /// Why the server would refuse a command of the switch position of the named equipment; empty when
    /// it would take it.
    QString refusal(const QString& name)
    {
        // Walks from the binding's groups to the equipment of that name and on to its switch
        // position, the measurement with signal kind 1.
        for (const auto& sde : viewer->binding().sdes)
            for (const TSchBindTech* tech : sde->techs)
                if (tech->name == name)
                    for (const TSchBindMeas* meas : tech->meas)
                        if (meas->signalKind == 1) {
                            const QByteArray id = QByteArray::number(meas->id);
                            TCliReply reply(workstation().session());
                            // The measurement's id is sent as decimal text. A command that cannot
                            // be sent or gets no reply gives "?", which matches none of the
                            // expected answers.
                            if (!workstation().session()->PacketExec(
                                    Packet::remoteControlTest, id.constData(), int(id.size()), reply.slot())
                                || !reply.wait())
                                return "?";
                            return reply.code() == 0 ? QString() : fromServerText(reply.text());
                        }
        // Also reached when the equipment exists but has no switch position.
        return "no such equipment";
    }

    CVorSchemeView* viewer = nullptr;
};

TEST_F(DemoMarks, APosterATextAndAnOpenRequestAreDrawnAndThePosterForbidsControl)
{
    // Granted first, so that a refusal comes from the poster and not from the dispatcher's rights.
    ASSERT_TRUE(site.server().grantRight("dispatcher1", "RemoteControl"));
    viewer = open(QStringLiteral("FILE=ps-severnaya.xsde"));
    ASSERT_TRUE(viewer && settled(viewer)) << (viewer ? viewer->lastError().toStdString() : "");
    QStringList kinds;
    for (const NURData* row : viewer->markStore().markRows.records())
        if (const Mark_struct* mark =
                viewer->model()->getMarkByKeyLink(QString::fromUtf8((*row)[0].toBytes())))
            kinds << mark->kind + (TSchMarks::isRequest(row) ? " request" : "");
    kinds.sort();
    EXPECT_EQ(kinds, QStringList({"imageFile", "imageFile request", "text"}));

    // The poster blocks its own switch, while the neighbouring one gives an empty refusal, so the
    // ban does not spread over the substation.
    EXPECT_EQ(refusal("В-10 Ф-12"), "Телеуправление запрещено плакатом");
    EXPECT_EQ(refusal("В-10 Ф-13"), "");
}

} // namespace
