/*
 * Drives a scheme viewer against a test server and checks what tracing and the equipment lists
 * show to the user. The Topology fixture writes a small network into the server's tables,
 * publishes switch positions and opens the viewer; DemoTrace keeps its helpers but opens the
 * demonstration scheme instead. Tests choose entries from the object menu, trigger actions or emit
 * shortcut signals, then read traceShown() or the list dialogs. Trace results are there as soon as
 * the trigger returns, whereas styles and published values arrive later, so checks on those poll
 * with a timeout.
 */
#include "../TViewerSite.h"

#include "client/CVorCliSes.h"
#include "data/NuxTime.h"
#include "data/ServerText.h"
#include "dialogs/CVorListDialog.h"
#include "dialogs/CVorTableList.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "server/CVorServer.h"
#include "support/TestRecords.h"
#include "viewer/controls/CVorAction.h"

#include <QMenu>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <set>
#include <stdexcept>

namespace {

// Compared as an exact string with the selection style names of an element, so it must match the
// viewer's own spelling.
const QString traceStyle = QStringLiteral("ЗИРОН_ТРАССИРОВКА");
// Measurement ids passed to publish(). SetUp() writes the row that ties 302 to the ground
// disconnector; 102 is used without a row being written here.
enum : int { breakerPosition = 102, groundPosition = 302 };

/// The served scheme on a network that the server solves: a source feeds the breaker, which feeds the
/// line, and a ground disconnector off the scheme closes onto the line's far end:
///
///   src cn0 -breaker- cn1 -line- cn2 -gnd
class Topology : public ViewerSite
{
protected:
    Topology() = default;
    explicit Topology(TTestSite::Content content) : ViewerSite(content) {}

    void SetUp() override
    {
        using F = NURFieldType;
        const NURField key{"KeyLink", F::Char, 32};
        // These names come back in the topology lists: the sources list must show "Система" and
        // the ground list "ЗН ВЛ 110".
        write("IdentifiedObject", recordsOf({key, {"ClassName", F::Memo}, {"name_", F::Memo}},
                                            {{"src", "ExternalNetworkInjection", toServerText("Система")},
                                             {"gnd", "GroundDisconnector", toServerText("ЗН ВЛ 110")}}));
        // Only "src" is marked as a source, so every trace towards a source in this network has to
        // end there.
        write("Equipment", recordsOf({key, {"normalyInService", F::Bool}, {"isSource", F::Bool}},
                                     {{"src", true, true},
                                      {"breaker", true, false},
                                      {"line", true, false},
                                      {"gnd", true, false}}));
        // Equipment is joined by sharing a ConnectivityNodeKey: t2 and t3 both name cn1, which
        // connects the breaker to the line. The source and the ground disconnector have a single
        // terminal each and so end the chain.
        write("Terminal", recordsOf({key,
                                     {"sequencenumber", F::Int32},
                                     {"ConnectivityNodeKey", F::Char, 32},
                                     {"ConductingEquipmentKey", F::Char, 32}},
                                    {{"t0", 1, "cn0", "src"},
                                     {"t1", 1, "cn0", "breaker"},
                                     {"t2", 2, "cn1", "breaker"},
                                     {"t3", 1, "cn1", "line"},
                                     {"t4", 2, "cn2", "line"},
                                     {"t5", 1, "cn2", "gnd"}}));
        // Gives the ground disconnector a position measurement, so that publishing 302 opens or
        // closes it in the server's network.
        write("Measurement", recordsOf({key,
                                        {"locId", F::Int32},
                                        {"PowerSystemResourceKey", F::Char, 32},
                                        {"type_loc", F::Memo},
                                        {"measClass", F::Int32},
                                        {"signalKind", F::Int32}},
                                       {{"pos-302", groundPosition, "gnd", "position", 1, 1}}));
        // Starting state: breaker closed, ground disconnector open. The last two numbers are
        // times; later publications use 2000 so that they come after these.
        site.server().publish({breakerPosition, true, 0, 1000, 1000});
        site.server().publish({groundPosition, false, 0, 1000, 1000});
        viewer = open();
        // A fatal failure in SetUp() makes gtest skip the test body, which is why the tests use
        // the viewer without checking it again.
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(settled(viewer)) << viewer->lastError().toStdString();
        viewer->window()->resize(1000, 800);
        viewer->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer->window()));
    }

    // Looks up by element id (level 1), not by equipment id. The element must be on the scheme,
    // because wearsTrace() and several tests dereference the result directly.
    CSchZironBaseItem* element(int rtid) const { return viewer->model()->getZironItemFromId(rtid, 1, 1); }
    QAction* action(const char* name) const { return viewer->findChild<QAction*>(QLatin1String(name)); }
    bool wearsTrace(int rtid) const { return element(rtid)->getSelectionStyleNames().contains(traceStyle); }
    /// Waits until the refresh has drawn the elements with and without the trace style.
    bool traceDrawn(std::initializer_list<int> traced, std::initializer_list<int> plain) const
    {
        // qWaitFor() keeps processing events while it polls, which lets the refresh run; it gives
        // false after 10 seconds. An empty list puts no condition on its side, so traceDrawn({},
        // {12, 13, 14}) waits only for the style to be gone.
        return QTest::qWaitFor(
            [&] {
                return std::all_of(traced.begin(), traced.end(), [this](int id) { return wearsTrace(id); })
                       && std::none_of(plain.begin(), plain.end(), [this](int id) { return wearsTrace(id); });
            },
            10000);
    }

    /// The object menu of the element, as a right click opens it.
    QMenu* objectMenu(int rtid) const
    {
        // Calls the slot directly instead of sending a mouse event. Some tests ignore the menu
        // returned and open it just so that the element is the menu's object when they trigger an
        // action next.
        viewer->slot_viewRightMouseClick(element(rtid), 10, 10);
        return viewer->shownContextMenu();
    }
    // Depth-first search for an exact text; the first match wins and null means no match. An
    // action that opens a submenu is compared before its submenu is entered, so the title of a
    // submenu can be found as well.
    static QAction* entry(const QMenu* menu, const QString& text)
    {
        for (QAction* action : menu->actions()) {
            if (action->text() == text)
                return action;
            if (action->menu())
                if (QAction* inner = entry(action->menu(), text))
                    return inner;
        }
        return nullptr;
    }
    /// The texts of a list's visible columns, row by row.
    static QStringList rows(const CVorListDialog* list, int columns)
    {
        // Each row becomes one string of its first cells, for example "Выключатель|В-110" for two
        // columns. Every cell asked for must hold an item.
        QStringList texts;
        for (int row = 0; row < list->tableList->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < columns; ++column)
                cells << list->tableList->item(row, column)->text();
            texts << cells.join(QLatin1Char('|'));
        }
        return texts;
    }

    // Null until SetUp() has opened the scheme; DemoTrace fills the same pointer from its own
    // SetUp().
    CVorSchemeView* viewer = nullptr;
};

TEST_F(Topology, AMenuEntryTracesItsItemAndTheResetClearsIt)
{
    // The breaker is selected, but the menu is the line's.
    element(11)->setSelected(true);
    // Element 12 belongs to the line, while 11, the selected one, is the breaker. A trace that
    // started from the selection would not mark the line.
    QMenu* menu = objectMenu(12);
    ASSERT_NE(menu, nullptr);
    QAction* fromSource = entry(menu, QStringLiteral("От центра питания"));
    ASSERT_NE(fromSource, nullptr);
    // The parent widget of the action is the submenu that holds it, so this checks that the whole
    // trace submenu can be used.
    EXPECT_TRUE(fromSource->parentWidget()->isEnabled());
    fromSource->trigger();
    // Every element of the line carries the trace; the breaker is no conductor.
    EXPECT_EQ(viewer->traceShown().traced.size(), 3);
    EXPECT_TRUE(traceDrawn({12, 13, 14}, {11}));
    // traced holds scheme elements and result holds equipment, so the two threes differ in
    // meaning: elements 12, 13 and 14 all draw the one line, while the result adds up source,
    // breaker and line. The open ground disconnector is in neither.
    EXPECT_EQ(viewer->traceShown().result.size(), 3) << "source, breaker and line";

    // The idle handler is called by hand so that the enabled state read next reflects the trace
    // just shown.
    viewer->AppIdleEvent();
    EXPECT_TRUE(action("actTraceReset")->isEnabled());
    objectMenu(12);
    entry(viewer->shownContextMenu(), QStringLiteral("Сбросс трассировки"))->trigger();
    // The trace is dropped as soon as the entry is triggered, but the style leaves the elements
    // only with the next refresh, hence the wait below.
    EXPECT_FALSE(viewer->traceShown().active);
    EXPECT_TRUE(traceDrawn({}, {12, 13, 14}));
}

TEST_F(Topology, TheKeyTracesTheSelectionAndADeadLineHasNoPath)
{
    objectMenu(12);
    viewer->AppIdleEvent();
    // The shortcut is an object of its own inside the action, with its own enabled state, and only
    // the derived type gives access to it.
    auto* toSource = static_cast<CVorAction<CVorSchemeView>*>(action("actTraceToSource"));
    ASSERT_TRUE(toSource->windowShortcut()->isEnabled());
    // The selected breaker's path runs through no conductor: the trace is shown, with nothing marked.
    element(11)->setSelected(true);
    // Emitting the signal stands in for the key press and does not depend on keyboard focus.
    emit toSource->windowShortcut()->activated();
    EXPECT_TRUE(viewer->traceShown().active);
    // The path from the breaker holds the source and the breaker itself. The breaker is no
    // conductor and the source is not drawn, so nothing is left to mark.
    EXPECT_EQ(viewer->traceShown().result.size(), 2);
    EXPECT_TRUE(viewer->traceShown().traced.isEmpty());

    site.server().publish({breakerPosition, false, 0, 2000, 2000});
    element(11)->setSelected(false);
    element(12)->setSelected(true);
    // Waits until the open position has travelled through the server to the viewer; a trace asked
    // earlier could still be answered for the closed breaker.
    ASSERT_TRUE(QTest::qWaitFor([this] { return viewer->binding().FindMeas(102)->boolByte() == 0; }, 10000));
    emit toSource->windowShortcut()->activated();
    EXPECT_TRUE(viewer->traceShown().active);
    // A trace that finds no path still counts as shown: active stays true with an empty result, so
    // neither can be derived from the other.
    EXPECT_EQ(viewer->traceShown().result.size(), 0);
}

TEST_F(Topology, AFailedTraceSaysSoAndKeepsTheTraceShownAsItWas)
{
    objectMenu(12);
    action("actTraceFromSource")->trigger();
    ASSERT_EQ(viewer->traceShown().traced.size(), 3);
    // Injected after the first trace has succeeded, so that there is a trace on show which the
    // failing request could damage.
    transport().inject(1, CFaultyTransport::Fault::NotSent);
    action("actTraceMultiSource")->trigger();
    ASSERT_NE(viewer->popMessageBox(), nullptr);
    EXPECT_TRUE(viewer->popMessageBox()->isVisible());
    EXPECT_TRUE(viewer->popMessageBox()->text().contains(QStringLiteral("не выполнена")))
        << viewer->popMessageBox()->text().toStdString();
    // The message has to say two things: that the trace was not carried out, and that the previous
    // one is still displayed.
    EXPECT_TRUE(viewer->popMessageBox()->text().contains(QStringLiteral("прежняя трассировка")));
    EXPECT_EQ(viewer->traceShown().traced.size(), 3);
}

TEST_F(Topology, InArchiveTimeNothingTracesAndNoTopologyListIsOffered)
{
    objectMenu(12);
    // A trace must exist before the switch to archive time. Without one, the reset action being
    // disabled and the trace surviving the reset key would prove nothing.
    action("actTraceFromSource")->trigger();
    ASSERT_TRUE(viewer->traceShown().active);
    // Picks a whole-numbered moment 500 before the present; the nonzero archiveTime() below
    // confirms that the viewer has gone there.
    viewer->slot_SelectArchivDateTime(NuxTime_to_DateTime(std::floor(CTimeUTC()) - 500));
    ASSERT_TRUE(settled(viewer));
    ASSERT_NE(viewer->archiveTime(), 0.0);

    viewer->AppIdleEvent();
    // The action and its window shortcut are disabled separately, so both are checked for each
    // name.
    for (const char* name :
         {"actTraceReset", "actTraceToSource", "actTraceFromSource", "actTraceMultiSource"}) {
        EXPECT_FALSE(action(name)->isEnabled()) << name;
        EXPECT_FALSE(static_cast<CVorAction<CVorSchemeView>*>(action(name))->windowShortcut()->isEnabled())
            << name;
    }
    // A key that reaches the viewer all the same changes nothing.
    element(11)->setSelected(true);
    // Emitting activated() by hand passes by the disabled state of the shortcut, so the handler
    // itself has to refuse. The trace made in live time must still be active afterwards.
    emit static_cast<CVorAction<CVorSchemeView>*>(action("actTraceReset"))->windowShortcut()->activated();
    EXPECT_TRUE(viewer->traceShown().active);
    QMenu menu;
    // Both builders report 0 and leave the menu they were given untouched, so no empty submenu or
    // separator may remain.
    EXPECT_EQ(viewer->createTraceMenu(element(12), &menu), 0);
    EXPECT_EQ(viewer->createTopoListMenu(element(12), &menu), 0);
    EXPECT_TRUE(menu.isEmpty());
}

TEST_F(Topology, TopologyListsComeFromTheServerAndTheirRowsReachTheEquipment)
{
    site.server().publish({groundPosition, true, 0, 2000, 2000});
    // Bit 18 is the grounded flag of the first terminal. The ground list has a row only once the
    // disconnector is closed, so the test waits for the line to show the result.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return viewer->binding().FindMeas(201)->valueFlags & (1u << 18); }, 10000))
        << "the line is grounded";
    viewer->slot_EquipmentListExec();
    CVorListDialog* equipment = viewer->equipmentListDialog();
    ASSERT_NE(equipment, nullptr);
    // A right click on a row opens the object-list menu, with the topology entries of the row's equipment.
    equipment->tableList->selectRow(0);
    const QStringList first = rows(equipment, 2);
    ASSERT_FALSE(first.isEmpty());
    // The signal emitted below does not return while the context menu is open. The timer is
    // therefore set beforehand; it fires in the menu's own event loop, inspects the entries and
    // closes the menu to let the test go on.
    QTimer::singleShot(0, [this] {
        QMenu* menu = viewer->shownContextMenu();
        // Inside a lambda a fatal assertion leaves only the lambda; the test function itself
        // carries on.
        ASSERT_NE(menu, nullptr);
        QAction* contour = entry(menu, QStringLiteral("Контур отключения..."));
        EXPECT_NE(contour, nullptr);
        EXPECT_NE(entry(menu, QStringLiteral("Трассировка")), nullptr);
        menu->close();
    });
    emit equipment->customContextMenuRequested(QPoint(10, 40));

    // One expected list: kind selects the dialog, entry only labels failures, title is a prefix of
    // the window title, and id is the last text of the stored row.
    struct Case {
        int kind;
        const char* entry;
        const char* title;
        QStringList rows;
        const char* id;
    };
    // Each list has exactly one row, since one disconnector grounds the line, one source feeds it
    // and one breaker cuts it off. Only the breaker is drawn on the scheme, so only its row has an
    // id: "1011,2", equipment 1011 at level 2, drawn by element 11.
    const Case cases[] = {
        {1, "Земля...", "Земля (ВЛ 110 Северная, ", {"Заземляющий нож|ЗН ВЛ 110"}, ""},
        {2, "Источники...", "Источники (ВЛ 110 Северная, ", {"Внешняя сеть|Система"}, ""},
        {3, "Контур отключения...", "Контур отключения (ВЛ 110 Северная, ", {"Выключатель|В-110"}, "1011,2"},
    };
    for (const Case& c : cases) {
        objectMenu(12);
        QAction* trigger = new QAction(viewer);
        // The kind of list travels in the action's data, as the slot is connected without an
        // argument. Parenting the action to the viewer leaves its deletion to the viewer.
        trigger->setData(c.kind);
        QObject::connect(trigger, &QAction::triggered, viewer, &CVorSchemeView::slot_TopoListCreateDialog);
        trigger->trigger();
        const CVorListDialog* list = viewer->topoListDialog(c.kind);
        ASSERT_NE(list, nullptr) << c.entry;
        EXPECT_TRUE(list->isVisible());
        EXPECT_TRUE(list->windowTitle().startsWith(QString::fromUtf8(c.title)))
            << list->windowTitle().toStdString();
        EXPECT_EQ(rows(list, 2), c.rows) << c.entry;
        // The row's id names the equipment, not its element.
        ASSERT_EQ(list->storedRows().size(), 1);
        EXPECT_EQ(list->storedRows().front()->texts.last(), QLatin1String(c.id));
    }

    // A row of equipment off the scheme asks the server's forms of the key in its third field.
    using F = NURFieldType;
    // A server script that answers with one form for whatever key it gets. Its caption is "form-"
    // followed by the key, so the source's key "src" gives "form-src", which shows which key was
    // really sent.
    const QByteArray forms =
        "SrvReq_ObjectForms(key) { var t = CTblNew(); CTblFldAdd(t, \"file\", fld_Memo); "
        "CTblFldAdd(t, \"object\", fld_Memo); CTblFldAdd(t, \"caption\", fld_Memo); "
        "var r = CTblRecNew(t); CRecFldPut(r, 0, \"other.xsde_\"); CRecFldPut(r, 1, key); "
        "CRecFldPut(r, 2, \"form-\" + key); CTblRecPost(r); result = t; }";
    write("Calculations",
          recordsOf({{"KeyLink", F::Char, 32}, {"name", F::Memo}, {"pnum", F::Int32}, {"source", F::Memo}},
                    {{"calc-forms", "SrvReq_ObjectForms", 1, forms}}));
    // The sources list is still there from the loop above, and its only row is the source, which
    // has no element on this scheme.
    CVorListDialog* sources = viewer->topoListDialog(2);
    sources->tableList->selectRow(0);
    // Set from the menu's event loop while the emit is running. It stays false if the timer finds
    // no menu or no such entry, so the final check covers both.
    bool asked = false;
    QTimer::singleShot(0, [&] {
        QMenu* menu = viewer->shownContextMenu();
        ASSERT_NE(menu, nullptr);
        asked = entry(menu, QStringLiteral("form-src")) != nullptr;
        menu->close();
    });
    emit sources->customContextMenuRequested(QPoint(10, 40));
    EXPECT_TRUE(asked);
}

TEST_F(Topology, EquipmentAndMeasurementListsGoWithTheModel)
{
    viewer->slot_EquipmentListExec();
    viewer->slot_MeasurementListExec();
    ASSERT_NE(viewer->equipmentListDialog(), nullptr);
    ASSERT_NE(viewer->measurementListDialog(), nullptr);
    // Equipment is listed once per element that draws it: element 11 for the breaker and 12, 13
    // and 14 for the line.
    EXPECT_EQ(rows(viewer->equipmentListDialog(), 2).size(), 4)
        << "the breaker and three elements of the line";
    // The state measurements are not listed; the line's value is, once for each element it is drawn in.
    EXPECT_EQ(
        rows(viewer->measurementListDialog(), 3),
        (QStringList{"ТС|102|Положение В-110", "ТИ|202|P ВЛ 110", "ТИ|202|P ВЛ 110", "ТИ|202|P ВЛ 110"}));

    // Loading another scheme into the same viewer must drop both dialogs. Their accessors then
    // give null, so a dialog pointer taken before the load must not be used after it.
    viewer->SetParamCommand(QStringLiteral("FILE=test.xsde_"));
    ASSERT_TRUE(settled(viewer));
    EXPECT_EQ(viewer->equipmentListDialog(), nullptr);
    EXPECT_EQ(viewer->measurementListDialog(), nullptr);
}

/// The demonstration's substation fed from the 110 kV grid of Южная over two lines, its 110 kV
/// sections joined, its 10 kV sections apart, every ground disconnector open.
class DemoTrace : public Topology
{
protected:
    DemoTrace() : Topology(TTestSite::Content::Demo) {}

    // Replaces Topology::SetUp() without calling it: no tables are written and no positions
    // published, and the window has to be sized and shown here again.
    void SetUp() override
    {
        viewer = open(QStringLiteral("FILE=ps-severnaya.xsde"));
        ASSERT_TRUE(viewer && settled(viewer)) << (viewer ? viewer->lastError().toStdString() : "");
        viewer->window()->resize(1000, 800);
        viewer->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer->window()));
    }

    /// The first equipment object of that name; the test fails at once without one.
    const TSchBindTech* tech(const char* name) const
    {
        // Names are compared exactly and in order, so the first object wins where several share a
        // name.
        for (const auto& tech : viewer->binding().techs)
            if (tech->name == QString::fromUtf8(name))
                return tech.get();
        ADD_FAILURE() << "no equipment " << name << " on the scheme";
        // Throwing spares the callers a null check: they dereference the result at once, and gtest
        // turns the exception into a failure of the running test.
        throw std::runtime_error(name);
    }
    /// The object menu of the element that draws the equipment.
    QMenu* menuOf(const char* name) const { return objectMenu(tech(name)->sde->rtid); }

    /// The names of the equipment of the last trace, in the server's order.
    QStringList traceNames() const
    {
        QStringList names;
        // Field 2 of a result record holds the name of the equipment.
        for (const NURData* rec : viewer->traceShown().result.records())
            names << (*rec)[2].toString();
        return names;
    }
    /// The names in a topology list, and that each row of equipment on the scheme reaches it.
    QStringList listNames(int kind) const
    {
        QStringList names;
        // A kind whose dialog was never opened gives an empty list, just as a dialog without rows
        // does.
        if (const CVorListDialog* list = viewer->topoListDialog(kind))
            for (const VorListDialog_Line_struct* row : list->storedRows())
                names << row->texts.value(1);
        return names;
    }
    void publishPosition(const char* name, bool closed) const
    {
        // Publishes to each measurement of signal kind 1, the kind that the small network gives to
        // its position measurement, with the current time as its stamp.
        for (const TSchBindMeas* meas : tech(name)->meas)
            if (meas->signalKind == 1) {
                const double now = CTimeUTC();
                site.server().publish({meas->id, int(closed), 0, now, now});
            }
    }
};

TEST_F(DemoTrace, TheThreeTracesOfAFeederCable)
{
    // The result is compared as a list, so the order counts too: it runs from the cable up through
    // the first transformer to the grid.
    entry(menuOf("КЛ 10 кВ Ф-11"), QStringLiteral("До центра питания"))->trigger();
    EXPECT_EQ(
        traceNames(),
        (QStringList{"КЛ 10 кВ Ф-11", "В-10 Ф-11", "1 СШ 10 кВ", "В-10 Т1", "Т1 110/35/10 кВ", "ТТ-110 Т1",
                     "В-110 Т1", "ШР-110 Т1", "1 СШ 110 кВ", "ШР-110 ВЛ Южная I", "В-110 ВЛ Южная I",
                     "ТТ-110 ВЛ Южная I", "ЛР-110 ВЛ Южная I", "ВЛ 110 кВ Южная – Северная I",
                     "В-110 ВЛ Северная I", "СШ 110 кВ Южная", "Энергосистема 110 кВ"}));
    // Of these the cable and the busbars drawn here are marked.
    for (const char* key : {"КЛ 10 кВ Ф-11", "1 СШ 10 кВ", "1 СШ 110 кВ"})
        EXPECT_TRUE(viewer->traceShown().traced.contains(tech(key)->sde)) << key;
    // On the path but not marked, because a breaker is no conductor. The second 10 kV section is a
    // conductor but off the path, as the section breaker is open.
    EXPECT_FALSE(viewer->traceShown().traced.contains(tech("В-10 Ф-11")->sde));
    EXPECT_FALSE(viewer->traceShown().traced.contains(tech("2 СШ 10 кВ")->sde));

    // The one loop runs over both 110 kV lines and the joined sections.
    entry(menuOf("КЛ 10 кВ Ф-11"), QStringLiteral("Замкнутые контуры"))->trigger();
    // Compared as a set, so the check does not depend on where in the loop the server starts or in
    // which direction it goes.
    const QStringList loop = traceNames();
    EXPECT_EQ(std::set<QString>(loop.begin(), loop.end()),
              (std::set<QString>{"СШ 110 кВ Южная", "В-110 ВЛ Северная I", "В-110 ВЛ Северная II",
                                 "ВЛ 110 кВ Южная – Северная I", "ВЛ 110 кВ Южная – Северная II",
                                 "ШР-110 ВЛ Южная I", "В-110 ВЛ Южная I", "ТТ-110 ВЛ Южная I",
                                 "ЛР-110 ВЛ Южная I", "ШР-110 ВЛ Южная II", "В-110 ВЛ Южная II",
                                 "ТТ-110 ВЛ Южная II", "ЛР-110 ВЛ Южная II", "1 СШ 110 кВ", "2 СШ 110 кВ",
                                 "СР-110-1", "СВ-110", "СР-110-2"}));
    EXPECT_TRUE(viewer->traceShown().traced.contains(tech("2 СШ 110 кВ")->sde));
    EXPECT_FALSE(viewer->traceShown().traced.contains(tech("КЛ 10 кВ Ф-11")->sde));

    // The grid feeds all but the open ground disconnectors and the open 10 kV section breaker.
    entry(menuOf("КЛ 10 кВ Ф-11"), QStringLiteral("От центра питания"))->trigger();
    const QStringList fed = traceNames();
    EXPECT_EQ(fed.size(), 77);
    EXPECT_FALSE(fed.contains(QStringLiteral("СВ-10")));
    EXPECT_FALSE(fed.contains(QStringLiteral("ЗН Ф-11")));
    EXPECT_TRUE(fed.contains(QStringLiteral("КЛ 10 кВ Ф-23")))
        << "the second section is fed through the second transformer";
    EXPECT_TRUE(traceDrawn({tech("КЛ 10 кВ Ф-11")->sde->rtid, tech("2 СШ 10 кВ")->sde->rtid}, {}));
}

TEST_F(DemoTrace, TheServersMenuOpensTheTopologyListsOfAFeederCable)
{
    // Opens the object menu anew for each entry and goes through the entry itself, unlike the
    // Topology test, which calls the slot with an action of its own.
    const auto open = [this](const char* entryText) {
        QAction* found = entry(menuOf("КЛ 10 кВ Ф-11"), QString::fromUtf8(entryText));
        ASSERT_NE(found, nullptr) << entryText;
        found->trigger();
    };
    open("Источники...");
    EXPECT_EQ(listNames(2), QStringList{"Энергосистема 110 кВ"});
    open("Контур отключения...");
    EXPECT_EQ(listNames(3), QStringList{"В-10 Ф-11"});
    ASSERT_NE(viewer->topoListDialog(3), nullptr);
    // The row reaches an equipment object of the breaker's key.
    const VorListDialog_Line_struct* row = viewer->topoListDialog(3)->storedRows().front();
    // id1 and id2 form the reference of the row: 2 is the equipment level, and id1 is the number
    // that FindTech() resolves.
    EXPECT_EQ(row->id2, 2);
    ASSERT_NE(viewer->binding().FindTech(row->id1), nullptr);
    // Compares the equipment keys rather than the objects, since more than one object on the
    // scheme may stand for the same breaker.
    EXPECT_EQ(viewer->binding().FindTech(row->id1)->equip, tech("В-10 Ф-11")->equip);
    EXPECT_NE(row->item, nullptr);
    open("Земля...");
    EXPECT_EQ(listNames(1), QStringList{});

    // The breaker named by the isolation list is opened first, which cuts the cable off from the
    // grid before it is grounded.
    publishPosition("В-10 Ф-11", false);
    publishPosition("ЗН Ф-11", true);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return tech("КЛ 10 кВ Ф-11")->stateMeas->valueFlags & (1u << 18); }, 10000))
        << "the cable is grounded";
    // Triggers the entry again so that the list is asked for in the new state; the earlier one was
    // empty.
    open("Земля...");
    EXPECT_EQ(listNames(1), QStringList{"ЗН Ф-11"});
    EXPECT_TRUE(viewer->topoListDialog(1)->windowTitle().startsWith(QStringLiteral("Земля (")));
}

} // namespace
