#include "../TViewerSite.h"

#include "binding/TSchBindSde.h"
#include "client/CVorCliSes.h"
#include "data/Packing.h"
#include "data/ServerText.h"
#include "data/protocol/Messages.h"
#include "host/CWorkstation.h"
#include "passport/CPopObjectPassport.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "server/CVorServer.h"
#include "support/TestRecords.h"

#include <QAction>
#include <QApplication>
#include <QTest>

namespace {

class Passport : public ViewerSite
{
protected:
    void SetUp() override
    {
        viewer = open();
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(settled(viewer)) << viewer->lastError().toStdString();
        viewer->window()->resize(1000, 800);
        viewer->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer->window()));
    }

    /// Selects the element on the scheme and presses Ctrl+P, as the dispatcher does.
    CPopObjectPassport* openFor(int rtid)
    {
        viewer->model()->setAllUnselected();
        viewer->model()->getZironItemFromId(rtid, 1, 1)->setSelected(true);
        viewer->findChild<QAction*>(QStringLiteral("actPassportObject"))->trigger();
        return viewer->passport();
    }
    /// The top rows of the tree and their children, as "name" and "  child".
    QStringList rows(CPopObjectPassport* passport) const
    {
        QStringList names;
        const QAbstractItemModel* tree = passport->m_treeObj->model();
        if (!tree)
            return names;
        for (int row = 0; row < tree->rowCount(); ++row) {
            const QModelIndex top = tree->index(row, 0);
            names << top.data().toString();
            for (int child = 0; child < tree->rowCount(top); ++child)
                names << "  " + tree->index(child, 0, top).data().toString();
        }
        return names;
    }
    /// The value cell of the object's name on the properties page.
    QStandardItem* nameCell(CPopObjectPassport* passport)
    {
        QStandardItemModel* page = passport->properties().properties();
        for (int t = 0; t < page->rowCount(); ++t)
            for (int f = 0; f < page->item(t)->rowCount(); ++f)
                if (page->item(t)->child(f, 0)->text() == "Наименование")
                    return page->item(t)->child(f, 1);
        return nullptr;
    }
    QString serverName(const char* key)
    {
        const CNUArray table =
            selectRecords(*workstation().session(),
                          QByteArray("SELECT name_ FROM IdentifiedObject WHERE KeyLink = '") + key + "'");
        return table.isEmpty() ? QString() : (*table.at(0))[0].toString();
    }
    void grantRename() { ASSERT_TRUE(site.server().grantRight("dispatcher1", "Resolution")); }
    void rename(CPopObjectPassport* passport, const QString& name)
    {
        QStandardItem* cell = nameCell(passport);
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(cell->isEditable());
        cell->setText(name);
    }

    CVorSchemeView* viewer = nullptr;
};

TEST_F(Passport, CtrlPShowsTheElementsEquipmentWithItsMeasurementsAndTheCurrentRowsProperties)
{
    CPopObjectPassport* passport = openFor(11);
    ASSERT_NE(passport, nullptr);
    EXPECT_TRUE(passport->isVisible());
    EXPECT_EQ(passport->windowTitle(), "Паспорт свойств");
    const QStringList tree = rows(passport);
    ASSERT_GE(tree.size(), 2);
    EXPECT_EQ(tree.first(), "В-110");
    EXPECT_TRUE(tree.contains("  Положение В-110")) << tree.join('|').toStdString();
    EXPECT_EQ(passport->m_treeObj->currentIndex().data().toString(), "В-110") << "the first row is current";
    ASSERT_NE(nameCell(passport), nullptr);
    EXPECT_EQ(nameCell(passport)->text(), "В-110");
    EXPECT_FALSE(nameCell(passport)->isEditable()) << "without the right nothing is editable";
    EXPECT_FALSE(passport->m_tbSaveOk->isEnabled());

    // The element's value display is bound to the line: its passport lists the line.
    openFor(14);
    EXPECT_EQ(rows(passport).value(0), "ВЛ 110 Северная");
}

TEST_F(Passport, AUserWithTheRightRenamesTheObjectAndEveryWorkstationShowsTheNewName)
{
    grantRename();
    CVorSchemeView* other = qobject_cast<CVorSchemeView*>(
        site.workstation(2).openModule(QStringLiteral("schView"), QStringLiteral("FILE=test.xsde_")));
    ASSERT_TRUE(other && settled(other));

    CPopObjectPassport* passport = openFor(11);
    rename(passport, "В-110 Т1");
    EXPECT_TRUE(passport->isChanged());
    EXPECT_TRUE(passport->m_tbSaveOk->isEnabled());
    QTest::mouseClick(passport->m_tbSaveOk, Qt::LeftButton);
    EXPECT_FALSE(passport->isChanged());
    EXPECT_FALSE(passport->m_tbSaveCancel->isEnabled());
    EXPECT_EQ(serverName("breaker"), "В-110 Т1");

    // The change comes back as an event, and the refresh it brings shows the stored name.
    QTRY_COMPARE_WITH_TIMEOUT(rows(passport).value(0), QStringLiteral("В-110 Т1"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(other->model()->getZironItemFromId(11, 1, 1)->getDispName(),
                              QStringLiteral("В-110 Т1"), 10000);
}

TEST_F(Passport, ARefusedWriteIsReportedAndTheEditStaysPending)
{
    grantRename();
    CPopObjectPassport* passport = openFor(11);
    rename(passport, "В-110 Т1");
    transport().inject(1, CFaultyTransport::Fault::Damaged);
    EXPECT_FALSE(passport->ChangesSave());
    EXPECT_TRUE(passport->isChanged());
    EXPECT_TRUE(passport->m_tbSaveOk->isEnabled());
    ASSERT_NE(viewer->popMessageBox(), nullptr);
    EXPECT_TRUE(viewer->popMessageBox()->isVisible());
    EXPECT_TRUE(viewer->popMessageBox()->text().startsWith("Изменения не сохранены"))
        << viewer->popMessageBox()->text().toStdString();
    EXPECT_EQ(serverName("breaker"), "В-110");

    // Moving to another row tries again; refused again, the edit and its row stay.
    const QModelIndex edited = passport->m_treeObj->currentIndex();
    transport().inject(1, CFaultyTransport::Fault::Damaged);
    passport->m_treeObj->setCurrentIndex(passport->m_treeObj->model()->index(0, 0, edited));
    EXPECT_EQ(passport->m_treeObj->currentIndex(), edited);
    EXPECT_EQ(nameCell(passport)->text(), "В-110 Т1");
    EXPECT_TRUE(passport->isChanged());

    EXPECT_TRUE(passport->ChangesSave()) << "the edit kept is saved at the next try";
    EXPECT_EQ(serverName("breaker"), "В-110 Т1");
}

TEST_F(Passport, APendingEditIsNeitherReloadedNorSavedByARedrawAndHidingDropsIt)
{
    grantRename();
    CPopObjectPassport* passport = openFor(11);
    rename(passport, "В-110 черновик");
    TSchBindSde* breaker = viewer->binding().FindSde(11);
    const int sent = transport().sentCount();
    viewer->doSdeView(breaker);
    EXPECT_EQ(transport().sentCount(), sent) << "a redraw leaves the edit alone";
    EXPECT_EQ(nameCell(passport)->text(), "В-110 черновик");

    passport->hide();
    EXPECT_FALSE(passport->isChanged());
    EXPECT_FALSE(passport->m_tbSaveOk->isEnabled());
    EXPECT_EQ(passport->properties().properties()->rowCount(), 0);
    EXPECT_EQ(passport->m_treeObj->model(), nullptr);

    openFor(12);
    EXPECT_EQ(nameCell(passport)->text(), "ВЛ 110 Северная") << "the new object's own properties at once";
    passport->m_treeObj->setCurrentIndex(passport->m_treeObj->model()->index(0, 0));
    EXPECT_EQ(serverName("breaker"), "В-110") << "the abandoned edit is never written";
}

TEST_F(Passport, ANameIsEditableOnlyOnARowWhoseObjectTheRightCovers)
{
    grantRename();
    CPopObjectPassport* passport = openFor(11);
    EXPECT_TRUE(nameCell(passport)->isEditable());
    // The state measurement has no object record, so there is nothing the right could rename.
    const QAbstractItemModel* tree = passport->m_treeObj->model();
    const QModelIndex equipment = tree->index(0, 0);
    for (int row = 0; row < tree->rowCount(equipment); ++row) {
        const QModelIndex child = tree->index(row, 0, equipment);
        passport->m_treeObj->setCurrentIndex(child);
        QStandardItem* cell = nameCell(passport);
        const bool named = child.data().toString() == "Положение В-110";
        EXPECT_EQ(cell && cell->isEditable(), named) << child.data().toString().toStdString();
    }
}

TEST_F(Passport, AReloadWhoseRecordsFailKeepsTheTreeItShowed)
{
    CPopObjectPassport* passport = openFor(11);
    const QStringList before = rows(passport);
    const CLiteModel* lite = passport->liteModel.get();
    // The reload asks for the hint, then for the records.
    transport().inject(2, CFaultyTransport::Fault::NotSent);
    passport->LoadData(viewer->binding().FindSde(11), true, 0.0);
    EXPECT_EQ(rows(passport), before);
    EXPECT_EQ(passport->liteModel.get(), lite);
    EXPECT_EQ(passport->m_treeObj->currentIndex().data().toString(), "В-110");
}

TEST_F(Passport, CancellingShowsTheObjectAgainAtTheTimeItWasOpenedFor)
{
    grantRename();
    TMeasValue closed;
    closed.id = 102;
    closed.value = NURVar(true);
    closed.time = workstation().session()->GetNuxTime();
    site.server().publish(closed);
    // The server takes the value on its own thread; the viewer hears of it once it is kept.
    QTRY_VERIFY_WITH_TIMEOUT(
        viewer->binding().FindMeas(102) && viewer->binding().FindMeas(102)->valueKind != 0, 10000);
    CPopObjectPassport* passport = openFor(11);
    const auto position = [&] {
        const QAbstractItemModel* tree = passport->m_treeObj->model();
        const QModelIndex equipment = tree->index(0, 0);
        for (int row = 0; row < tree->rowCount(equipment); ++row)
            if (tree->index(row, 0, equipment).data().toString() == "Положение В-110")
                return tree->index(row, 2, equipment).data().toString();
        return QString("?");
    };
    const QString live = position();
    passport->LoadData(viewer->binding().FindSde(11), true, 1000.0);
    const QString archived = position();
    ASSERT_NE(archived, live) << "long before the switch had a position";

    rename(passport, "В-110 Т1");
    EXPECT_TRUE(passport->ChangesCancel());
    EXPECT_FALSE(passport->isChanged());
    EXPECT_EQ(nameCell(passport)->text(), "В-110");
    EXPECT_EQ(position(), archived) << "an archive passport stays at its time";
    EXPECT_EQ(serverName("breaker"), "В-110");
}

TEST_F(Passport, ALoadClosesThePassportBeforeTheBindingItShowsGoes)
{
    CPopObjectPassport* passport = openFor(11);
    ASSERT_TRUE(passport->isVisible());
    ASSERT_EQ(viewer->SetParamCommand("FILE=test.xsde_"), 1);
    EXPECT_FALSE(passport->isVisible());
    EXPECT_EQ(passport->currentObject, nullptr);
    ASSERT_TRUE(settled(viewer));
    EXPECT_EQ(openFor(12), passport) << "the one window shows the new scheme's objects";
    EXPECT_EQ(rows(passport).value(0), "ВЛ 110 Северная");
}

} // namespace
