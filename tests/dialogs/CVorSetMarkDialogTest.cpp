/*
 * Drives the set-mark window through real clicks and key presses and checks what it hands over on
 * OK. The fixture opens a one-breaker scheme, writes a small poster library to a temporary folder,
 * fills the dialog with marks and records its two signals. A test then picks a tree row, may type
 * into the edits, presses a button and reads the last record received. The scale and font tests go
 * to the preview or its scale function directly, without the tree.
 */
#include "dialogs/CVorSetMarkDialog.h"
#include "dialogs/CMarkView.h"
#include "dialogs/CVorSetMarkTable.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "scheme/marks/Mark_struct.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

/// A poster of one colour, as SVG.
QByteArray poster(int width, int height, const char* colour = "#d2403a")
{
    // Each arg() call replaces all places of the lowest marker left, so the width and height given
    // once fill both the svg and the rect.
    return QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" width="%1" height="%2">)"
                          R"(<rect width="%1" height="%2" fill="%3"/></svg>)")
        .arg(width)
        .arg(height)
        .arg(QLatin1String(colour))
        .toUtf8();
}

// The file name is relative to the poster library, as the dialog gets it. A step of 0 means
// natural size.
Mark_struct image(const char* group, const char* type, const char* caption, const char* file, int step = 0)
{
    Mark_struct mark;
    mark.groupKey = group;
    mark.markType = type;
    mark.caption = QString::fromUtf8(caption);
    mark.kind = Mark_struct::imageKind();
    mark.imageFile = QString::fromUtf8(file);
    mark.scaleStep = step;
    mark.rtid = 1120;
    return mark;
}

// The stored text differs from the captions and the step is not 0, so a test can tell what the
// dialog wrote on OK from what the record held before.
Mark_struct text(const char* group, const char* type, const char* caption)
{
    Mark_struct mark;
    mark.groupKey = group;
    mark.markType = type;
    mark.caption = QString::fromUtf8(caption);
    mark.kind = Mark_struct::textKind();
    mark.text = QStringLiteral("Внимание");
    mark.scaleStep = 3;
    mark.fontFamily = QStringLiteral("Tahoma");
    mark.fontSize = 14;
    mark.fontColor = Qt::black;
    mark.backColor = Qt::yellow;
    return mark;
}

/// A set-mark window over a breaker at (420, 260), with a poster library of two posters, one of them in
/// a sub-folder, and a secret file beside the library.
struct SetMark : testing::Test {
    // The scheme must be open before the item is looked up, since the dialog is built on that
    // item. The groups and marks are added before fillTreeWidget() makes the rows that the tests
    // click.
    SetMark()
    {
        TSchDocument document;
        document.pages = {{{800, 600}, QColor(16, 20, 28)}};
        TSchElement breaker;
        breaker.type = TSchItemType::SwitchingDevice;
        breaker.symbol = QStringLiteral("breaker");
        breaker.id = 20;
        breaker.equipmentId = 1120;
        breaker.pos = {420, 260};
        breaker.size = {20, 40};
        breaker.name = QStringLiteral("В-1");
        breaker.headings = {QStringLiteral("В-1"), QStringLiteral("ПС <b>Северная</b>"),
                            QStringLiteral("ОРУ 110 кВ")};
        document.elements.append(breaker);
        model.openDocument(document);
        item = model.getZironItemFromId(20, 1, 1);

        // The trailing slash matters: file names are appended to this path directly.
        posters = folder.filePath("files/posters/");
        // This also makes the files folder, which the poster outside the library needs, as opening
        // a file for writing creates no folders.
        QDir().mkpath(posters + "sub");
        write(posters + "wide.svg", poster(64, 16));
        write(posters + "sub/tall.svg", poster(20, 40, "#2c78c8"));
        // A readable picture, so when the mark that names it shows the default poster, the reason
        // is the place of the file and not its content.
        write(folder.filePath("files/secret.svg"), poster(10, 10));

        viewer.resize(1200, 900);
        viewer.show();
        dialog = new CVorSetMarkDialog(&viewer, &model, item);
        QObject::connect(dialog, &CVorSetMarkDialog::signalAddMark,
                         [this](Mark_struct* mark) { added.push_back(mark); });
        closed = std::make_unique<QSignalSpy>(dialog, &CPopTemplate::signalVorCliWidgetClosed);
        dialog->setPostersPath(posters);
        dialog->setDispName(QStringLiteral("Выключатель В-1"));
        dialog->addGroup("ban", QStringLiteral("Запрещающие"));
        dialog->addGroup("text", QStringLiteral("Надписи"));
        // The loop variable lives for one turn only, so a pointer to it must not be kept after
        // addMark() returns. Two marks share the caption "Стой" but differ in type and file.
        for (Mark_struct mark :
             {image("ban", "t-wide", "Не включать", "wide.svg", 7),
              image("ban", "t-tall", "Стой", "sub/tall.svg", -2), image("ban", "t-twin", "Стой", "wide.svg"),
              image("ban", "t-none", "Без плаката", "missing.svg"),
              image("ban", "t-out", "Чужой", "../secret.svg"), text("text", "t-text", "Надпись")})
            dialog->addMark(&mark);
        dialog->fillTreeWidget();
        dialog->moveToCenter();
    }

    static void write(const QString& path, const QByteArray& content)
    {
        // A failed assertion leaves only this function, and the constructor goes on. The file is
        // flushed and closed when it goes out of scope.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    /// The mark rows of the tree, top to bottom.
    QList<QTreeWidgetItem*> rows() const
    {
        // Walks the groups and their direct children, so the group rows themselves are not in the
        // list.
        QList<QTreeWidgetItem*> found;
        for (int g = 0; g < dialog->tree()->topLevelItemCount(); ++g)
            for (int i = 0; i < dialog->tree()->topLevelItem(g)->childCount(); ++i)
                found << dialog->tree()->topLevelItem(g)->child(i);
        return found;
    }
    // Counts only rows with the caption, because nth is lowered after the caption has matched:
    // with nth = 1 the first match lowers it to 0 and the second is returned. Gives null when
    // there are too few.
    QTreeWidgetItem* row(const QString& caption, int nth = 0) const
    {
        for (QTreeWidgetItem* r : rows())
            if (r->text(0) == caption && nth-- == 0)
                return r;
        return nullptr;
    }
    // Clicks the middle of the row as a user would. The groups are expanded first because a row
    // inside a collapsed one has no rectangle to click. A null row fails the test but returns only
    // from here.
    void choose(QTreeWidgetItem* r)
    {
        ASSERT_NE(r, nullptr);
        dialog->tree()->expandAll();
        QTest::mouseClick(dialog->tree()->viewport(), Qt::LeftButton, {},
                          dialog->tree()->visualItemRect(r).center());
    }
    /// Types as the dispatcher does, letter by letter; the test library spells only ASCII.
    static void type(QWidget* widget, const char* text)
    {
        // The letter travels as the text of the key event, so the key code may be unknown and
        // Cyrillic works.
        widget->setFocus();
        for (const QChar c : QString::fromUtf8(text))
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // The record of the latest OK, or null if none was handed over. The fixture does not own it.
    Mark_struct* emitted() const { return added.empty() ? nullptr : added.back(); }

    // Members are destroyed from the last to the first, so the viewer, and with it a dialog still
    // open, goes before the model that the dialog uses.
    QTemporaryDir folder;
    QString posters;
    CSchModel model;
    CSchZironBaseItem* item = nullptr;
    QWidget viewer;
    // Becomes null once the dialog is deleted, which is how a test sees that closing also destroys
    // it.
    QPointer<CVorSetMarkDialog> dialog;
    /// What each OK handed over.
    std::vector<Mark_struct*> added;
    // Held by pointer because the spy can be made only after the dialog exists.
    std::unique_ptr<QSignalSpy> closed;
};

TEST_F(SetMark, OkWaitsForAMarkAndCancelClosesWithoutOne)
{
    EXPECT_FALSE(dialog->textEdit()->isEnabled());
    EXPECT_FALSE(dialog->commentEdit()->isEnabled());
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_TRUE(added.empty());
    EXPECT_TRUE(dialog->isVisible());

    // The first top-level row is a group, not a mark.
    choose(dialog->tree()->topLevelItem(0));
    EXPECT_EQ(dialog->chosenMark(), nullptr) << "a group row chooses no mark";
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_TRUE(added.empty());

    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(added.empty());
    ASSERT_EQ(closed->size(), 1);
    EXPECT_EQ(closed->at(0).at(1).toInt(), -1);
    // Deletion comes after the click has returned, so this runs the event loop until the pointer
    // clears or the wait times out.
    QTRY_VERIFY(dialog.isNull());
}

TEST_F(SetMark, EachRowChoosesItsOwnRecordAndTheKeysMoveTheChoice)
{
    // Which of the two equal captions comes first is not assumed; the test compares the types it
    // finds.
    QTreeWidgetItem* first = row("Стой", 0);
    QTreeWidgetItem* second = row("Стой", 1);
    choose(second);
    ASSERT_NE(dialog->chosenMark(), nullptr);
    const QString secondType = dialog->chosenMark()->markType;
    choose(first);
    ASSERT_NE(dialog->chosenMark()->markType, secondType) << "two marks of one caption stay two";

    // The tree is sorted, so the arrow key goes to the next row of the same caption.
    QTest::keyClick(dialog->tree(), Qt::Key_Down);
    ASSERT_EQ(dialog->tree()->currentItem(), second);
    EXPECT_EQ(dialog->chosenMark()->markType, secondType);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    ASSERT_NE(emitted(), nullptr);
    EXPECT_EQ(emitted()->markType, secondType) << "OK writes the mark highlighted";
}

// OK hands over the same record that chosenMark() returned, now completed with the comment, the
// full poster path and the position. The comment holds angle brackets and a non-ASCII sign to show
// that it passes unchanged.
TEST_F(SetMark, AConfirmedPosterNamesItsFileAndLandsOnTheEquipment)
{
    choose(row("Стой"));
    Mark_struct* chosen = dialog->chosenMark();
    ASSERT_NE(chosen, nullptr);
    EXPECT_FALSE(dialog->textEdit()->isEnabled()) << "a poster has no text of its own";
    EXPECT_TRUE(dialog->commentEdit()->isEnabled());
    EXPECT_EQ(dialog->textEdit()->text(), "Стой");
    type(dialog->commentEdit(), "бригада <№3>");
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    ASSERT_EQ(emitted(), chosen);
    EXPECT_EQ(chosen->comment, "бригада <№3>");
    // Either mark with this caption may be the first row, so the expected file follows from the
    // type.
    const bool tall = chosen->markType == "t-tall";
    EXPECT_EQ(chosen->imageFile, QDir::cleanPath(posters + (tall ? "sub/tall.svg" : "wide.svg")));
    // Scene coordinates, like every stored position.
    EXPECT_EQ(QPointF(chosen->x, chosen->y), item->getAnchorPoint());
    EXPECT_EQ(closed->size(), 1);
}

TEST_F(SetMark, APosterThatCannotBeReadShowsAndWritesTheDefaultOne)
{
    for (const char* caption : {"Без плаката", "Чужой"}) {
        QTreeWidgetItem* r = row(QString::fromUtf8(caption));
        ASSERT_NE(r, nullptr) << caption;
        // Icons cannot be compared with each other, so both are drawn at 32 pixels and their
        // images compared.
        const QImage icon = r->icon(0).pixmap(32).toImage();
        const QImage fallback = QIcon(CVorSetMarkDialog::defaultPoster()).pixmap(32).toImage();
        EXPECT_EQ(icon, fallback) << caption << ": a name leading out of the library reads as no poster";
    }
    choose(row("Чужой"));
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    ASSERT_NE(emitted(), nullptr);
    EXPECT_EQ(emitted()->imageFile, ":/res/mark-default-poster.svg");
}

TEST_F(SetMark, APosterIconIsThePosterShrunkOnWhite)
{
    const QImage icon =
        row("Не включать")->icon(0).pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(32, 32));
    // The 64 by 16 poster is halved to 32 by 8 and centred: (32 - 8) / 2 = 12 white rows above,
    // the poster in rows 12 to 19, white below. The columns tested include both edges, since the
    // poster fills the width.
    for (int y = 0; y < 32; ++y) {
        const bool poster = y >= 12 && y <= 19;
        for (const int x : {0, 15, 31})
            EXPECT_EQ(icon.pixelColor(x, y), poster ? QColor("#d2403a") : QColor(Qt::white))
                << x << ", " << y;
    }
}

TEST_F(SetMark, ATextMarkTakesWhatIsTypedOrItsCaption)
{
    choose(row("Надпись"));
    EXPECT_TRUE(dialog->textEdit()->isEnabled());
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    ASSERT_NE(emitted(), nullptr);
    EXPECT_EQ(emitted()->text, "Надпись") << "untouched, the text is the caption shown";
    // The record came in with step 3, so the 0 is written on OK.
    EXPECT_EQ(emitted()->scaleStep, 0);
}

TEST_F(SetMark, TypingShowsInThePreviewInTheMarksOwnFont)
{
    choose(row("Надпись"));
    QLabel* shown = dialog->preview()->textLabel();
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(dialog->preview()->imageLabel()->isVisible());
    // Before any typing the preview shows the text stored in the mark, not the caption that stands
    // in the edit.
    EXPECT_EQ(shown->text(), "Внимание");
    // With all selected, the first letter replaces the caption; otherwise the typed text would be
    // added to it.
    dialog->textEdit()->selectAll();
    type(dialog->textEdit(), "Люди <b>");
    EXPECT_EQ(shown->text(), "Люди <b>");
    EXPECT_EQ(shown->textFormat(), Qt::PlainText);
    EXPECT_EQ(shown->font().pointSize(), 14);
    EXPECT_EQ(shown->palette().color(QPalette::Window), QColor(Qt::yellow));
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    ASSERT_NE(emitted(), nullptr);
    EXPECT_EQ(emitted()->text, "Люди <b>");
}

TEST_F(SetMark, NamesShowAsWrittenAndTheSmallestLayoutKeepsItsPlaces)
{
    EXPECT_EQ(dialog->heading(0)->text(), "Выключатель В-1");
    EXPECT_EQ(dialog->heading(1)->textFormat(), Qt::PlainText);
    EXPECT_EQ(dialog->heading(1)->text(), "ПС <b>Северная</b>");

    const QMargins frame = dialog->contentsMargins();
    // The page is 470 by 350 without the frame, so the margins are added to get the size of the
    // whole window.
    dialog->resize(QSize(470, 350) + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    ASSERT_EQ(dialog->pageSize(), QSize(470, 350));
    EXPECT_EQ(dialog->minimumSize(), dialog->size());
    // Child positions count from the window's corner, frame included; subtracting this origin
    // gives places on the page.
    const QPoint origin = dialog->contentsRect().topLeft();
    EXPECT_EQ(dialog->okButton()->pos() - origin, QPoint(300, 315));
    EXPECT_EQ(dialog->cancelButton()->pos() - origin, QPoint(390, 315));
    EXPECT_EQ(dialog->tree()->size(), QSize(283, 205));
    EXPECT_GE(dialog->tree()->columnWidth(0), dialog->tree()->contentWidth()) << "no row is cut short";
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        // findChildren() also returns labels nested deeper, such as those inside other widgets;
        // only the dialog's own visible ones are measured.
        if (label->isVisible() && label->parentWidget() == dialog) {
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                << label->text().toStdString() << " is cut short";
        }
    }
}

TEST(CMarkViewTest, ScaleStepsArePowersOfTwoAndTheirHalves)
{
    // An even step n gives 2^(n/2), and an odd one 1.4 times the even step below it: 7 gives 1.4 *
    // 8 = 11.2. A negative step is the reciprocal, so -10 gives 1/32. Beyond 10 either way the
    // factor is 1.
    const struct {
        int step;
        float factor;
    } cases[] = {{0, 1.0f},  {1, 1.4f},       {2, 2.0f},       {7, 11.2f}, {10, 32.0f}, {-1, 1 / 1.4f},
                 {-2, 0.5f}, {-7, 1 / 11.2f}, {-10, 0.03125f}, {11, 1.0f}, {-11, 1.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CMarkView::getScale(c.step), c.factor) << c.step;
}

TEST_F(SetMark, ThePreviewShowsThePosterAtItsStepAndKeepsTheLastOneReadable)
{
    QLabel* picture = dialog->preview()->imageLabel();
    choose(row("Не включать"));
    EXPECT_TRUE(picture->isVisible());
    // Step 7 scales by 11.2: 64 becomes 716.8, rounded to 717, and 16 becomes 179.2, rounded to
    // 179.
    EXPECT_EQ(picture->size(), QSize(qRound(64 * 11.2f), qRound(16 * 11.2f)));
    choose(row("Без плаката"));
    EXPECT_EQ(picture->size(), QImage(CVorSetMarkDialog::defaultPoster()).size()) << "the default poster";
    // From here the preview gets marks directly, without the dialog's fallback to the default
    // poster. Step 11 is out of range, so the poster keeps its natural size.
    Mark_struct huge = image("ban", "x", "x", "wide.svg", 11);
    dialog->preview()->setMark(&huge);
    EXPECT_EQ(picture->size(), QSize(64, 16));
    Mark_struct gone = image("ban", "x", "x", "gone.svg", -2);
    dialog->preview()->setMark(&gone);
    EXPECT_EQ(picture->size(), QSize(64, 16)) << "an unreadable poster keeps the picture before it";
    // Step -2 halves the 20 by 40 poster.
    Mark_struct half = image("ban", "x", "x", "sub/tall.svg", -2);
    dialog->preview()->setMark(&half);
    EXPECT_EQ(picture->size(), QSize(10, 20));
}

TEST_F(SetMark, ThePreviewFontFallsBackOutsideItsRange)
{
    // Sizes 4 and 200 are kept, while 2 and 300 give 16. Style and family are handled apart from
    // the size: bold survives a replaced size, and an empty family gets the default one.
    const struct {
        const char* family;
        const char* style;
        int size;
        int shownSize;
        bool bold;
    } cases[] = {
        {"Tahoma", "", 2, 16, false},
        {"Tahoma", "fsBold", 300, 16, true},
        {"Tahoma", "", 4, 4, false},
        {"", "fsBold", 200, 200, true},
    };
    for (const auto& c : cases) {
        Mark_struct mark = text("text", "x", "x");
        mark.fontFamily = QString::fromLatin1(c.family);
        mark.fontStyle = QString::fromLatin1(c.style);
        mark.fontSize = c.size;
        dialog->preview()->setMark(&mark);
        const QFont font = dialog->preview()->textLabel()->font();
        EXPECT_EQ(font.pointSize(), c.shownSize) << c.size;
        EXPECT_EQ(font.bold(), c.bold) << c.style;
        EXPECT_EQ(font.family(),
                  *c.family ? QString::fromLatin1(c.family) : QStringLiteral("Lucida Sans Unicode"));
    }
}

} // namespace
