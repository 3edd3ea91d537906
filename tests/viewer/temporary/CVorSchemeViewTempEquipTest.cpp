#include "viewer/TViewerSite.h"

#include "binding/TEventNciParse.h"
#include "client/CVorCliSes.h"
#include "data/Keys.h"
#include "data/NuxTime.h"
#include "data/Packing.h"
#include "data/ServerText.h"
#include "data/protocol/Messages.h"
#include "dialogs/CVorListDialog.h"
#include "passport/CPopObjectPassport.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchModelTempEquipItem.h"
#include "server/CVorServer.h"
#include "viewer/marks/TSchMarks.h"

#include <QAction>
#include <QTest>

namespace {

/// The demonstration's feeder Ф-11: a breaker, its ground disconnector, the cable and the consumer it
/// feeds; portable grounds go on the cable at the consumer's end.
class DemoTempEquip : public ViewerSite
{
protected:
    DemoTempEquip() : ViewerSite(TTestSite::Content::Demo) {}

    void SetUp() override
    {
        viewer = open(QStringLiteral("FILE=ps-severnaya.xsde"));
        ASSERT_TRUE(viewer && settled(viewer)) << (viewer ? viewer->lastError().toStdString() : "");
        ASSERT_TRUE(item(cable) && item(consumer));
    }

    CSchZironBaseItem* item(int element) const { return viewer->model()->getZironItemFromId(element, 1, 1); }
    int equipment(int element) const { return item(element)->getRTID_Tech(); }
    const TSchBindTech* tech(int element) const { return viewer->binding().FindTech(equipment(element)); }
    void set(int element, bool closed) const { fieldSets(viewer, element, closed); }
    quint32 cableFlags() const { return tech(cable)->stateMeas->valueFlags; }
    static constexpr quint32 farEndDead = 1u << 25;
    static constexpr quint32 farEndGrounded = 1u << 19;

    /// A portable ground on the cable's end at the consumer, from the inventory's first item.
    TempEquip_struct ground() const
    {
        TempEquip_struct record;
        record.kind = TempEquip_struct::PortableGround;
        record.rtid1 = equipment(cable);
        record.neighbourRtid1 = equipment(consumer);
        record.temporaryElementKey = QString::fromLatin1(siteKey("inventory", "pz1"));
        record.comment = QStringLiteral("Работы на КЛ");
        return record;
    }
    void realTime() const { viewer->findChild<QAction*>(QStringLiteral("actTimeAutoUpdate"))->trigger(); }
    QList<CSchModelTempEquipItem*> drawn() const { return viewer->model()->getTempEquipItems(); }
    /// One text of the journal's temporary-element events, by code.
    QStringList journal(const char* field)
    {
        const CNUArray table = selectRecords(
            *workstation().session(), QByteArray("SELECT code, ") + field
                                          + " FROM Events WHERE code BETWEEN 4001 AND 4017 ORDER BY rowid");
        QStringList events;
        for (const NURData* row : table.records())
            events << QStringLiteral("%1 %2").arg((*row)[0].toInt()).arg(fromServerText((*row)[1].toBytes()));
        return events;
    }

    static constexpr int breaker = 81;
    static constexpr int cable = 83;
    static constexpr int consumer = 84;
    CVorSchemeView* viewer = nullptr;
};

} // namespace

TEST_F(DemoTempEquip, AGroundSetOnADeadCableIsDrawnListedLoggedAndGroundsItUntilRemoved)
{
    set(breaker, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return (cableFlags() & farEndDead) != 0; }, 10000));
    const auto props = viewer->tempStore().GetTermProps({{equipment(cable), equipment(consumer)}});
    ASSERT_EQ(props.size(), 1);
    EXPECT_EQ(props[0].terminalNumber, 2);
    EXPECT_FALSE(props[0].energised);

    const TempEquip_struct record = ground();
    ASSERT_NE(viewer->tempStore().AppendToSch(&record), 0) << viewer->tempStore().lastError().toStdString();
    // Nothing is drawn until the server's change event comes back.
    EXPECT_TRUE(drawn().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawn().size() == 1; }, 10000));
    const TempEquip_struct& placed = drawn().front()->record();
    EXPECT_EQ(placed.terminalNumber1, 2);
    EXPECT_EQ(placed.neighbourRtid1, equipment(consumer));
    EXPECT_EQ(viewer->tempStore().tempLog.size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return (cableFlags() & farEndGrounded) != 0; }, 10000));
    // The other workstation shows it too.
    auto* other = qobject_cast<CVorSchemeView*>(
        site.workstation(2).openModule(QStringLiteral("schView"), QStringLiteral("FILE=ps-severnaya.xsde")));
    ASSERT_TRUE(other && settled(other));
    EXPECT_EQ(other->model()->getTempEquipItems().size(), 1);

    // The dispatcher has set no mark, and is named all the same.
    viewer->slot_TempListExec();
    ASSERT_TRUE(viewer->tempListDialog());
    ASSERT_EQ(viewer->tempListDialog()->storedRows().size(), 1);
    const QStringList texts = viewer->tempListDialog()->storedRows().front()->texts;
    EXPECT_EQ(texts.value(0), QStringLiteral("Переносное заземление (ПЗ-110-1)"));
    EXPECT_EQ(texts.value(1), tech(cable)->name);
    EXPECT_EQ(texts.value(2), QStringLiteral("Работы на КЛ"));
    EXPECT_EQ(texts.value(4), QStringLiteral("Волкова А.С."));
    // Its passport lists the elements on the cable, with the item and who set it.
    drawn().front()->setSelected(true);
    viewer->findChild<QAction*>(QStringLiteral("actTempPassport"))->trigger();
    ASSERT_TRUE(viewer->passport() && viewer->passport()->isVisibleTo(viewer));
    ASSERT_EQ(viewer->passport()->tempKeys.size(), 1);
    const QAbstractItemModel& tree = viewer->passport()->treeModel;
    EXPECT_EQ(tree.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Тип"));
    EXPECT_EQ(tree.data(tree.index(0, 0)).toString(), QStringLiteral("Переносное заземление"));
    EXPECT_EQ(tree.data(tree.index(0, 1)).toString(), QStringLiteral("ПЗ-110-1"));
    viewer->passport()->hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return journal("obj").size() == 1; }, 10000));
    const QString html = journal("template_").value(0);
    EXPECT_TRUE(html.startsWith(
        QStringLiteral("4001 <p><b>Установлен временный элемент</b> <span data-name=\"tneName\"")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral(">Переносное заземление ПЗ-110-1</span>")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral(">%1</span>").arg(tech(cable)->name))) << html.toStdString();

    ASSERT_NE(viewer->tempStore().DeleteFromSch(&placed), 0) << viewer->tempStore().lastError().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawn().isEmpty(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->model()->getTempEquipItems().isEmpty(); }, 10000));
    EXPECT_TRUE(viewer->tempListDialog()->storedRows().isEmpty());
    EXPECT_TRUE(viewer->tempStore().tempLog.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return (cableFlags() & farEndGrounded) == 0; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return journal("obj").size() == 2; }, 10000));
    EXPECT_TRUE(journal("obj").value(1).startsWith("4011 "));
    EXPECT_EQ(journal("obj").value(0).mid(5), journal("obj").value(1).mid(5)); // one row set and removed
}

TEST_F(DemoTempEquip, AnArchiveTimeShowsTheElementsInPlaceThenAndRealTimeTheCurrentOnes)
{
    const TempEquip_struct record = ground();
    ASSERT_NE(viewer->tempStore().AppendToSch(&record), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawn().size() == 1; }, 10000));
    viewer->slot_TempListExec();
    const double before = CTimeUTC() - 3600;
    const double after = CTimeUTC() + 1;
    ASSERT_TRUE(QTest::qWaitFor([&] { return CTimeUTC() > after; }, 5000));

    viewer->slot_SelectArchivDateTime(NuxTime_to_DateTime(before));
    ASSERT_TRUE(settled(viewer));
    ASSERT_NE(viewer->archiveTime(), 0.0);
    EXPECT_TRUE(drawn().isEmpty());
    EXPECT_TRUE(viewer->tempListDialog()->storedRows().isEmpty());
    // Nothing is written at an archive time, whichever dialog asks.
    EXPECT_EQ(viewer->tempStore().AppendToSch(&record), 0);
    EXPECT_FALSE(viewer->tempStore().lastError().isEmpty());

    viewer->slot_SelectArchivDateTime(NuxTime_to_DateTime(after));
    ASSERT_TRUE(settled(viewer));
    EXPECT_EQ(drawn().size(), 1);
    EXPECT_EQ(viewer->tempListDialog()->storedRows().size(), 1);

    realTime();
    ASSERT_TRUE(settled(viewer));
    ASSERT_EQ(viewer->archiveTime(), 0.0);
    ASSERT_EQ(drawn().size(), 1);
    ASSERT_NE(viewer->tempStore().DeleteFromSch(&drawn().front()->record()), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawn().isEmpty(); }, 10000));

    // Back at the time it was in place, the removed element shows again, and only there.
    viewer->slot_SelectArchivDateTime(NuxTime_to_DateTime(after));
    ASSERT_TRUE(settled(viewer));
    EXPECT_EQ(drawn().size(), 1);
    realTime();
    ASSERT_TRUE(settled(viewer));
    EXPECT_TRUE(drawn().isEmpty());
}

TEST_F(DemoTempEquip, AChangedRowStaysAndADeletedOneGoesByTheEventsKey)
{
    const TempEquip_struct record = ground();
    ASSERT_NE(viewer->tempStore().AppendToSch(&record), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawn().size() == 1; }, 10000));
    const QByteArray key = drawn().front()->record().keyLink.toLatin1();
    const auto handle = [&](int code, const NURData* row) {
        TEvent event;
        event.code = code;
        event.obj = key;
        event.caption = "tbl=TemporaryElementsLog,";
        if (row)
            event.data = NURRecPack(row);
        NUXCliParam message = eventMessage(event);
        TEventNciParse parsed(&message);
        viewer->tempStore().UpdateFromNci(parsed);
    };
    // A changed comment keeps the element; a deletion carries no row, and its key is the event's.
    NURData changed = *viewer->tempStore().tempLog.at(0);
    NURSetVal(NURFldByName(changed.type, "comment"), &changed, NURVar(QStringLiteral("Другой")));
    NURSetUser(NURFldByName(changed.type, "comment"), &changed, true);
    handle(602, &changed);
    ASSERT_EQ(drawn().size(), 1);
    EXPECT_EQ(TSchMarks::text(viewer->tempStore().tempLog.at(0), "comment"), QStringLiteral("Другой"));
    handle(603, nullptr);
    EXPECT_TRUE(drawn().isEmpty());
    EXPECT_TRUE(viewer->tempStore().tempLog.isEmpty());
    handle(603, nullptr); // no longer cached: nothing
}

TEST_F(DemoTempEquip, AFailedLookUpOfTerminalsIsToldAndAFailedWriteIsNeverShownAsDone)
{
    // A record whose neighbour is not bound writes nothing, and says why.
    TempEquip_struct record = ground();
    record.neighbourRtid1 = 999999;
    EXPECT_EQ(viewer->tempStore().AppendToSch(&record), 0);
    EXPECT_FALSE(viewer->tempStore().lastError().isEmpty());
    record.kind = 10;
    EXPECT_EQ(viewer->tempStore().AppendToSch(&record), 0);

    // The write does not reach the server: the operator is told, and nothing was written.
    record = ground();
    const int sent = transport().sentCount();
    // The look-up of the terminal, then the row.
    transport().inject(2, CFaultyTransport::Fault::NotSent);
    viewer->slot_AddTempEquip(&record);
    EXPECT_EQ(transport().sentCount() - sent, 2);
    ASSERT_TRUE(viewer->popMessageBox());
    EXPECT_TRUE(viewer->popMessageBox()->isVisibleTo(viewer));
    EXPECT_TRUE(journal("obj").isEmpty());
    EXPECT_TRUE(drawn().isEmpty());

    // A row that comes back but whose terminals cannot be looked up is not drawn, and the dispatcher hears of
    // it rather than seeing a scheme free of grounds. After the write's own four requests and its event, the
    // sixth is the look-up of the row that comes back.
    viewer->popMessageBox()->hide();
    transport().inject(6, CFaultyTransport::Fault::NotSent);
    ASSERT_NE(viewer->tempStore().AppendToSch(&record), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->popMessageBox()->isVisibleTo(viewer); }, 10000));
    EXPECT_TRUE(drawn().isEmpty());
    EXPECT_TRUE(viewer->tempStore().tempLog.isEmpty());
}
