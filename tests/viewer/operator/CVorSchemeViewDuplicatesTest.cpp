/*
 * Drives the window that lists a signal together with its duplicates, from the object menu of a
 * scheme viewer through to live reference changes. The Duplicates fixture adds a second signal,
 * pos-103, and a Duplicate row that ties it to pos-102. The tests then open the window by menu or
 * by createDublSetting and read its keys and columns. Changes reach the viewer through the server,
 * so a test has to wait for them before it checks the window.
 */
#include "TOperatorSite.h"

#include "client/VorDublies.h"
#include "data/CNUArray.h"
#include "data/ServerText.h"
#include "scheme/CSchModel.h"
#include "support/TestRecords.h"

#include <QMenu>
#include <QTreeWidget>

namespace {

using F = NURFieldType;

const NURField key{"KeyLink", F::Char, 32};

/// The breaker's position also comes over a second channel.
class Duplicates : public OperatorSite
{
protected:
    void SetUp() override
    {
        OperatorSite::SetUp();
        write("IdentifiedObject", recordsOf({key, {"name_", F::Memo}},
                                            {{"pos-103", toServerText("В-110: положение (канал 2)")}}));
        write("Measurement",
              recordsOf({key, {"locId", F::Int32}, {"measClass", F::Int32}}, {{"pos-103", 103, 1}}));
        // The channel text of this row is what the window shows beside pos-103; the signal itself
        // is captioned "основной".
        write("Duplicate",
              recordsOf(
                  {key, {"MeasurementKey", F::Char, 32}, {"DuplicateKey", F::Char, 32}, {"channel", F::Memo}},
                  {{"dup-1", "pos-102", "pos-103", toServerText("канал 2")}}));
        site.server().publish({102, true, 0, 2000, 2000});
        roundTrip();
    }

    // Looked up afresh on each call and null until the viewer has created the window, so tests
    // assert it before use.
    VorDublies* window() const { return viewer->findChild<VorDublies*>(); }

    static QStringList column(const QTreeWidget* rows, int column)
    {
        QStringList texts;
        for (int i = 0; i < rows->topLevelItemCount(); ++i)
            texts << rows->topLevelItem(i)->text(column);
        return texts;
    }
};

} // namespace

TEST_F(Duplicates, TheObjectMenuOpensTheWindowOfADuplicatedSignalBesideItsElement)
{
    CSchZironBaseItem* breaker = viewer->model()->getZironItemFromId(11, 1, 1);
    QMenu* menu = rightClick(viewer, breaker);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(entry(menu, QStringLiteral("Дублирование...")), nullptr) << "the signal is not duplicable";
    menu->hide();

    // The entry depends on this flag of the signal. The menu is requested again because the
    // earlier one was filled while the flag was off.
    position().duplicable = true;
    menu = rightClick(viewer, breaker);
    ASSERT_NE(menu, nullptr);
    QAction* duplicates = entry(menu, QStringLiteral("Дублирование..."));
    ASSERT_NE(duplicates, nullptr);
    // The action carries the key of the signal, which tells the window what to list.
    EXPECT_EQ(duplicates->data().toString(), QStringLiteral("pos-102"));
    duplicates->trigger();
    menu->hide();

    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->listedKeys(), QStringList({"pos-102", "pos-103"}));
    EXPECT_EQ(column(window()->rows, 1), QStringList({"основной", "канал 2"}));
    EXPECT_EQ(column(window()->rows, 2), QStringList({"включено", "включено"}));
    const QRect shown = window()->geometry();
    EXPECT_TRUE(viewer->rect().contains(shown)) << "it stands inside the viewer";

    // One window serves every signal; in archive time there is no entry.
    viewer->createDublSetting(QStringLiteral("p-202"), breaker->getAnchorPoint());
    EXPECT_EQ(viewer->findChildren<VorDublies*>().size(), 1);
    // The list is replaced, not extended: p-202 has no duplicates here and stands alone.
    EXPECT_EQ(window()->listedKeys(), QStringList{"p-202"});
    viewer->slot_TimeCurrentUpdate();
    ASSERT_TRUE(settled(viewer));
    QMenu past;
    // In archive time createDublMenu returns false and leaves the menu without an action, although
    // the signal is still duplicable.
    EXPECT_FALSE(viewer->createDublMenu(breaker, &past, viewer, SLOT(slot_DublControl())));
    EXPECT_TRUE(past.actions().isEmpty());
}

TEST_F(Duplicates, AReferenceChangeOfAListedSignalReloadsTheOpenWindow)
{
    viewer->createDublSetting(QStringLiteral("pos-102"), QPointF(10, 10));
    ASSERT_TRUE(window() && window()->isVisible());

    // A change of an unlisted signal leaves it as it is.
    write("Measurement", recordsOf({key, {"inService", F::Bool}}, {{"p-202", false}}, NURFlags::Changed));
    // Gives the change time to arrive; without the wait the next check could pass before anything
    // had happened.
    roundTrip();
    EXPECT_EQ(window()->objectKey(), QStringLiteral("pos-102"));

    write("Measurement", recordsOf({key, {"measClass", F::Int32}}, {{"pos-103", 3}}, NURFlags::Changed));
    // The reload runs on its own time, so it is polled for up to 10 seconds. It is made for the
    // changed signal, which is why objectKey moves from pos-102 to pos-103 while both rows stay
    // listed.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return window()->objectKey() == QStringLiteral("pos-103"); }, 10000));
    EXPECT_EQ(column(window()->rows, 2), QStringList({"включено", "1"}))
        << "the duplicate reads as an analog now";

    // With the window closed nothing is loaded.
    window()->close();
    write("Measurement", recordsOf({key, {"measClass", F::Int32}}, {{"pos-102", 1}}, NURFlags::Changed));
    roundTrip();
    // A reload for pos-102 would have moved the key to it, so the old key shows that none took
    // place.
    EXPECT_EQ(window()->objectKey(), QStringLiteral("pos-103"));
}
