/*
 * Checks the request passport dialog, which shows a table of names and values as a two-column,
 * read-only tree. A test fills the table, hands over its address and a text codec, and reads the
 * result from the view's model. Rows appear once both are set, in either order, and handing over
 * the refilled table replaces the earlier rows.
 */
#include "passport/NuxPassportDialog.h"
#include "data/CNUArray.h"
#include "passport/NuxPassportModel.h"

#include <QHeaderView>
#include <QTest>
#include <QTextCodec>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using F = NURFieldType;

struct RequestPassport : testing::Test {
    RequestPassport() : lines{{"fld_name", F::Memo}, {"fld_value", F::Memo}}
    {
        parent.resize(900, 700);
        // The dialog is handed to its parent widget, and the fixture never deletes it itself.
        dialog = new NuxPassportDialog(&parent, -1);
    }

    // Empties the table first, so it can be called again within a test. After a refill the tests
    // pass the table to setDataTable once more.
    void fill(const std::vector<std::pair<QString, QString>>& rows)
    {
        NUAClearRec(lines.handle);
        for (const auto& [name, value] : rows)
            lines.append({NURVar(name), NURVar(value)});
    }
    QAbstractItemModel* model() const { return dialog->view()->model(); }
    QVariant cell(int row, int column, int role = Qt::DisplayRole) const
    {
        return model()->data(model()->index(row, column), role);
    }

    QWidget parent;
    NuxPassportDialog* dialog;
    CNUArray lines;
    // Qt owns the codec, so it is not deleted here.
    QTextCodec* codec = QTextCodec::codecForName("Windows-1251");
};

TEST_F(RequestPassport, ShowsItsTitleAndHeaderAndNoRowsUntilItHasCodecAndLines)
{
    EXPECT_EQ(dialog->windowTitle(), "Паспорт заявки (ПЕЛМАР)");
    EXPECT_EQ(dialog->objectName(), "NuxPassportDialog");
    EXPECT_EQ(model()->headerData(0, Qt::Horizontal, Qt::DisplayRole), "Наименование");
    EXPECT_EQ(model()->headerData(1, Qt::Horizontal, Qt::DisplayRole), "Значение");
    // 132 is Qt::AlignCenter: 4 for the horizontal centre and 128 for the vertical one.
    EXPECT_EQ(model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole), 132);
    EXPECT_FALSE(model()->headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
    EXPECT_EQ(model()->rowCount(), 0);
    EXPECT_EQ(dialog->view()->columnWidth(0), 250);

    fill({{"Номер", "З-17"}, {"Состояние", "Открыта"}});
    dialog->setDataTable(&lines);
    EXPECT_EQ(model()->rowCount(), 0) << "no rows without a codec";
    dialog->setTextCodec(codec);
    ASSERT_EQ(model()->rowCount(), 2);
    EXPECT_EQ(cell(1, 0), "Состояние");
    EXPECT_EQ(cell(1, 1), "Открыта");
    EXPECT_EQ(cell(1, 1, Qt::ToolTipRole), "Открыта");
    EXPECT_FALSE(cell(1, 1, Qt::EditRole).isValid());
    EXPECT_FALSE(model()->index(2, 0).isValid());
    EXPECT_FALSE(model()->parent(model()->index(0, 0)).isValid());
}

TEST_F(RequestPassport, RefilledLinesReplaceTheOldOnesAndEmptyValuesShowNothing)
{
    dialog->setTextCodec(codec);
    fill({{"Номер", "З-17"}, {"Состояние", "Открыта"}, {"Работы", "Замена изолятора"}});
    dialog->setDataTable(&lines);
    EXPECT_EQ(model()->rowCount(), 3);
    // Going from three rows to one would show any old row left behind.
    fill({{"Номер", ""}});
    dialog->setDataTable(&lines);
    ASSERT_EQ(model()->rowCount(), 1);
    // An empty text comes back as an invalid QVariant, not as an empty string.
    EXPECT_FALSE(cell(0, 1).isValid());
    dialog->passportModel()->clear();
    EXPECT_EQ(model()->rowCount(), 0);
}

TEST_F(RequestPassport, ALongValueWrapsAndNothingCanBeEdited)
{
    dialog->setTextCodec(codec);
    // Forty characters eight times over make 320, far more than fits one line of the column.
    fill({{"Номер", "З-17"}, {"Описание", QString("Замена гирлянды изоляторов на опоре 17. ").repeated(8)}});
    dialog->setDataTable(&lines);
    parent.show();
    dialog->moveToCenter();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    QTreeView* view = dialog->view();
    // Qt may put off the layout of a view. It is forced here, after the window is exposed, so that
    // the row heights measured next are real.
    view->doItemsLayout();
    EXPECT_GT(view->visualRect(model()->index(1, 1)).height(),
              2 * view->visualRect(model()->index(0, 1)).height())
        << "the long value's row grows";
    EXPECT_EQ(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::SingleSelection);
    const QRect number = view->visualRect(model()->index(0, 1));
    // A double click and typing are the usual ways into an editor; the cell must keep its text
    // after both.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, number.center());
    QTest::keyClicks(view->viewport(), "xyz");
    EXPECT_EQ(cell(0, 1), "З-17");
}

} // namespace
