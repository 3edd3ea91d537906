#include "dialogs/CVorDetailLevelDialog.h"
#include "dialogs/CTableDetailLevel.h"
#include "scheme/CSchModel.h"

#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

/// A scheme of `count` levels: "0" first, then codes 1, 2, ... of which the even ones are hidden.
TSchDocument levelsDocument(int count)
{
    TSchDocument document;
    document.pages = {TSchPage{}};
    for (int level = 0; level < count; ++level)
        document.levels.append(
            {QStringLiteral("Слой %1").arg(level), QString::number(level), level % 2 == 1 || level == 0});
    return document;
}

struct DetailLevels : testing::Test {
    void open(int count)
    {
        model = std::make_unique<CSchModel>();
        model->openDocument(levelsDocument(count));
        dialog = new CVorDetailLevelDialog(&viewer, model.get());
        applied = std::make_unique<QSignalSpy>(dialog, &CVorDetailLevelDialog::signalDetailLevelsApplied);
        viewer.resize(1000, 800);
        viewer.show();
        dialog->moveToCenter();
    }

    QSize content() const { return dialog->contentsRect().size(); }
    QTableWidgetItem* row(int index) const { return dialog->table()->item(index, 0); }
    QPushButton* button(const QString& text) const
    {
        for (QPushButton* candidate : dialog->findChildren<QPushButton*>())
            if (candidate->text() == text)
                return candidate;
        return nullptr;
    }
    QList<bool> shown() const
    {
        QList<bool> flags;
        for (const DETAIL_LEVEL_struct* level : model->getDetailLevels())
            flags.append(level->visible);
        return flags;
    }

    QWidget viewer;
    std::unique_ptr<CSchModel> model;
    CVorDetailLevelDialog* dialog = nullptr;
    std::unique_ptr<QSignalSpy> applied;
};

TEST_F(DetailLevels, ListsTheLevelsInTheModelsOrderWithTheirState)
{
    open(3);
    ASSERT_EQ(dialog->table()->rowCount(), 3);
    EXPECT_EQ(row(0)->text(), "Слой 0 (0)");
    EXPECT_EQ(row(2)->text(), "Слой 2 (2)");
    EXPECT_EQ(row(0)->flags(), Qt::NoItemFlags) << "the level always drawn cannot be switched";
    EXPECT_EQ(row(0)->background().color(), QColor(239, 239, 254));
    EXPECT_EQ(row(1)->checkState(), Qt::Checked);
    EXPECT_EQ(row(1)->background().color(), QColor(239, 254, 239));
    EXPECT_EQ(row(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(row(2)->background().color(), QColor(239, 239, 254));
    EXPECT_EQ(dialog->windowTitle(), "Detail levels") << "untranslated without the catalogue";
    EXPECT_TRUE(applied->isEmpty()) << "opening changes nothing";
}

TEST_F(DetailLevels, SizesFollowTheNumberOfLevels)
{
    open(10);
    EXPECT_EQ(content(), QSize(400, 275));
    EXPECT_EQ(dialog->table()->geometry().size(), QSize(250, 255));
    EXPECT_EQ(dialog->table()->columnWidth(0), 228);
    EXPECT_EQ(button("Check all")->x() - dialog->contentsRect().left(), 270);
    EXPECT_EQ(button("Close")->geometry().bottom() - dialog->contentsRect().top(), 275 - 35 + 24);

    dialog->resize(100, 50);
    EXPECT_EQ(content(), QSize(300, 160)) << "never smaller than its least size";

    open(3);
    EXPECT_EQ(content(), QSize(400, 160)) << "three levels would give 121";
}

TEST_F(DetailLevels, AClickShowsOrHidesALevelAtOnceAndAsksToSave)
{
    open(3);
    row(1)->setCheckState(Qt::Unchecked);
    dialog->slot_cellClicked(1, 0);
    EXPECT_EQ(shown(), (QList<bool>{true, false, false}));
    EXPECT_EQ(applied->count(), 1);
    EXPECT_EQ(row(1)->background().color(), QColor(239, 239, 254)) << "the row no longer looks shown";

    row(2)->setCheckState(Qt::Checked);
    dialog->slot_cellClicked(2, 0);
    EXPECT_EQ(shown(), (QList<bool>{true, false, true}));
    dialog->slot_cellClicked(2, 0);
    EXPECT_EQ(applied->count(), 3) << "a click beside the box applies all the same";
}

TEST_F(DetailLevels, CheckingAllLeavesTheFirstRowAndLevelZeroAlone)
{
    open(4);
    button("Uncheck all")->click();
    EXPECT_EQ(shown(), (QList<bool>{true, false, false, false}));
    EXPECT_EQ(row(0)->checkState(), Qt::Checked);
    EXPECT_EQ(applied->count(), 1) << "applied and saved once";

    button("Check all")->click();
    EXPECT_EQ(shown(), (QList<bool>{true, true, true, true}));
    EXPECT_EQ(applied->count(), 2);
}

TEST_F(DetailLevels, LevelZeroKeepsItsBoxWhereverItStands)
{
    model = std::make_unique<CSchModel>();
    TSchDocument document = levelsDocument(0);
    document.levels = {{"Подписи", "1", true}, {"Оборудование", "0", true}, {"Сетка", "2", true}};
    model->openDocument(document);
    dialog = new CVorDetailLevelDialog(&viewer, model.get());
    dialog->slot_UncheckAll();
    EXPECT_EQ(dialog->table()->item(1, 0)->checkState(), Qt::Checked) << "the scheme still draws it";
    EXPECT_EQ(shown(), (QList<bool>{true, true, false}));
}

TEST_F(DetailLevels, ClosingTellsTheOpenerAndSavesNothing)
{
    open(3);
    dialog->kind = 8;
    QSignalSpy closed(dialog, &CPopTemplate::signalVorCliWidgetClosed);
    button("Close")->click();
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.at(0).at(0).value<QWidget*>(), dialog);
    EXPECT_EQ(closed.at(0).at(1).toInt(), 8);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(applied->isEmpty());

    // The opener shows the same window again at the next use.
    dialog->moveToTop();
    row(1)->setCheckState(Qt::Unchecked);
    dialog->slot_cellClicked(1, 0);
    EXPECT_EQ(shown(), (QList<bool>{true, false, false}));
    button("Close")->click();
    EXPECT_EQ(closed.count(), 2);
}

TEST_F(DetailLevels, AWindowGoesWithItsModel)
{
    open(3);
    QSignalSpy closed(dialog, &CPopTemplate::signalVorCliWidgetClosed);
    const QPointer<CVorDetailLevelDialog> window = dialog;
    dialog->setObjectName(QStringLiteral("DetailLevels"));
    model.reset();
    EXPECT_EQ(closed.count(), 1) << "the registry lets the scheme go";
    EXPECT_EQ(viewer.findChild<CPopTemplate*>(QStringLiteral("DetailLevels")), nullptr)
        << "the next scheme gets a window of its own";
    QTRY_VERIFY(window.isNull());
}

} // namespace
