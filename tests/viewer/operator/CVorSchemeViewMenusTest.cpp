/*
 * Tests the context menus of the scheme viewer against a running test server: links,
 * server-defined entries, the operational log, alarm rows and the map. The fixture writes a copy
 * of the served scheme with a link added to the breaker, and stores calculation procedures on the
 * server that answer the menus' requests. A test writes its procedures first, then opens the
 * viewer, right-clicks an element and reads or triggers what the menu offers. The tests at the end
 * need no server and check how a link is chosen and turned into a run.
 */
#include "../TViewerSite.h"

#include "binding/TSchBindLink.h"
#include "client/CPopLogbookRecord.h"
#include "client/CVorCliSes.h"
#include "data/ServerText.h"
#include "data/protocol/EventCodes.h"
#include "dialogs/CVorListDialog.h"
#include "dialogs/CVorTableList.h"
#include "host/CWorkstationWindow.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "scheme/view/CSchView.h"
#include "server/CVorServer.h"
#include "support/TestRecords.h"
#include "viewer/operator/TSchLinks.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

/// The served scheme with a link on the breaker that opens the fixture's scheme in its place.
const QByteArray linkLine = R"(<link text="Тестовая схема" type="file" resource="test.xsde_"/>)";

class Menus : public ViewerSite
{
protected:
    // Runs before each test and leaves test.xsde_ as it was, so that the link in links.xsde_ has a
    // different scheme to open.
    void SetUp() override
    {
        const QString forms = site.folder() + "/files/forms/.xsde_/";
        QFile source(forms + "test.xsde_");
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QByteArray scheme = source.readAll();
        // The link is inserted right behind the breaker's position binding by matching its text
        // exactly. If the fixture's line were written differently, nothing would be replaced and
        // the copy would have no link.
        scheme.replace(R"(<meas id="102" prop="положение"/>)",
                       R"(<meas id="102" prop="положение"/>)" + linkLine);
        QFile linked(forms + "links.xsde_");
        ASSERT_TRUE(linked.open(QIODevice::WriteOnly));
        linked.write(scheme);
    }

    // Sets the server's answer to the request for an object's forms. Tests that are not about
    // forms pass "result = 0;", which yields no table and so adds no form links.
    void writeForms(const QByteArray& body) { writeProcedure("SrvReq_ObjectForms", 1, "key", body); }

    // Stores one server procedure as a Calculations record, with a key made from its name so that
    // several can stand side by side. The source is put together from the parts: Echo with
    // argument text and body B becomes "Echo(text) { B }". The pnum has to agree with the number
    // of names in arguments.
    void writeProcedure(const QByteArray& name, int pnum, const QByteArray& arguments, const QByteArray& body)
    {
        using F = NURFieldType;
        write(
            "Calculations",
            recordsOf({{"KeyLink", F::Char, 32}, {"name", F::Memo}, {"pnum", F::Int32}, {"source", F::Memo}},
                      {{"calc-" + name, name, pnum,
                        toServerText(QString::fromUtf8(name + "(" + arguments + ") { " + body + " }"))}}));
    }

    // Procedures a test relies on are written before this call. The window is given a size and
    // really exposed, because the menus are then opened by clicks on drawn elements.
    CVorSchemeView* openShown()
    {
        CVorSchemeView* viewer = open(QStringLiteral("FILE=links.xsde_"));
        EXPECT_TRUE(viewer && settled(viewer));
        viewer->window()->resize(1000, 800);
        viewer->window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(viewer->window()));
        return viewer;
    }

    /// The viewer's own actions by their names, the others by their texts.
    static QStringList texts(const QMenu* menu)
    {
        QStringList all;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                all << (action->objectName().isEmpty() ? action->text() : action->objectName());
        return all;
    }

    // Returns null both when the title is missing and when it belongs to a plain entry without a
    // submenu.
    static QMenu* submenu(const QMenu* menu, const QString& title)
    {
        for (QAction* action : menu->actions())
            if (action->menu() && action->text() == title)
                return action->menu();
        return nullptr;
    }
};

TEST_F(Menus, ARightClickOnABreakerOffersItsActionsAndItsLinkOpensTheScheme)
{
    // The first row names the opened scheme in capitals, so leaving it out takes a comparison that
    // ignores letter case. The other two rows come in the order Б, А, so the expected order cannot
    // be that of the table. One file name has a comma in it.
    writeForms(R"(var t = CTblNew(); CTblFldAdd(t, "file", fld_Memo); CTblFldAdd(t, "x", fld_Memo);
        CTblFldAdd(t, "caption", fld_Memo);
        var r = CTblRecNew(t); CRecFldPut(r, 0, "LINKS.XSDE_"); CRecFldPut(r, 2, "Сама схема"); CTblRecPost(r);
        r = CTblRecNew(t); CRecFldPut(r, 0, "b,c.xsde_"); CRecFldPut(r, 2, "Б"); CTblRecPost(r);
        r = CTblRecNew(t); CRecFldPut(r, 0, "a.xsde_"); CRecFldPut(r, 2, "А"); CTblRecPost(r);
        result = t;)");
    CVorSchemeView* viewer = openShown();
    ASSERT_TRUE(viewer);
    CSchZironBaseItem* breaker = viewer->model()->getZironItemFromId(11, 1, 1);
    QMenu* menu = rightClick(viewer, breaker);
    ASSERT_TRUE(menu);
    EXPECT_EQ(viewer->hintedItem(), breaker);
    const QStringList entries = texts(menu);
    for (const char* expected :
         {"actConfirm", "actConfirmAll", "actPassportObject", "Ссылки", "actOperLogRecord"})
        EXPECT_TRUE(entries.contains(QString::fromUtf8(expected))
                    || submenu(menu, QString::fromUtf8(expected)))
            << expected;
    EXPECT_TRUE(viewer->findChild<QAction*>(QStringLiteral("actPassportObject"))->isEnabled());

    // The scheme's own form is not offered; the others follow their captions, behind the own link.
    QMenu* links = submenu(menu, QStringLiteral("Ссылки"));
    ASSERT_TRUE(links);
    EXPECT_EQ(texts(links), QStringList({"Тестовая схема", "А", "Б"}));
    // The last entry is Б. Its comma must survive in the resource, and the key of the clicked
    // element is added as the object parameter.
    const TSchLinkRun comma = links->actions().last()->data().value<TSchLinkRun>();
    EXPECT_EQ(linkRunText(comma), QStringLiteral("b,c.xsde_;object=breaker"));

    // The first entry is the breaker's own link. It loads the other scheme into this same viewer,
    // and the load finishes later, hence the wait.
    links->actions().first()->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer->fileName() == QLatin1String("test.xsde_"); }))
        << viewer->fileName().toStdString();
}

TEST_F(Menus, ALinkEntryRunsItsOwnLinkWhateverItemTheViewerWorksOnLater)
{
    writeForms("result = 0;");
    CVorSchemeView* viewer = openShown();
    ASSERT_TRUE(viewer);
    // A submenu built for the breaker by another menu, such as a list's or a composite window's.
    QMenu other;
    ASSERT_TRUE(viewer->createLinkMenu(viewer->model()->getZironItemFromId(11, 1, 1), &other, viewer,
                                       SLOT(slot_LinkExecute())));
    // The right click makes the line the viewer's current item; hiding the menu chooses nothing
    // from it.
    rightClick(viewer, viewer->model()->getZironItemFromId(12, 1, 1))->hide();
    // Without this the test would prove nothing: an entry that looked up the current item would
    // still find the breaker.
    ASSERT_NE(viewer->hintedItem(), viewer->model()->getZironItemFromId(11, 1, 1));
    submenu(&other, QStringLiteral("Ссылки"))->actions().first()->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer->fileName() == QLatin1String("test.xsde_"); }));
}

TEST_F(Menus, TheEmptySchemeGetsTheCommonMenuAndAFailedFormRequestDisablesTheLinks)
{
    writeForms("result = 0;");
    CVorSchemeView* viewer = openShown();
    ASSERT_TRUE(viewer);
    CSchZironBaseItem* breaker = viewer->model()->getZironItemFromId(11, 1, 1);
    // Makes the breaker the current item first, so that the null checked below is a real reset and
    // not just the initial state.
    rightClick(viewer, breaker);
    QMenu* common = rightClick(viewer, nullptr);
    ASSERT_TRUE(common);
    EXPECT_EQ(viewer->hintedItem(), nullptr);
    EXPECT_FALSE(texts(common).contains(QStringLiteral("Ссылки")));
    common->hide();

    // The forms request is the next one sent after the menus' own.
    CSchZironBaseItem* line = viewer->model()->getZironItemFromId(12, 1, 1);
    // Must stand directly before the right click, since the fault hits the next request sent,
    // whatever it is.
    transport().inject(1, CFaultyTransport::Fault::NotSent);
    QMenu* menu = rightClick(viewer, line);
    ASSERT_TRUE(menu);
    QMenu* links = submenu(menu, QStringLiteral("Ссылки"));
    ASSERT_TRUE(links);
    // The submenu stays visible but disabled after a failure, whereas on empty ground it is
    // missing altogether.
    EXPECT_FALSE(links->isEnabled());
    EXPECT_EQ(viewer->lastError(), QString()) << "a failed menu request is no failed load";
}

TEST_F(Menus, TheServersMenuHangsItsTreeInTheObjectMenuAndItsCommandsRun)
{
    writeForms("result = 0;");
    // The breaker's key and its position's id come as arguments; the message entry is listed before the
    // submenu that holds it.
    writeProcedure("GetMenuForEquipment", 2, "key, meas", R"(var t = CTblNew();
        CTblFldAdd(t, "id", fld_Int); CTblFldAdd(t, "parent_id", fld_Int); CTblFldAdd(t, "caption", fld_Memo);
        CTblFldAdd(t, "action", fld_Int); CTblFldAdd(t, "enabled", fld_Bool); CTblFldAdd(t, "func_name", fld_Memo);
        CTblFldAdd(t, "param", fld_Memo);
        var r = CTblRecNew(t); CRecFldPut(r, 0, 2); CRecFldPut(r, 1, 1); CRecFldPut(r, 2, "Ключ"); CRecFldPut(r, 3, 1);
        CRecFldPut(r, 4, 1); CRecFldPut(r, 5, "Echo"); CRecFldPut(r, 6, "STR=" + key + " " + meas); CTblRecPost(r);
        r = CTblRecNew(t); CRecFldPut(r, 0, 1); CRecFldPut(r, 1, 0); CRecFldPut(r, 2, "Сервер"); CRecFldPut(r, 3, 0);
        CRecFldPut(r, 4, 1); CTblRecPost(r);
        r = CTblRecNew(t); CRecFldPut(r, 0, 3); CRecFldPut(r, 1, 1); CRecFldPut(r, 2, "Нельзя"); CRecFldPut(r, 3, 4);
        CRecFldPut(r, 4, 0); CTblRecPost(r);
        result = t;)");
    // Returns its argument with a prefix, so the message shows exactly what the menu entry passed
    // on.
    writeProcedure("Echo", 1, "text", "result = \"ответ: \" + text;");
    using F = NURFieldType;
    write("Measurement", recordsOf({{"KeyLink", F::Char, 32}, {"inService", F::Bool}}, {{"pos-102", true}},
                                   NURFlags::Changed));
    CVorSchemeView* viewer = openShown();
    ASSERT_TRUE(viewer);
    QMenu* menu = rightClick(viewer, viewer->model()->getZironItemFromId(11, 1, 1));
    ASSERT_TRUE(menu);
    QMenu* server = submenu(menu, QStringLiteral("Сервер"));
    ASSERT_TRUE(server);
    // The table lists entry 2 under 1, then entry 1 under 0, then entry 3 under 1. Entry 1 thus
    // becomes the submenu Сервер, and the two others hang in it in table order, although the first
    // of them was listed before its parent.
    EXPECT_EQ(texts(server), QStringList({"Ключ", "Нельзя"}));
    EXPECT_FALSE(server->actions().last()->isEnabled());
    server->actions().last()->trigger();
    EXPECT_FALSE(viewer->popMessageBox() && viewer->popMessageBox()->isVisible())
        << "a disabled entry does nothing";

    server->actions().first()->trigger();
    ASSERT_TRUE(viewer->popMessageBox());
    EXPECT_TRUE(viewer->popMessageBox()->isVisible());
    // The procedure got key "breaker" and meas 102 and built the parameter "STR=breaker 102". Echo
    // receives the part behind "STR=" as text and puts its prefix before it.
    EXPECT_EQ(viewer->popMessageBox()->text(), QStringLiteral("ответ: breaker 102"));
}

TEST_F(Menus, TheOperationalLogEntryOpensTheLogWindowWhereARecordIsWritten)
{
    writeForms("result = 0;");
    CVorSchemeView* viewer = openShown();
    ASSERT_TRUE(viewer);
    CSchZironBaseItem* breaker = viewer->model()->getZironItemFromId(11, 1, 1);
    // This action belongs to the viewer and not to one menu, so it is looked up once and its state
    // is read again after each right click.
    auto* log = viewer->findChild<QAction*>(QStringLiteral("actOperLogRecord"));
    rightClick(viewer, breaker);
    EXPECT_FALSE(log->isEnabled()) << "the user has no right to write in the log";

    ASSERT_TRUE(site.server().grantRight("dispatcher1", "OperLog"));
    // The menu is opened again after the grant, so that the entry is worked out with the new
    // right. It also leaves the element's key in the action's data, which the log window then
    // takes as its object.
    rightClick(viewer, breaker)->hide();
    ASSERT_TRUE(log->isEnabled());
    EXPECT_EQ(log->data().toString(), QStringLiteral("breaker"));
    log->trigger();
    auto* window = viewer->findChild<CPopLogbookRecord*>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->objectKey(), QStringLiteral("breaker"));
    EXPECT_EQ(window->records->topLevelItemCount(), 0);

    window->text->insertPlainText(QStringLiteral("Осмотрен, замечаний нет"));
    QTest::mouseClick(window->writeButton, Qt::LeftButton);
    // The row is there as soon as the click returns, so no wait is needed; on failure the window's
    // status text is printed.
    ASSERT_EQ(window->records->topLevelItemCount(), 1) << window->status->text().toStdString();
    EXPECT_EQ(window->records->topLevelItem(0)->text(2), QStringLiteral("Осмотрен, замечаний нет"));
    // The emptied field tells a written record from a refused one, whose text stays for another
    // try.
    EXPECT_TRUE(window->text->toPlainText().isEmpty());

    // A record the server refuses keeps its text and says why.
    transport().inject(1, CFaultyTransport::Fault::NotSent);
    window->text->insertPlainText(QStringLiteral("Вторая запись"));
    QTest::mouseClick(window->writeButton, Qt::LeftButton);
    EXPECT_EQ(window->records->topLevelItemCount(), 1);
    EXPECT_EQ(window->text->toPlainText(), QStringLiteral("Вторая запись"));
    EXPECT_FALSE(window->status->text().isEmpty());
}

TEST_F(Menus, AnAlarmRowsMenuAcknowledgesItsRowsAndGoesWithTheListThatALoadDeletes)
{
    writeForms("result = 0;");
    CVorCliSes& session = *workstation().session();
    // The event is sent as one block and its reply awaited before the viewer opens, so that the
    // alarm is already on the server when the list is filled.
    ASSERT_EQ(session.BlockBeg(), 0);
    ASSERT_TRUE(session.EventNew(0.0, 0.0, EventCode::alarmHigh, "line",
                                 toServerText(QStringLiteral("id=202,P ВЛ 110: Выше аварийного предела")), {},
                                 nullptr, 0, {}));
    TCliReply block(&session);
    ASSERT_TRUE(session.BlockEnd(true, block.slot()));
    ASSERT_TRUE(block.wait());
    CVorSchemeView* viewer = openShown();
    ASSERT_TRUE(viewer);
    viewer->findChild<QAction*>(QStringLiteral("actAlarmList"))->trigger();
    CVorListDialog* list = viewer->alarmListDialog();
    ASSERT_TRUE(list && list->tableList->rowCount() > 0);
    // The menu works on the selected rows; the item of this row is later expected as the viewer's
    // current one.
    list->tableList->selectRow(0);

    // The list's menu blocks while it is open: what it offers is read, and its entry chosen, meanwhile.
    QStringList offered;
    bool acknowledged = false;
    // Has to be queued before the signal below is emitted, because that call returns only after
    // the menu closes. The zero timer then fires inside the menu's own event loop.
    QTimer::singleShot(0, viewer, [&] {
        QMenu* menu = viewer->shownContextMenu();
        ASSERT_TRUE(menu);
        // The list is the menu's parent, so deleting the list deletes the menu as well.
        EXPECT_EQ(menu->parent(), list);
        offered = texts(menu);
        const int before = transport().sentCount();
        for (QAction* action : menu->actions())
            if (action->text() == viewer->findChild<QAction*>(QStringLiteral("actConfirm"))->text()) {
                EXPECT_TRUE(action->isEnabled());
                action->trigger();
                // Exactly one request must leave during the trigger itself. The result is kept in
                // a variable and checked once the menu has closed.
                acknowledged = transport().sentCount() == before + 1;
            }
        // Ends the menu's loop; otherwise the emit below would keep waiting.
        menu->close();
    });
    emit list->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(offered.contains(QStringLiteral("Ссылки")));
    EXPECT_TRUE(acknowledged) << "the menu's acknowledgement sends its rows' alarm";
    EXPECT_EQ(viewer->hintedItem(), list->getListOfSelectedItems().value(0)) << "the row's item";

    // A load deletes the list, and with it its menu; the item of the menu goes with its model.
    ASSERT_GE(viewer->SetParamCommand(QStringLiteral("FILE=links.xsde_")), 0);
    ASSERT_TRUE(settled(viewer));
    // Both pointers must have become null. Left as they were, they would point to a deleted menu
    // and a deleted item, and the next right click would touch them.
    EXPECT_EQ(viewer->shownContextMenu(), nullptr);
    EXPECT_EQ(viewer->hintedItem(), nullptr);
    QMenu* next = rightClick(viewer, nullptr);
    ASSERT_TRUE(next) << "the next menu is made without deleting the gone one again";
}

TEST_F(Menus, TheMapEntryAsksTheServerForTheObjectsKeyOnTheMapAndHandsItToTheHost)
{
    writeForms("result = 0;");
    // For the breaker the server answers "SAP-breaker".
    writeProcedure("GetGeoSapKey", 1, "key", "result = \"SAP-\" + key;");
    CVorSchemeView* viewer = openShown();
    ASSERT_TRUE(viewer);
    rightClick(viewer, viewer->model()->getZironItemFromId(11, 1, 1))->hide();
    auto* map = viewer->findChild<QAction*>(QStringLiteral("actGeoModule"));
    ASSERT_TRUE(map->isEnabled());
    map->trigger();
    // The workstation has no map module, and says so.
    CPopMessageBox* told = workstation().window()->messageBox();
    // The message comes from the workstation's window, not from the viewer's own box, and only
    // after the server has answered, so it is waited for.
    ASSERT_TRUE(QTest::qWaitFor([told] { return told->isVisible(); }));
    EXPECT_TRUE(told->text().contains(QStringLiteral("ГИС"))) << told->text().toStdString();
}

TEST(LinkRuns, ADoubleClickTakesAFileFirstThenTheLastOrTheHeadOfATrailingRunOfModules)
{
    struct Case {
        const char* name;
        QStringList types;
        int chosen;
    };
    // Each case gives the link types in order and the index expected. A file wins wherever it
    // stands, in any letter case, and the first of several is taken: module, FILE, file gives 1.
    // Without a file the last link is taken, so two functions give 1. If the list ends in modules
    // spelled alike, the first of that run is taken: function and three times Module gives 1,
    // while module followed by Module is no run and gives 2.
    const Case cases[] = {
        {"two identical modules", {"module", "module"}, 0},
        {"two functions", {"function", "function"}, 1},
        {"module then function", {"module", "function"}, 1},
        {"a file anywhere", {"module", "FILE", "file"}, 1},
        {"modules in other letter case are no run", {"function", "module", "Module"}, 2},
        {"a trailing run after others", {"function", "Module", "Module", "Module"}, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Sized in advance, because the list keeps pointers to the elements and a growing vector
        // would move them.
        std::vector<TSchBindLink> links(test.types.size());
        QVector<TSchBindLink*> list;
        for (int i = 0; i < test.types.size(); ++i) {
            links[i].type = test.types[i];
            list << &links[i];
        }
        EXPECT_EQ(doubleClickLink(list), list[test.chosen]);
    }
    // With no links there is nothing to choose, and the result is null.
    EXPECT_EQ(doubleClickLink({}), nullptr);
}

TEST(LinkRuns, AKindComesFromTheTypeAndTheTextKeepsItsParameters)
{
    TSchBindLink link;
    // The capital letter shows that the type is matched regardless of case.
    link.type = "Module";
    link.resource = "VorCpp.modCpp";
    link.param = "cpp_mod=a.b";
    EXPECT_EQ(linkRun(link).kind, QByteArray("RUN_MOD"));
    EXPECT_EQ(linkRunText(linkRun(link)), QStringLiteral("VorCpp.modCpp;cpp_mod=a.b"));
    // The resource is still set, so the empty kind can come from the type alone.
    link.type = "url";
    EXPECT_TRUE(linkRun(link).kind.isEmpty());
    link.type = "file";
    // A file is otherwise a type that runs, which leaves the missing resource as the reason for
    // the empty kind.
    link.resource.clear();
    EXPECT_TRUE(linkRun(link).kind.isEmpty()) << "a link without a resource runs nothing";
}

} // namespace
