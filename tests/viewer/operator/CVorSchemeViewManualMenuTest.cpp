/*
 * Checks which manual-entry entries the viewer puts in a scheme element's menu, and when they are
 * checked, disabled or missing. Most cases have the viewer fill a bare QMenu that is never shown
 * and read the actions' texts, data and states from it. The last case takes the real path instead,
 * from a right click through the triggered entry to the pop-up.
 */
#include "TOperatorSite.h"

#include "scheme/CSchModel.h"
#include "scheme/view/CSchView.h"
#include "viewer/operator/CPopManualInput_.h"

#include <QAction>
#include <QMenu>

namespace {

using ManualMenu = OperatorSite;

QStringList texts(const QMenu& menu)
{
    QStringList all;
    for (const QAction* action : menu.actions())
        all << action->text();
    return all;
}

// Returns whether the viewer had something to add; a false result goes with a menu left empty.
bool menuOf(CVorSchemeView* viewer, int rtid, QMenu& menu)
{
    return viewer->createManualMenu(viewer->model()->getZironItemFromId(rtid, 1), &menu, viewer,
                                    SLOT(slot_ManualControl()));
}

} // namespace

TEST_F(ManualMenu, OffersTheMeasurementsTheServerAllowsAndTheAccidentFlagsAfterThem)
{
    QMenu line;
    ASSERT_TRUE(menuOf(viewer, 12, line));
    ASSERT_EQ(texts(line), (QStringList{"Ручной ввод...", "Авария на линии. ВЛ 110 Северная"}));
    EXPECT_EQ(line.actions()[0]->data(), QVariant(qint64(202)));
    EXPECT_TRUE(line.actions()[0]->isEnabled());
    QAction* accident = line.actions()[1];
    EXPECT_EQ(accident->data().toInt(), 301);
    EXPECT_TRUE(accident->isCheckable());
    EXPECT_FALSE(accident->isChecked());
    EXPECT_TRUE(accident->isEnabled());

    // A raised flag shows checked; the breaker stands in no substation, so it has no flag.
    site.server().publish({301, true, 0x200, 0, 0});
    QMenu again;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Entries are appended, so without clearing, a second poll would find four of them and the
        // size check could never hold.
        again.clear();
        return menuOf(viewer, 12, again) && again.actions().size() == 2 && again.actions()[1]->isChecked();
    }));
    QMenu breaker;
    ASSERT_TRUE(menuOf(viewer, 11, breaker));
    EXPECT_EQ(texts(breaker), QStringList{"Ручной ввод..."});
}

TEST_F(ManualMenu, AUserWithoutTheRightSeesTheEntriesDisabledAndTheArchiveOrASilentServerAddsNone)
{
    auto* other = qobject_cast<CVorSchemeView*>(
        site.workstation(2).openModule(QStringLiteral("schView"), QStringLiteral("FILE=test.xsde_")));
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(settled(other));
    QMenu refused;
    ASSERT_TRUE(menuOf(other, 12, refused));
    ASSERT_EQ(refused.actions().size(), 2);
    EXPECT_FALSE(refused.actions()[0]->isEnabled());
    EXPECT_FALSE(refused.actions()[1]->isEnabled());

    QMenu lost;
    // The 1 picks the very next send. The menu needs the server's answer, so a lost request gives
    // no entries at all, not disabled ones.
    transport().inject(1, CFaultyTransport::Fault::NotSent);
    EXPECT_FALSE(menuOf(viewer, 12, lost));
    EXPECT_TRUE(lost.actions().isEmpty());

    // This moves the viewer to archive time, where the entries are absent, unlike the disabled
    // ones of a user without the right.
    viewer->slot_TimeCurrentUpdate();
    ASSERT_TRUE(settled(viewer));
    QMenu past;
    EXPECT_FALSE(menuOf(viewer, 12, past));
    EXPECT_TRUE(past.actions().isEmpty());
}

TEST_F(ManualMenu, TheEntryOfTheObjectMenuOpensThePopupBesideTheElement)
{
    QMenu* menu = rightClick(viewer, viewer->model()->getZironItemFromId(12, 1));
    ASSERT_NE(menu, nullptr);
    QAction* manual = entry(menu, QStringLiteral("Ручной ввод..."));
    ASSERT_NE(manual, nullptr);
    manual->trigger();
    ASSERT_NE(viewer->manualInput(), nullptr);
    EXPECT_TRUE(viewer->manualInput()->isVisible());
    EXPECT_EQ(viewer->manualInput()->measId, 202);
}
