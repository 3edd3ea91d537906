/*
 * Checks how an open scheme viewer reacts to the messages of its server. Messages take one of two
 * routes. Some are built here and handed straight to MessageData(), so their effect is checked on
 * the next line. Others start as a published value, a row or event written through the session of
 * workstation 2, or a changed form file, and reach the viewer through the test server, so those
 * checks wait while events are processed. Tests start from shown(), which returns a viewer whose
 * load has finished; the test of values arriving during a load uses open() instead.
 */
#include "../TViewerSite.h"

#include "client/CVorCliSes.h"
#include "data/NuxTime.h"
#include "data/Packing.h"
#include "data/ServerText.h"
#include "data/protocol/EventCodes.h"
#include "data/protocol/Messages.h"
#include "dialogs/CVorListDialog.h"
#include "dialogs/CVorTableList.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchModelDigitalItem.h"
#include "server/CVorServer.h"
#include "support/TestRecords.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace {

// The key is made from the code alone, so two events of one code share a key: event(602, ...) is
// "event-602" each time. Both times are the same moment.
NUXCliParam event(int code, const QByteArray& obj, const QByteArray& caption, const QByteArray& data = {})
{
    TEvent e;
    e.keyLink = "event-" + QByteArray::number(code);
    e.code = code;
    e.dt = e.dtcp = CTimeUTC();
    e.obj = obj;
    e.caption = caption;
    e.data = data;
    return eventMessage(e);
}

/// A record of its own layout, for the messages that no server sends.
NUXCliParam record(MessageKind kind, std::vector<NURField> fields, const std::vector<NURVar>& values)
{
    // The message carries its own type, so the viewer meets a layout that may lack fields or give
    // them other types than it expects.
    NUXCliParam message(std::make_shared<const NURType>(NURTypMake(int(kind), {}, std::move(fields))));
    // Values fill the fields from the first one on, and there must not be more of them than
    // fields. Fields beyond the last value are not written: with one field and no values the
    // record keeps that field as it was created.
    for (std::size_t i = 0; i < values.size(); ++i)
        NURSetVal(NURFldByNum(message.type.get(), int(i)), &message.rec, values[i]);
    return message;
}

class Messages : public ViewerSite
{
protected:
    // A function that returns a value cannot use ASSERT_TRUE, so a failed load is only recorded
    // here and the caller still gets the pointer, which may be null. The && keeps settled() from
    // being called on null.
    CVorSchemeView* shown()
    {
        CVorSchemeView* viewer = open();
        EXPECT_TRUE(viewer && settled(viewer));
        return viewer;
    }

    /// Writes fields of a row on the server, as another workstation would.
    void update(const QByteArray& table, std::initializer_list<NURField> fields,
                const std::vector<NURVar>& row)
    {
        // The write goes through a second session, so the viewer under test learns of it only from
        // the server.
        CVorCliSes& session = *site.workstation(2).session();
        // Renaming is a right of its own, which that workstation's user holds.
        ASSERT_TRUE(site.server().grantRight("dispatcher2", "Resolution"));
        // Only the listed fields are written, the key among them. A failed assertion leaves just
        // this helper; the test then goes on and fails at its own wait.
        writeRecords(session, table, fields, {row}, NURFlags::Changed);
    }

    // One measurement may be bound at several places, so this gathers every entry with the id, in
    // binding order. The pointers are borrowed from the binding and must not be kept across a
    // reload.
    static QList<const TSchBindMeas*> items(CVorSchemeView* viewer, int id)
    {
        QList<const TSchBindMeas*> found;
        for (const auto& meas : viewer->binding().meas)
            if (meas->id == id)
                found.append(meas.get());
        return found;
    }

    static const NURField key;
};

// Tells which row an update is for. It goes first in the field list, so the key value has to go
// first in the row too.
const NURField Messages::key{"KeyLink", NURFieldType::Char, 32};

TEST_F(Messages, LiveValuesReachEveryItemOfTheirMeasurementAndAreDrawnAtTheNextTick)
{
    CVorSchemeView* viewer = shown();
    // With a single entry the loop below could not show that a value is spread to all of them.
    ASSERT_EQ(items(viewer, 202).size(), 3);
    site.server().publish({202, 55.5, 0, CTimeUTC(), CTimeUTC()});
    QTRY_VERIFY_WITH_TIMEOUT(items(viewer, 202).first()->value.asDouble == 55.5, 10000);
    // Only the first entry was waited for. The others are read without a wait, so one message has
    // to reach all three in the same pass.
    for (const TSchBindMeas* meas : items(viewer, 202)) {
        EXPECT_EQ(meas->valueKind, MeasValueKind::Double);
        EXPECT_EQ(double(meas->value.asDouble), 55.5);
    }
    // The tick takes the marked elements; nothing marks them again until the next value.
    QTRY_VERIFY_WITH_TIMEOUT(viewer->binding().changedSdes.isEmpty(), 5000);
}

TEST_F(Messages, DamagedMessagesAreLetGoWithoutChangingAnything)
{
    using F = NURFieldType;
    CVorSchemeView* viewer = shown();
    // Copied before the messages are sent, since the viewer would change the measurement in place.
    const double timeBefore = items(viewer, 202).first()->valueTime;
    const double limitBefore = items(viewer, 202).first()->limit1a;
    // The caption names its table correctly; it is the data that holds no row.
    NUXCliParam cutRow = event(602, "p-202", "tbl=Analog,", "damaged");
    NUXCliParam shortEvent =
        record(MessageKind::Event, {{"KeyLink", F::Char}, {"code", F::Int32}}, {"k", 602});
    // Built as a complete availability event and robbed of its code afterwards, so that the null
    // is the one thing wrong with it.
    NUXCliParam textCode = event(901, "pos-102", "id=102,val=1");
    NURSetVal(NURFldByNum(textCode.type.get(), EventField::Code), &textCode.rec, NURVar::null(F::Int32));
    // The cases that do carry a time of 9e9 would give themselves away in valueTime if their value
    // were taken, because that field is compared at the end.
    const struct {
        const char* name;
        NUXCliParam message;
    } cases[] = {
        {"a value without its last fields",
         record(MessageKind::DoubleValue, {{"id", F::Int32}, {"time", F::Double}}, {202, 1.0})},
        {"a value whose id is a text", record(MessageKind::DoubleValue,
                                              {{"id", F::Memo},
                                               {"time", F::Double},
                                               {"value", F::Double},
                                               {"flags", F::Int32},
                                               {"dtcp", F::Double}},
                                              {"202", 9e9, 1.0, 0, 9e9})},
        {"a value whose time is a text", record(MessageKind::DoubleValue,
                                                {{"id", F::Int32},
                                                 {"time", F::Memo},
                                                 {"value", F::Double},
                                                 {"flags", F::Int32},
                                                 {"dtcp", F::Double}},
                                                {202, "now", 1.0, 0, 9e9})},
        {"a value without an id", record(MessageKind::DoubleValue,
                                         {{"id", F::Int32},
                                          {"time", F::Double},
                                          {"value", F::Double},
                                          {"flags", F::Int32},
                                          {"dtcp", F::Double}},
                                         {NURVar(), 9e9, 1.0, 0, 9e9})},
        {"an event of two fields", std::move(shortEvent)},
        {"an event whose code is null", std::move(textCode)},
        {"a change whose row is cut", std::move(cutRow)},
        {"a change without a class", event(602, "p-202", "Analog")},
        {"a receipt without numbers", event(903, {}, "id=,val=")},
        {"an acknowledgement without a key", record(MessageKind::Kwit, {{"KeyLink", F::Char}}, {})},
        {"an acknowledgement of a number", record(MessageKind::Kwit, {{"KeyLink", F::Int32}}, {7})},
        {"a record of no kind", record(MessageKind(99), {{"id", F::Int32}}, {202})},
        {"a record without fields", NUXCliParam(std::make_shared<const NURType>())},
    };
    for (const auto& c : cases) {
        // MessageData() wants a pointer to a message it may change, while the table is const, so
        // each case is handed over as a copy.
        NUXCliParam message = c.message;
        // The result is true for messages that cannot be used as well, and for the null pointer
        // below.
        EXPECT_TRUE(viewer->MessageData(&message)) << c.name;
    }
    EXPECT_TRUE(viewer->MessageData(nullptr));
    const TSchBindMeas* after = items(viewer, 202).first();
    EXPECT_EQ(double(after->valueTime), timeBefore);
    EXPECT_EQ(after->limit1a, limitBefore);
    EXPECT_TRUE(viewer->remoteControls().isEmpty());
    EXPECT_FALSE(viewer->isTimeRefreshPending());
}

TEST_F(Messages, EventsOfOtherCodesChangeNothing)
{
    CVorSchemeView* viewer = shown();
    TSchBindMeas* position = viewer->binding().FindMeas(102);
    // Starting from 0 makes a wrong reaction visible: an availability event with a nonzero val
    // sets 1, and a receipt sets 2.
    position->controlState = 0;
    // The caption is one that codes 901 to 904 do act on, and 1401 is next to the refresh code
    // 1402, so only the code can keep these events from having an effect.
    for (const int code : {203, 210, 600, 604, 631, 900, 1401}) {
        NUXCliParam message = event(code, "breaker", "id=102,val=1");
        EXPECT_TRUE(viewer->MessageData(&message)) << code;
        EXPECT_EQ(position->controlState, 0) << code;
        EXPECT_FALSE(viewer->isTimeRefreshPending()) << code;
    }
}

TEST_F(Messages, RemoteControlStatesFollowTheServerAndReceiptsAnswerOnlyOwnCommands)
{
    CVorSchemeView* viewer = shown();
    TSchBindMeas* position = viewer->binding().FindMeas(102);
    TSchBindMeas* analog = viewer->binding().FindMeas(202);
    position->controlState = 0;
    const struct {
        QByteArray caption;
        int state;
    } availability[] = {{"id=102,val=7", 1}, {"id=102,val=0", 0}, {"id=102", 0}};
    // A nonzero val means the state 1, so 7 gives 1, while 0 or no val at all gives 0. The analog
    // measurement is not named in the captions and has to stay at -1.
    for (const auto& a : availability) {
        NUXCliParam message = event(901, "pos-102", a.caption);
        viewer->MessageData(&message);
        EXPECT_EQ(position->controlState, a.state) << a.caption.constData();
        EXPECT_EQ(analog->controlState, -1);
    }

    // Receipts have a box of their own and come one after another: a failure waits under a success
    // until the success is read, and each names its device and command.
    viewer->remoteControls() = {{102, true, 1.0}, {102, false, 2.0}};
    // Two commands to device 102 are pending, one that sent true and one that sent false. A
    // receipt is matched by id and value, so val=1 answers the first and must leave the second in
    // the list.
    NUXCliParam done = event(903, "pos-102", "id=102,val=1");
    viewer->MessageData(&done);
    CPopMessageBox* box = viewer->receiptWindow();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box, viewer->popMessageBox());
    // isVisibleTo() tells whether the box would be seen if the viewer were, so the check holds
    // even while the viewer's window has not been shown.
    EXPECT_TRUE(box->isVisibleTo(viewer));
    EXPECT_EQ(box->windowTitle(), "Квитанция телеуправления");
    EXPECT_EQ(box->text(), "Команда телеуправления выполнена успешно\nВ-110: включить");
    ASSERT_EQ(viewer->remoteControls().size(), 1);
    EXPECT_FALSE(viewer->remoteControls().first().sentValue);
    // The receipt also moves the state from 0 to 2, whatever the command's value was.
    EXPECT_EQ(position->controlState, 2);

    NUXCliParam failed = event(902, "pos-102", "id=102,val=0");
    // The command leaves the pending list at once, although its receipt is not displayed yet: the
    // box keeps the text of the success until its button is clicked.
    viewer->MessageData(&failed);
    EXPECT_TRUE(viewer->remoteControls().isEmpty());
    EXPECT_EQ(box->text(), "Команда телеуправления выполнена успешно\nВ-110: включить");
    QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    EXPECT_TRUE(box->isVisibleTo(viewer));
    EXPECT_EQ(box->text(), "Команда телеуправления не выполнена\nВ-110: отключить");
    // The second receipt was the last in the queue, so this click closes the box instead of
    // bringing up another text.
    QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    EXPECT_FALSE(box->isVisibleTo(viewer));

    // A receipt of a command of another workstation shows no box, yet the state is unknown all the same.
    position->controlState = 0;
    // No command is pending any more, so neither of the two receipts can be an own one. The first
    // names device 103 and the second device 102; it is the second that takes the state from 0 to
    // 2.
    NUXCliParam foreign = event(904, "pos-102", "id=103,val=1");
    viewer->MessageData(&foreign);
    NUXCliParam timedOut = event(904, "pos-102", "id=102,val=1");
    viewer->MessageData(&timedOut);
    EXPECT_FALSE(box->isVisibleTo(viewer));
    EXPECT_EQ(position->controlState, 2);
}

TEST_F(Messages, RenamingOnTheServerRenamesTheEquipmentAndItsItem)
{
    CVorSchemeView* viewer = shown();
    update("IdentifiedObject", {key, {"name_", NURFieldType::Memo}},
           {"breaker", toServerText("В-110 резервный")});
    const TSchBindTech* breaker = viewer->binding().FindTech(1011);
    QTRY_COMPARE_WITH_TIMEOUT(breaker->name, QStringLiteral("В-110 резервный"), 10000);
    // Read without a wait: the item has to get its new name in the same step as the binding.
    EXPECT_EQ(viewer->model()->getZironItemFromId(11, 1)->getDispName(), "В-110 резервный");
    // A name is no state: the element is not redrawn for it.
    EXPECT_FALSE(viewer->binding().changedSdes.contains(breaker->sde));

    // Measurements are renamed through the same table as equipment, so the viewer has to tell by
    // the key which of the two it is: "breaker" is equipment 1011, "p-202" the measurement 202.
    update("IdentifiedObject", {key, {"name_", NURFieldType::Memo}}, {"p-202", toServerText("P резерв")});
    QTRY_COMPARE_WITH_TIMEOUT(items(viewer, 202).first()->name, QStringLiteral("P резерв"), 10000);
}

TEST_F(Messages, ADeletedObjectIsOnlyFlaggedAndAnInsertChangesNothing)
{
    CVorSchemeView* viewer = shown();
    NUXCliParam inserted = event(601, "line", "tbl=IdentifiedObject,");
    viewer->MessageData(&inserted);
    const TSchBindTech* line = viewer->binding().FindTech(1012);
    EXPECT_FALSE(line->deleted);
    // The message differs from the insert above in its code alone, 603 in place of 601.
    NUXCliParam deleted = event(603, "line", "tbl=IdentifiedObject,");
    viewer->MessageData(&deleted);
    // The key "line" belongs to three equipment objects, and a deletion has to flag each of them,
    // not just the first one found. They stay in the binding, so FindTech() still returns them.
    for (const int rtid : {1012, 1013, 1014})
        EXPECT_TRUE(viewer->binding().FindTech(rtid)->deleted) << rtid;
    EXPECT_FALSE(viewer->binding().FindTech(1011)->deleted);
    EXPECT_FALSE(items(viewer, 202).first()->deleted);
}

TEST_F(Messages, ALimitChangedOnTheServerReachesTheMeasurementAndItsValueItem)
{
    CVorSchemeView* viewer = shown();
    auto* value = dynamic_cast<CSchModelDigitalItem*>(viewer->model()->getZironItemFromId(14, 1));
    ASSERT_NE(value, nullptr);
    // The number is set on the item itself, without a live value. At first 50 lies within the
    // limits, which is band 0. Once limit1a is 60 the same 50 is below it, which is band 1.
    value->setParam(0, 50.0f, 1);
    ASSERT_EQ(value->getLimitBand(), 0);

    // The value item shows the limits of the measurement that has them on, not of the first one.
    TSchBindTech* tech = viewer->binding().FindTech(1014);
    // The new measurement is owned by measAligned, which items() does not read, and the
    // equipment's list gets only a raw pointer. It has no limits on and is put first, so an item
    // that simply took the first entry would miss the new limit.
    auto& plain = viewer->binding().measAligned.emplace_back(std::make_unique<TSchBindMeas>());
    plain->tech = tech;
    tech->meas.prepend(plain.get());

    update("Analog", {key, {"limit1a", NURFieldType::Double}}, {"p-202", 60.0});
    QTRY_COMPARE_WITH_TIMEOUT(items(viewer, 202).first()->limit1a, 60.0, 10000);
    for (const TSchBindMeas* meas : items(viewer, 202)) {
        EXPECT_EQ(meas->limit1a, 60.0);
        EXPECT_TRUE(meas->limitsOn1);
        // The update wrote limit1a alone, so the upper limit must keep its value.
        EXPECT_EQ(meas->limit1b, 90.0);
    }
    EXPECT_EQ(value->getLimitBand(), 1);
    // The tick may already have taken the element when this line runs, so either a mark that is
    // still there or a set that becomes empty is accepted.
    EXPECT_TRUE(viewer->binding().changedSdes.contains(tech->sde)
                || QTest::qWaitFor([&] { return viewer->binding().changedSdes.isEmpty(); }));

    // Switched off on the server, no measurement has limits on: the first one's are shown.
    update("Analog", {key, {"limitsOn1", NURFieldType::Bool}}, {"p-202", false});
    QTRY_VERIFY_WITH_TIMEOUT(!items(viewer, 202).first()->limitsOn1, 10000);
    EXPECT_EQ(value->getLimitBand(), 0);
}

TEST_F(Messages, TheTimeModeRefreshIsCarriedOutAtTheNextIdleCallOnce)
{
    CVorSchemeView* viewer = shown();
    NUXCliParam refresh = event(1402, {}, "обновить");
    viewer->MessageData(&refresh);
    EXPECT_TRUE(viewer->isTimeRefreshPending());
    // Counted after the message and before the idle call, so the requests found later come from
    // the refresh job and not from the message itself.
    const int before = transport().sentCount();
    viewer->AppIdleEvent();
    // The idle call clears the flag when it starts the job, not when the job ends; otherwise a
    // further idle call in between would find the refresh still pending.
    EXPECT_FALSE(viewer->isTimeRefreshPending());
    EXPECT_EQ(viewer->jobName(), "scharchtime");
    ASSERT_TRUE(settled(viewer));
    EXPECT_EQ(viewer->archiveTime(), 0.0);
    EXPECT_GT(transport().sentCount(), before);
    // Qt uses 0 for no timer, so this shows that the periodic refresh runs again after the job.
    EXPECT_NE(viewer->refreshTimer(), 0);
}

TEST_F(Messages, ValuesWaitWhileTheLoadReadsItsOwnAndFollowInOrder)
{
    // The values tool's read is the load's last request: it waits until the test lets it go.
    const int requests = requestsOfALoad();
    // The place is counted back from the requests of a whole load, so it moves along when a load
    // comes to make more or fewer of them.
    transport().inject(requests - 3, CFaultyTransport::Fault::Held);
    // shown() would wait here for a load that cannot finish while its request is held.
    CVorSchemeView* viewer = open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return transport().heldCount() == 1; }, 30000));
    ASSERT_TRUE(viewer->isSchemeOpened());
    // The messages are dated ahead of the present, so that they are newer than what the load
    // reads. The two get now + 1 and now + 2.
    const double now = CTimeUTC() + 100;
    for (const double value : {1.0, 2.0}) {
        NUXCliParam message = valueMessage({202, value, 0, now + value, now + value});
        viewer->MessageData(&message);
    }
    // The message has been accepted but must not be applied yet, or the load's own, older reading
    // would be written over it.
    EXPECT_NE(double(items(viewer, 202).first()->value.asDouble), 2.0);
    transport().release();
    ASSERT_TRUE(settled(viewer));
    // The value 2.0 with its time now + 2 is the last word only if the waiting messages follow the
    // load's values and keep the order of their arrival.
    EXPECT_EQ(double(items(viewer, 202).first()->value.asDouble), 2.0);
    EXPECT_EQ(double(items(viewer, 202).first()->valueTime), now + 2.0);
}

TEST_F(Messages, ANewVersionOfTheSchemeShownRaisesItsBarWhoseButtonReloads)
{
    CVorSchemeView* viewer = shown();
    QToolBar* bar = nullptr;
    for (QToolBar* toolBar : viewer->findChildren<QToolBar*>())
        if (toolBar->windowTitle() == QObject::tr("SchUpdate"))
            bar = toolBar;
    ASSERT_NE(bar, nullptr);
    // Each caption misses in one way: a longer file name, another file, and the right name without
    // the "file=" before it.
    for (const char* other : {"file=test.xsde_2", "file=other.xsde_", "test.xsde_"}) {
        NUXCliParam message = event(625, {}, other);
        viewer->MessageData(&message);
        EXPECT_FALSE(bar->isVisibleTo(viewer)) << other;
    }
    // File names are compared without regard to case. The bar is hidden again afterwards, so that
    // its next appearance can come only from the server's message.
    NUXCliParam upper = event(625, {}, "file=TEST.XSDE_");
    viewer->MessageData(&upper);
    EXPECT_TRUE(bar->isVisibleTo(viewer));
    bar->hide();

    // The server tells of the form once it is replaced in its folder.
    QFile form(site.folder() + "/files/forms/.xsde_/test.xsde_");
    // Appending a line break changes the file but keeps its content, which the button is about to
    // load.
    ASSERT_TRUE(form.open(QIODevice::Append));
    form.write("\n");
    form.close();
    QTRY_VERIFY_WITH_TIMEOUT(bar->isVisibleTo(viewer), 10000);
    auto* button = bar->findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Обнаружена новая версия схемы. Загрузить");
    viewer->window()->show();
    // The load starts on the press, not on the release. The two are sent apart, so that the job
    // can be checked between them and the release falls into a running load.
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(viewer->jobName(), "loadpubsch");
    QTest::mouseRelease(button, Qt::LeftButton);
    ASSERT_TRUE(settled(viewer));
    EXPECT_FALSE(bar->isVisibleTo(viewer));
}

TEST_F(Messages, TheOpenAlarmListFollowsAlarmsAcknowledgementsAndRenames)
{
    CVorSchemeView* viewer = shown();
    CVorCliSes& other = *site.workstation(2).session();
    // The alarm is raised by the other session on the object "line", so the viewer hears of it
    // from the server. The assertion returns from the lambda only.
    const auto raise = [&] {
        ASSERT_TRUE(other.EventNew(0.0, 0.0, EventCode::alarmHigh, "line",
                                   toServerText(QStringLiteral("id=202,P ВЛ 110: Выше аварийного предела")),
                                   {}, nullptr, 0, {}));
    };
    // Without the list the store keeps count all the same.
    raise();
    TSchBindTech* line = viewer->binding().FindTech(1012);
    QTRY_COMPARE_WITH_TIMEOUT(line->alarmCount, 1, 10000);

    viewer->findChild<QAction*>(QStringLiteral("actAlarmList"))->trigger();
    CVorListDialog* list = viewer->alarmListDialog();
    ASSERT_NE(list, nullptr);
    // One alarm gives three rows, because the list has a row for each equipment object and three
    // of them share the key "line". The second alarm therefore raises the count to 2 and adds no
    // row.
    ASSERT_EQ(list->tableList->rowCount(), 3);
    raise();
    QTRY_COMPARE_WITH_TIMEOUT(line->alarmCount, 2, 10000);
    EXPECT_EQ(list->tableList->rowCount(), 3);

    // A renamed equipment with alarms shows its new name; one without alarms gets no row.
    update("IdentifiedObject", {key, {"name_", NURFieldType::Memo}}, {"line", toServerText("ВЛ 110 Южная")});
    update("IdentifiedObject", {key, {"name_", NURFieldType::Memo}},
           {"breaker", toServerText("В-110 новый")});
    // The breaker was renamed last, so once its name is here the renaming of the line has arrived
    // too, and the rows can be read without another wait.
    QTRY_COMPARE_WITH_TIMEOUT(viewer->binding().FindTech(1011)->name, QStringLiteral("В-110 новый"), 10000);
    ASSERT_EQ(list->tableList->rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(list->tableList->item(row, 1)->text(), QStringLiteral("ВЛ 110 Южная"));

    // Once the server has taken every acknowledgement, no row is added again.
    viewer->updateActions();
    // The actions are brought up to date first, since a disabled action can ignore trigger().
    viewer->findChild<QAction*>(QStringLiteral("actConfirmAll"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(line->alarmCount, 0, 10000);
    EXPECT_EQ(list->tableList->rowCount(), 0);
}

} // namespace
