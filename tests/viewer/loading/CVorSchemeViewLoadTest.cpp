#include "../TViewerSite.h"

#include "binding/TSchBindMeas.h"
#include "client/CVorToolObject.h"
#include "data/Files.h"
#include "data/NuxTime.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchModelHistogramItem.h"
#include "scheme/view/CSchView.h"
#include "server/CVorServer.h"
#include "viewer/loading/TSchConvertFiles.h"

#include <QPointer>
#include <QSet>
#include <QTest>

namespace {

using Fault = CFaultyTransport::Fault;

/// A tool of another feature, which ends as it is told.
class TOtherTool : public CVorToolObject
{
public:
    TOtherTool(CVorCliMod* module, bool succeed) : CVorToolObject(module), m_succeed(succeed) {}

protected:
    void run() override
    {
        const TRun frame(this);
        if (!m_succeed)
            fail(QStringLiteral("TOtherTool::run"), QStringLiteral("no data"));
    }

private:
    bool m_succeed;
};

} // namespace

TEST_F(ViewerSite, ACommandedSchemeIsFetchedConvertedBoundAndShown)
{
    CVorSchemeView* viewer = open();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->jobName(), "loadpubsch");
    ASSERT_TRUE(settled(viewer)) << viewer->lastError().toStdString();

    EXPECT_TRUE(viewer->lastError().isEmpty());
    EXPECT_EQ(viewer->caption(), "ПС 110 кВ Тестовая");
    EXPECT_EQ(viewer->fileName(), "test.xsde_");
    EXPECT_EQ(viewer->directory(), workstation().rootDir + "files/forms/.xsde_/");
    EXPECT_TRUE(converted().exists());
    ASSERT_NE(viewer->model(), nullptr);
    CSchZironBaseItem* breaker = viewer->model()->getZironItemFromId(11, 1);
    ASSERT_NE(breaker, nullptr);
    EXPECT_TRUE(breaker->isBound());
    EXPECT_EQ(breaker->getDispName(), "В-110");
    EXPECT_NE(viewer->refreshTimer(), 0);
    EXPECT_FALSE(viewer->popProgressBar()->isVisibleTo(viewer));
    EXPECT_TRUE(viewer->view()->interactionFlag);
    // The model counts the active windows that show it, and only those.
    EXPECT_EQ(viewer->model()->isActive(), viewer->view()->isActiveWindow());
}

TEST_F(ViewerSite, TheSchemeIsSeenOnlyOnceItsValuesAreIn)
{
    const auto colours = [](CVorSchemeView* viewer) {
        const QImage image = viewer->view()->viewport()->grab().toImage();
        QSet<QRgb> seen;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                seen.insert(image.pixel(x, y));
        return seen.size();
    };
    // The last request of a load reads the values, once the scheme's items are made.
    transport().inject(requestsOfALoad(), Fault::Held);
    CVorSchemeView* viewer = open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return transport().heldCount() == 1; }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->model()->getNumberOfItems() > 0; }, 30000));
    EXPECT_EQ(colours(viewer), 1);
    transport().release();
    ASSERT_TRUE(settled(viewer));
    EXPECT_GT(colours(viewer), 1);
}

TEST_F(ViewerSite, EveryRequestOfALoadThatIsLostEndsInTheClosingBox)
{
    const int requests = requestsOfALoad();
    // Three fetches, then the equipment states and the measurement properties.
    const int essentialRequests = 5;
    ASSERT_GT(requests, essentialRequests);
    for (int n = 1; n <= requests; ++n) {
        SCOPED_TRACE(n);
        transport().inject(n, Fault::NotSent);
        CVorSchemeView* viewer = open();
        ASSERT_NE(viewer, nullptr);
        // The fetches and the first questions of the binding are what the picture cannot do without;
        // the tools go on without what only adds to it, such as the archive view or optional settings.
        const bool shown = settled(viewer);
        if (n > essentialRequests && shown) {
            workstation().closeModule(viewer);
            continue;
        }
        ASSERT_TRUE(failed(viewer)) << "the load neither showed nor failed";
        EXPECT_TRUE(viewer->lastError().startsWith("Ошибка при загрузке схемы (test.xsde_, "));
        EXPECT_TRUE(viewer->toolList().isEmpty()) << "every tool is stopped and deleted";
        EXPECT_EQ(viewer->popMessageBox()->text(), "Cхема не загружена: test.xsde_");
        EXPECT_FALSE(viewer->popProgressBar()->isVisibleTo(viewer));
        EXPECT_EQ(viewer->model()->getNumberOfItems(), 0) << "nothing of the scheme is left standing";
        workstation().closeModule(viewer);
    }
}

TEST_F(ViewerSite, AConvertedSchemeThatCannotBeReadFailsTheLoad)
{
    CVorSchemeView* viewer = open();
    ASSERT_TRUE(settled(viewer));
    workstation().closeModule(viewer);
    // Still current by its version and time, but broken off after its root.
    const TSchConvertFiles files = TSchConvertFiles::of(converted().absolutePath() + u'/', "test.xsde_");
    QFile file(files.target);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray text = file.readAll();
    ASSERT_TRUE(file.resize(text.indexOf("<Element")) && file.write("<Element type=\"999\"/>") > 0);
    file.close();
    ASSERT_TRUE(QSetFileTime(files.target, QFileInfo(files.source).lastModified()));
    ASSERT_TRUE(files.current());

    viewer = open();
    ASSERT_FALSE(settled(viewer));
    EXPECT_TRUE(failed(viewer));
    EXPECT_EQ(viewer->lastError(), "Ошибка при загрузке схемы (test.xsde_, openScheme)");
    EXPECT_EQ(viewer->model()->getNumberOfItems(), 0);
    EXPECT_TRUE(viewer->toolList().isEmpty());
}

TEST_F(ViewerSite, ADamagedReplyAnywhereNeverHangsTheLoad)
{
    const int requests = requestsOfALoad();
    for (int n = 1; n <= requests; ++n) {
        SCOPED_TRACE(n);
        transport().inject(n, Fault::Damaged);
        CVorSchemeView* viewer = open();
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return failed(viewer) || viewer->moduleBusy() == 0; }, 30000));
        workstation().closeModule(viewer);
    }
}

TEST_F(ViewerSite, TheModuleClosesAtEveryStageOfALoad)
{
    const int requests = requestsOfALoad();
    for (int n = 1; n <= requests; ++n) {
        SCOPED_TRACE(n);
        transport().inject(n, Fault::Held);
        QPointer<CVorSchemeView> viewer = open();
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return transport().heldCount() == 1; }, 30000));
        workstation().closeModule(viewer);
        EXPECT_TRUE(viewer.isNull());
        transport().release();
    }
}

TEST_F(ViewerSite, ACommandWhileALoadRunsChangesNothing)
{
    transport().inject(3, Fault::Held);
    CVorSchemeView* viewer = open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return transport().heldCount() == 1; }, 30000));
    EXPECT_EQ(viewer->SetParamCommand("FILE=other.xsde_"), -1);
    EXPECT_EQ(viewer->SetParamMod("COMMAND", "FILE=other.xsde_"), -1);
    EXPECT_EQ(viewer->fileName(), "test.xsde_");
    EXPECT_EQ(viewer->directory(), workstation().rootDir + "files/forms/.xsde_/");
    transport().release();
    EXPECT_TRUE(settled(viewer));
    EXPECT_EQ(viewer->fileName(), "test.xsde_");
}

TEST_F(ViewerSite, ALoadAfterAFailedOneStartsAfreshAndEndsItsJob)
{
    transport().inject(1, Fault::NotSent);
    CVorSchemeView* viewer = open();
    ASSERT_FALSE(settled(viewer));
    EXPECT_EQ(viewer->moduleBusy(), 1) << "a failed load does not end its job";

    EXPECT_EQ(viewer->SetParamCommand("FILE=test.xsde_"), 1);
    EXPECT_FALSE(viewer->popMessageBox()->isVisibleTo(viewer)) << "the old failure is not left standing";
    ASSERT_TRUE(settled(viewer));
    EXPECT_EQ(viewer->moduleBusy(), 0);
}

TEST_F(ViewerSite, ANameWithoutAFileFailsTheLoadAtOnce)
{
    CVorSchemeView* viewer = open(QStringLiteral("FILE=forms/"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(settled(viewer));
    EXPECT_TRUE(failed(viewer));
}

TEST_F(ViewerSite, ANewLoadStopsTheTimersOfTheSchemeShown)
{
    CVorSchemeView* viewer = open();
    ASSERT_TRUE(settled(viewer));
    ASSERT_NE(viewer->refreshTimer(), 0);
    transport().inject(1, Fault::Held);
    ASSERT_EQ(viewer->SetParamCommand("FILE=test.xsde_"), 1);
    EXPECT_EQ(viewer->refreshTimer(), 0);
    EXPECT_FALSE(viewer->isSchemeOpened());
    ASSERT_TRUE(QTest::qWaitFor([&] { return transport().heldCount() == 1; }, 30000));
    transport().release();
    EXPECT_TRUE(settled(viewer));
    EXPECT_NE(viewer->refreshTimer(), 0);
}

TEST_F(ViewerSite, ToolsOfOtherFeaturesNeitherAdvanceNorFailALoad)
{
    CVorSchemeView* viewer = open();
    ASSERT_TRUE(settled(viewer));
    auto* other = new TOtherTool(viewer, false);
    other->setObjectName("values");
    other->Perform(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->toolList().isEmpty(); }, 30000));
    EXPECT_FALSE(failed(viewer));
    EXPECT_TRUE(viewer->lastError().isEmpty());
    EXPECT_EQ(viewer->moduleBusy(), 0);
}

TEST_F(ViewerSite, TheClosingBoxAsksTheHostToCloseTheModule)
{
    transport().inject(1, Fault::NotSent);
    QPointer<CVorSchemeView> viewer = open();
    ASSERT_FALSE(settled(viewer));
    const QList<QAbstractButton*> buttons = viewer->popMessageBox()->buttons();
    ASSERT_FALSE(buttons.isEmpty());
    QTest::mouseClick(buttons.first(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer.isNull(); }, 30000));
    EXPECT_TRUE(workstation().openModules().isEmpty());
}

TEST_F(ViewerSite, AnImportedFileIsShownWithoutTheBindingOfTheSchemeBefore)
{
    CVorSchemeView* viewer = open();
    ASSERT_TRUE(settled(viewer));
    ASSERT_FALSE(viewer->binding().meas.empty());
    // The converted file of the bound scheme, opened as a foreign file: the same ids, no binding.
    viewer->slot_fileDialogSelected_2(converted().filePath());
    EXPECT_TRUE(viewer->isSchemeOpened());
    EXPECT_TRUE(viewer->binding().meas.empty());
    EXPECT_EQ(viewer->refreshTimer(), 0);
    CSchZironBaseItem* breaker = viewer->model()->getZironItemFromId(11, 1);
    ASSERT_NE(breaker, nullptr);
    EXPECT_FALSE(breaker->isBound());

    const QString garbage = workstation().rootDir + "garbage.xml";
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<not a scheme");
    file.close();
    viewer->slot_fileDialogSelected_2(garbage);
    EXPECT_FALSE(viewer->isSchemeOpened());
    EXPECT_TRUE(viewer->popMessageBox()->isVisibleTo(viewer));
    EXPECT_NE(viewer->popMessageBox()->objectName(), "MOD_CLOSE");
}

TEST_F(ViewerSite, ValueItemsWarnAtTheLimitsOfTheirMeasurementWithOrWithoutTheArchiveView)
{
    // The archive view is the binding's third question, after the three fetches.
    const int archViewRequest = 6;
    for (const bool withArchView : {true, false}) {
        SCOPED_TRACE(withArchView);
        if (!withArchView)
            transport().inject(archViewRequest, Fault::NotSent);
        CVorSchemeView* viewer = open();
        ASSERT_TRUE(settled(viewer));
        ASSERT_EQ(viewer->binding().archView != nullptr, withArchView);
        for (const int rtid : {13, 14}) {
            auto* item = dynamic_cast<CSchModelDigitalItem*>(viewer->model()->getZironItemFromId(rtid, 1));
            ASSERT_NE(item, nullptr) << rtid;
            item->setParam(0, 50.0f, 1);
            EXPECT_EQ(item->getLimitBand(), 0) << rtid;
            item->setParam(0, 95.0f, 1);
            EXPECT_EQ(item->getLimitBand(), 1) << rtid;
        }
        workstation().closeModule(viewer);
    }
}

TEST_F(ViewerSite, APictureShownAfterAnyLostRequestOfItsLoadKeepsUpWithTheField)
{
    const int requests = requestsOfALoad();
    for (int n = 1; n <= requests; ++n) {
        SCOPED_TRACE(n);
        transport().inject(n, Fault::NotSent);
        CVorSchemeView* viewer = open();
        ASSERT_NE(viewer, nullptr);
        if (settled(viewer)) {
            // Shown as live, it takes the next value; without its subscription it fails instead.
            const double now = CTimeUTC();
            site.server().publish({202, 40.0 + n, 0, now, now});
            QTRY_VERIFY_WITH_TIMEOUT(
                failed(viewer) || viewer->binding().FindMeas(202)->value.asDouble == 40.0 + n, 10000);
        }
        workstation().closeModule(viewer);
    }
}
