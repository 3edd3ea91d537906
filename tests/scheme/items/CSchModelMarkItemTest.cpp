/*
 * Checks marks set on a scheme: their identity, scale, poster pictures and dragging. A Mark_struct
 * goes in through CSchModel::setMark, and its keyLink decides whether a new item appears or the
 * existing one changes. The tests fetch the model's mark by that key and follow its item pointer
 * to see what is shown. The drag test adds a real view and sends it mouse events, and the last
 * test renders the scene into images. Deleting a mark also ends the life of its item, so pointers
 * taken earlier must not be followed afterwards.
 */
#include "scheme/items/CSchModelMarkItem.h"

#include "scheme/CSchModel.h"
#include "scheme/document/TSchSymbolCatalog.h"
#include "scheme/view/CSchView.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

Mark_struct markOf(const char* key, QPointF at)
{
    Mark_struct mark;
    mark.keyLink = QString::fromLatin1(key);
    mark.kind = Mark_struct::imageKind();
    mark.caption = QStringLiteral("Заземлено");
    mark.x = at.x();
    mark.y = at.y();
    return mark;
}

/// A page with one breaker, whose id a mark must never take.
struct MarkItems : testing::Test {
    MarkItems()
    {
        const TSchSymbolInfo* symbol = TSchSymbolCatalog::find(QStringLiteral("breaker"));
        TSchElement breaker;
        // A mark's item shares the level 1 ids with the elements, so an element with a very large
        // id shows whether the id given to a mark steps around it.
        breaker.id = 0x0FFFFFFF;
        breaker.equipmentId = 7;
        breaker.type = symbol->type;
        breaker.symbol = symbol->name;
        breaker.size = symbol->size;
        breaker.pos = {100, 100};
        TSchDocument document;
        document.pages.append({QSizeF(800, 600), QColor(Qt::black)});
        document.elements = {breaker};
        // The index is built once the elements are in place and before the model takes the
        // document.
        document.buildIndex();
        model.openDocument(document);
    }

    CSchModel model;
};

// Even steps are whole powers of two, and odd ones multiply by 1.4, not by the exact root: step 7
// is 8 * 1.4 = 11.2, and a negative step is the reciprocal. Steps 8 and -11 lie outside the range
// and give 1, the plain size.
TEST(CSchModelMarkItem, AScaleStepGrowsOrShrinksByPowersOfTheRootOfTwo)
{
    const struct {
        int step;
        double factor;
    } cases[] = {{0, 1},    {1, 1.4},       {2, 2}, {7, 11.2}, {-1, 1 / 1.4},
                 {-2, 0.5}, {-7, 1 / 11.2}, {8, 1}, {-11, 1}};
    for (const auto& c : cases)
        EXPECT_NEAR(CSchModelMarkItem::scaleFactor(c.step), c.factor, 1e-9) << c.step;
}

TEST_F(MarkItems, AMarkIsPlacedOnceByItsKeyAndChangedInPlace)
{
    QSignalSpy added(&model, &CSchModel::signalAddZironBaseItem);
    QSignalSpy removed(&model, &CSchModel::signalRemoveZironBaseItem);
    Mark_struct mark = markOf("m1", {300, 200});
    model.setMark(&mark);
    Mark_struct* placed = model.getMarkByKeyLink("m1");
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(placed->item, nullptr);
    EXPECT_EQ(added.count(), 1);
    CSchZironBaseItem* item = placed->item;
    EXPECT_EQ(item->getItemType(), 26);
    EXPECT_NE(item->getRTID(), 0x0FFFFFFF) << "no element's id";
    // The item can be looked up by its id like any element of the scheme.
    EXPECT_EQ(model.getZironItemFromId(item->getRTID(), 1), item);
    EXPECT_EQ(item->pos(), QPointF(300, 200));

    // The same key again: the item stays, and takes the new place, turn and size.
    mark.x = 50;
    // Only x was changed, to 50, so y keeps its 200 in the position expected below.
    mark.angle = 90;
    mark.scaleStep = 2;
    mark.flags = Mark_struct::NoMove;
    model.setMark(&mark);
    // Both the mark and its item must stay where they are in memory, because other code may hold
    // these pointers.
    EXPECT_EQ(model.getMarkByKeyLink("m1"), placed);
    EXPECT_EQ(placed->item, item);
    EXPECT_EQ(item->pos(), QPointF(50, 200));
    EXPECT_EQ(item->rotation(), 90);
    EXPECT_FALSE(item->flags() & QGraphicsItem::ItemIsMovable);
    EXPECT_EQ(model.getNumberOfMarks(), 1);

    Mark_struct other = markOf("m2", {10, 10});
    // A second way to pin a mark: the NoMove flag is not set here, and the item still cannot be
    // moved.
    other.editable = false;
    model.setMark(&other);
    EXPECT_FALSE(model.getMarkByKeyLink("m2")->item->flags() & QGraphicsItem::ItemIsMovable);
    EXPECT_NE(model.getMarkByKeyLink("m2")->item->getRTID(), item->getRTID());

    // Deleting the mark deletes its item: what the test knows of the item is taken before.
    const int id = item->getRTID();
    model.deleteMark(placed);
    EXPECT_EQ(model.getMarkByKeyLink("m1"), nullptr);
    ASSERT_EQ(removed.count(), 1);
    // The item is gone by now; its address is only compared and must not be followed.
    EXPECT_EQ(removed.at(0).at(0).value<CSchZironBaseItem*>(), item);
    EXPECT_EQ(model.getZironItemFromId(id, 1), nullptr);
    // The mark m2 is still there, and clearing the scheme has to take it too.
    model.clearScheme();
    EXPECT_EQ(model.getNumberOfMarks(), 0);
}

TEST_F(MarkItems, APosterTakesItsSizeTimesItsStepAndAMissingOneStillShows)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("p.svg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="90"><rect width="160" height="90"/></svg>)");
    // Closing writes the buffered picture to disk before the mark loads it.
    file.close();

    Mark_struct poster = markOf("poster", {0, 0});
    poster.imageFile = path;
    // Step -2 halves the 160 by 90 picture to 80 by 45; the frame then adds 6 each way.
    poster.scaleStep = -2;
    model.setMark(&poster);
    auto* item = static_cast<CSchModelMarkItem*>(model.getMarkByKeyLink("poster")->item);
    EXPECT_TRUE(item->hasPoster());
    EXPECT_EQ(item->sceneDrawnRect().size().toSize(), QSize(80 + 6, 45 + 6)) << "with the frame's room";

    // Both rounds use one key, so the second changes the mark left by the first.
    for (const QString& missing : {folder.filePath("none.svg"), QString()}) {
        Mark_struct lost = markOf("lost", {0, 0});
        lost.imageFile = missing;
        model.setMark(&lost);
        auto* shown = static_cast<CSchModelMarkItem*>(model.getMarkByKeyLink("lost")->item);
        EXPECT_FALSE(shown->hasPoster());
        // A mark without its picture must keep a visible size, or nobody could find it to correct
        // or remove it.
        EXPECT_GT(shown->boundingRect().width(), 10);
    }
}

TEST_F(MarkItems, ADragOfSeveralMarksWritesEachPlaceBeforeTheViewTellsOfIt)
{
    Mark_struct first = markOf("a", {300, 200});
    Mark_struct second = markOf("b", {500, 300});
    model.setMark(&first);
    model.setMark(&second);
    Mark_struct* a = model.getMarkByKeyLink("a");
    Mark_struct* b = model.getMarkByKeyLink("b");
    // The window owns the view, and as a local it is destroyed before the fixture's model that the
    // view shows.
    QWidget window;
    window.resize(900, 700);
    auto* view = new CSchView(&model, &window);
    view->setGeometry(0, 0, 900, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // At scale 1 a drag of (30, 10) pixels is a move of (30, 10) in the scene.
    view->setScale(1);
    view->centerOn(400, 300);

    QList<QPointF> told;
    // The coordinates are copied from the mark while the signal is being handled. Had the view
    // told of the change before writing it, the old place would be recorded here.
    QObject::connect(view, &CSchView::signalViewMarkChanged, view, [&](CSchZironBaseItem* item) {
        told << QPointF(static_cast<CSchModelMarkItem*>(item)->getMark()->x,
                        static_cast<CSchModelMarkItem*>(item)->getMark()->y);
    });
    // Mark b is selected beforehand, and the press then lands on a. In Qt a plain press on an
    // unselected item drops the selection; Control keeps b in it, so both move.
    b->item->setSelected(true);
    const QPoint from = view->mapFromScene(a->item->sceneBoundingRect().center());
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::ControlModifier, from);
    // The move is built by hand because it has to carry the held left button and Control, and
    // QTest::mouseMove takes no modifiers.
    QMouseEvent drag(QEvent::MouseMove, from + QPoint(30, 10),
                     view->viewport()->mapToGlobal(from + QPoint(30, 10)), Qt::NoButton, Qt::LeftButton,
                     Qt::ControlModifier);
    QApplication::sendEvent(view->viewport(), &drag);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::ControlModifier, from + QPoint(30, 10));
    // One signal for each mark, in either order: (300, 200) becomes (330, 210) and (500, 300)
    // becomes (530, 310).
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told.contains(QPointF(330, 210)));
    EXPECT_TRUE(told.contains(QPointF(530, 310)));
    EXPECT_EQ(QPointF(b->x, b->y), QPointF(530, 310));
}

} // namespace

// A poster is drawn from a picture rendered once for the scale it shows at: at every scale it shows
// what its file draws, where the file draws it.
TEST_F(MarkItems, APosterShowsItsPictureAtEveryScale)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("p.svg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="80">)"
        R"(<rect width="80" height="80" fill="#ff0000"/><rect x="80" width="80" height="80" fill="#0000ff"/>)"
        R"(</svg>)");
    file.close();
    // The mark's place is the picture's top left corner, so red covers x from 400 to 480 and blue
    // from 480 to 560. The point at x = 600 lies beyond the picture and must stay black.
    Mark_struct poster = markOf("poster", {400, 300});
    poster.imageFile = path;
    model.setMark(&poster);

    // One item is drawn at all these scales in turn, so a picture kept from one scale must not
    // spoil the next. At 0.1 the poster is just 16 by 8 pixels.
    for (const double scale : {2.0, 1.0, 0.6, 0.3, 0.1}) {
        SCOPED_TRACE(scale);
        QImage frame(QSize(800, 600) * scale, QImage::Format_RGB32);
        frame.fill(Qt::black);
        QPainter painter(&frame);
        model.render(&painter, frame.rect(), QRectF(0, 0, 800, 600));
        // The painter has to finish with the image before its pixels are read.
        painter.end();
        const auto at = [&](double x, double y) { return frame.pixelColor(QPointF(x, y).toPoint() * scale); };
        EXPECT_EQ(at(420, 340), QColor(Qt::red));
        EXPECT_EQ(at(540, 340), QColor(Qt::blue));
        EXPECT_EQ(at(600, 340), QColor(Qt::black));
    }
}
