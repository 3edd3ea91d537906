#include "../TViewerSite.h"

#include "client/CVorCliSes.h"
#include "data/ServerText.h"
#include "dialogs/CVorSetMarkDialog.h"
#include "dialogs/CVorSetMarkTable.h"
#include "passport/NuxPassportDialog.h"
#include "passport/NuxPassportModel.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "scheme/view/CSchHint.h"
#include "scheme/view/CSchHintTree.h"
#include "scheme/view/CSchHintTreeItem.h"
#include "scheme/view/CSchView.h"
#include "support/TestRecords.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTreeView>

namespace {

using F = NURFieldType;
const NURField key{"KeyLink", F::Char, 32};

QByteArray server(const char* text)
{
    return toServerText(QString::fromUtf8(text));
}

const char openRequest[] = "<Request><SelfNum>118</SelfNum><WorkState>wsOpened</WorkState>"
                           "<RepTypeId>43</RepTypeId><DevName>ВГТ-110 &lt;яч. 7&gt;</DevName></Request>";

/// The small scheme with a catalogue of posters and a text for its breaker, one poster for its line, and
/// marks on the breaker that carry repair requests: open, closed and broken.
class MarkDialogs : public ViewerSite
{
protected:
    void SetUp() override
    {
        write("MarkGroup",
              recordsOf({key, {"caption", F::Memo}}, {{"g1", server("Плакаты")}, {"g2", server("Надписи")}}));
        write("MarkType",
              recordsOf({key,
                         {"caption", F::Memo},
                         {"text_", F::Memo},
                         {"params", F::Memo},
                         {"offTU", F::Bool},
                         {"MarkGroupKey", F::Char, 32}},
                        {{"t-off", server("Не включать"), "", "FileName=off.svg,Scale=-2", true, "g1"},
                         {"t-note", server("Надпись"), server("Внимание"), "FontSize=14", false, "g2"},
                         {"t-line", server("Работа на линии"), "", "FileName=line.svg", true, "g1"},
                         {"t-request", server("Заявка"), "", "FileName=request.svg", false, "g1"}}));
        write("ClassNameMarkType", recordsOf({key, {"ClassName", F::Memo}, {"MarkTypeKey", F::Char, 32}},
                                             {{"c1", "Breaker", "t-off"},
                                              {"c2", "Breaker", "t-note"},
                                              {"c3", "ACLineSegment", "t-line"}}));
        write("Mark",
              recordsOf({key,
                         {"MarkType", F::Char, 32},
                         {"Equip", F::Char, 32},
                         {"TimeCreate", F::Double},
                         {"Comment", F::Memo},
                         {"request", F::Memo}},
                        {{"open", "t-request", "breaker", 1000.0,
                          server("SelfNumber=118;NotesWorkContent=Замена привода"), server(openRequest)},
                         {"closed", "t-request", "breaker", 1000.0, "",
                          "<Request><WorkState>wsClosed</WorkState></Request>"},
                         {"broken", "t-request", "breaker", 1000.0, "",
                          server("<Request><WorkState>wsOpened</WorkState><SelfNum>9</SelfNum><CrDate>")},
                         {"plain", "t-off", "breaker", 1000.0, "", ""}}));
        viewer = open();
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(settled(viewer)) << viewer->lastError().toStdString();
        viewer->window()->resize(1000, 800);
        viewer->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer->window()));
    }

    void write(const QByteArray& table, const CNUArray& records)
    {
        CVorCliSes& session = *workstation().session();
        TCliReply reply(&session);
        ASSERT_TRUE(session.SqlUpdate(table, records.handle, true, reply.slot()) && reply.wait());
        ASSERT_EQ(reply.code(), 0) << table.constData() << ": " << fromServerText(reply.text()).toStdString();
    }

    /// What a right click on the item leaves behind: the item the menus work on.
    void rightClick(const CSchZironBaseItem* item)
    {
        CSchView* view = viewer->view();
        QTest::mouseClick(view->viewport(), Qt::RightButton, {},
                          view->mapFromScene(item->sceneBoundingRect().center()));
        QMenu* menu = viewer->shownContextMenu();
        ASSERT_TRUE(menu && QTest::qWaitFor([menu] { return menu->isVisible(); }));
        menu->hide();
    }

    /// Opens the set-mark window as the mark menu's entry for the equipment `rtid` does.
    CVorSetMarkDialog* openSetMark(int rtid)
    {
        QAction entry;
        entry.setData(rtid);
        QObject::connect(&entry, SIGNAL(triggered()), viewer, SLOT(slot_MarkCreateDialog()));
        entry.trigger();
        const auto dialogs = viewer->findChildren<CVorSetMarkDialog*>();
        return dialogs.isEmpty() ? nullptr : dialogs.last();
    }

    static QStringList tree(const QTreeWidget* tree)
    {
        QStringList lines;
        for (int g = 0; g < tree->topLevelItemCount(); ++g) {
            lines << tree->topLevelItem(g)->text(0);
            for (int i = 0; i < tree->topLevelItem(g)->childCount(); ++i)
                lines << "  " + tree->topLevelItem(g)->child(i)->text(0);
        }
        return lines;
    }

    /// The lines of the passport window, as it shows them.
    QStringList passportLines() const
    {
        QStringList lines;
        const QAbstractItemModel* model = viewer->requestPassportWindow()->view()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            lines << model->index(r, 0).data().toString() + " = " + model->index(r, 1).data().toString();
        return lines;
    }

    CVorSchemeView* viewer = nullptr;
};

TEST_F(MarkDialogs, TheSetMarkWindowOffersTheMarksOfTheEquipmentsClassAndFreezesTheScheme)
{
    CSchZironBaseItem* breaker = viewer->model()->getZironItemFromId(11, 1, 1);
    rightClick(breaker);
    CVorSetMarkDialog* dialog = openSetMark(1011);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Установить пометку");
    EXPECT_EQ(dialog->heading(0)->text(), "В-110");
    EXPECT_EQ(tree(dialog->tree()), QStringList({"Надписи", "  Надпись", "Плакаты", "  Не включать"}));
    EXPECT_EQ(dialog->postersPath(), workstation().rootDir + "files/posters/");
    // The scheme waits while a mark is being set.
    QTRY_VERIFY(!viewer->view()->interactionFlag);

    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(viewer->view()->interactionFlag);

    CVorSetMarkDialog* forLine = openSetMark(1012);
    ASSERT_NE(forLine, nullptr);
    EXPECT_NE(forLine, dialog) << "each opening makes a window of its own";
    EXPECT_EQ(tree(forLine->tree()), QStringList({"Плакаты", "  Работа на линии"}));
    EXPECT_EQ(forLine->heading(0)->text(), "ВЛ 110 Северная");
    forLine->close();
}

TEST_F(MarkDialogs, NoWindowWithoutAnItemOrForEquipmentTheSchemeDoesNotBind)
{
    EXPECT_EQ(openSetMark(1011), nullptr) << "no item was clicked";
    rightClick(viewer->model()->getZironItemFromId(11, 1, 1));
    EXPECT_EQ(openSetMark(4242), nullptr);
}

TEST_F(MarkDialogs, AnOpenRequestShowsItsPassportAndABrokenOneLeavesTheWindowAsItWas)
{
    viewer->requestMarkKey = "closed";
    viewer->doMarkPassport(nullptr);
    EXPECT_EQ(viewer->requestPassportWindow(), nullptr) << "a closed request has no passport";
    EXPECT_TRUE(viewer->requestMarkKey.isEmpty());

    // Opened from the list of marks, which names no item of the scheme: the window is centred.
    viewer->requestMarkKey = "open";
    viewer->doMarkPassport(nullptr);
    NuxPassportDialog* window = viewer->requestPassportWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    const QStringList shown = {"Содержание работ = Замена привода", "Свой номер = 118",
                               "Состояние работ = Открытая", "Вид ремонта = Текущий ремонт",
                               "Оборудование = ВГТ-110 <яч. 7> (В-110)"};
    EXPECT_EQ(passportLines(), shown);
    const QPoint centred = viewer->calcDialogPos(QSizeF(window->size())).toPoint();
    EXPECT_LE((window->pos() - centred).manhattanLength(), 2);

    viewer->requestMarkKey = "broken";
    viewer->doMarkPassport(nullptr);
    EXPECT_EQ(passportLines(), shown) << "a request that does not read whole changes nothing on screen";
    EXPECT_TRUE(viewer->requestMarkKey.isEmpty());
}

TEST_F(MarkDialogs, TheHintShowsTheRequestEscapedAndLeavesTheWindowsLinesAlone)
{
    viewer->requestMarkKey = "open";
    viewer->doMarkPassport(nullptr);
    ASSERT_NE(viewer->requestPassportWindow(), nullptr);
    const QStringList shown = passportLines();

    CSchHintTree* hint = viewer->view()->objHint->tree;
    auto* passport = new QTreeWidgetItem(hint, {QStringLiteral("Паспорт")});
    viewer->requestMarkKey = "open";
    viewer->doMarkPassport(passport);
    ASSERT_EQ(passport->childCount(), 4) << "the work content stays out of the hint";
    auto* cell = qobject_cast<CSchHintTreeItem*>(hint->itemWidget(passport->child(3), 1));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->label->text(), "<big><b>ВГТ-110 &lt;яч. 7&gt; (В-110)</b></big>");

    viewer->requestMarkKey = "broken";
    viewer->doMarkPassport(passport);
    EXPECT_EQ(passport->childCount(), 6) << "the hint shows what was read before the fault";
    EXPECT_EQ(passportLines(), shown);
}

} // namespace
