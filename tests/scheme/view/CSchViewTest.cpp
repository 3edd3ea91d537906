/*
 * Drives a scheme view through real widgets and events: zooming, scrolling, clicks, hints,
 * dragging, the navigator and repainting. The SchemeView fixture opens a large page in a model and
 * puts the view in a window at an offset, and the tests compare signals, scene coordinates and
 * grabbed pixels. Three coordinate systems meet here, those of the scene, the viewport and the
 * window, and the checks name the one each signal uses. The repaint tests record paint regions, so
 * pending events must be processed before a region or a picture is judged. The last tests destroy
 * model, view and navigator in different orders.
 */
#include "scheme/view/CSchView.h"

#include "scheme/CSchModel.h"
#include "scheme/document/TSchSymbolCatalog.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "scheme/view/CSchNavigator.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TSchElement breaker(int id, QPointF at)
{
    const TSchSymbolInfo* symbol = TSchSymbolCatalog::find(QStringLiteral("breaker"));
    TSchElement element;
    element.id = id;
    // Element 101 gets equipment id 201, so a search by the wrong kind of id finds nothing.
    element.equipmentId = id + 100;
    element.type = symbol->type;
    element.symbol = symbol->name;
    element.size = symbol->size;
    element.pos = at;
    element.voltage = 110;
    return element;
}

/// A page of 2000 x 1500 with breakers far apart, in a window that holds the view below a strip, so
/// that points of the window and of the view differ.
struct SchemeView : testing::Test {
    SchemeView()
    {
        TSchDocument document;
        document.pages.append({QSizeF(2000, 1500), QColor(16, 20, 28)});
        // At scale 1 the breakers 101 and 103 are in sight from the start, while 102 in the far
        // corner is not.
        document.elements = {breaker(101, {120, 130}), breaker(102, {1820, 1330}), breaker(103, {220, 130})};
        document.buildIndex();
        model.openDocument(document);
        near = model.getZironItemFromId(101, 1);
        far = model.getZironItemFromId(102, 1);
        beside = model.getZironItemFromId(103, 1);
        window.resize(640, 480);
        // The view starts 40 pixels below the window's top, so a point (x, y) of the view is (x, y
        // + 40) in the window, and a signal in the wrong coordinates shows up.
        view->setGeometry(0, 40, 600, 400);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The result is in viewport coordinates, ready for events sent to view->viewport().
    QPoint onScreen(const QGraphicsItem* item) const { return view->mapFromScene(item->scenePos()); }

    // mapToScene returns a polygon; with no rotation its bounding rectangle is exactly the part in
    // sight.
    QRectF visibleScene() const { return view->mapToScene(view->viewport()->rect()).boundingRect(); }

    CSchModel model;
    QWidget window;
    // The window owns the view and is declared after the model, so the view is deleted first and
    // the model outlives it.
    CSchView* view = new CSchView(&model, &window);
    CSchZironBaseItem* near;
    CSchZironBaseItem* far;
    CSchZironBaseItem* beside;
};

TEST_F(SchemeView, IsKnownByItsClassName)
{
    // The name comes from the meta object, so it would be the base class's without the Q_OBJECT
    // macro.
    EXPECT_STREQ(view->metaObject()->className(), "CSchView");
    EXPECT_EQ(view->model, &model);
    EXPECT_FLOAT_EQ(view->getScale(), 1.0f);
}

TEST_F(SchemeView, EveryZoomSetsAPlainScaleAndReportsIt)
{
    // This is the viewport's size as if no scroll bars were shown, which is the room a fit of the
    // whole page has. With about 600 by 400 the page of 2000 by 1500 gives min(0.3, 0.267), so the
    // height decides.
    const QSize room = view->maximumViewportSize();
    const struct {
        const char* name;
        float from;
        void (CSchView::*zoom)();
        float expected; // 0: a fit, checked by the scroll bars it leaves
    } cases[] = {
        {"in", 1.0f, &CSchView::zoomIn, 1.25f},
        {"out", 1.0f, &CSchView::zoomOut, 0.8f},
        {"out below a hundredth", 0.01f, &CSchView::zoomOut, 0.008f},
        {"1:1", 7.5f, &CSchView::zoomOriginal, 1.0f},
        {"whole page", 3.0f, &CSchView::zoomFitSize,
         std::min(room.width() / 2000.0f, room.height() / 1500.0f)},
        {"width", 3.0f, &CSchView::zoomFitWidth, 0},
        {"height", 3.0f, &CSchView::zoomFitHeight, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the spy exists, so that only the zoom's own report is counted.
        view->setScale(c.from);
        // A composite window turns its view after each zoom; the next zoom starts from no turn.
        view->rotate(90);
        QSignalSpy reported(view, &CSchView::signalViewScaleChanged);
        (view->*c.zoom)();
        ASSERT_EQ(reported.count(), 1);
        EXPECT_FLOAT_EQ(reported.at(0).at(0).toFloat(), view->getScale());
        // The model keeps the current scale too, and it must agree with the view after every zoom.
        EXPECT_FLOAT_EQ(model.getCurrentScale(), view->getScale());
        if (c.expected > 0) {
            // The tolerance is a thousandth of the expected value, so it is as strict for 0.008 as
            // for 1.25.
            EXPECT_NEAR(view->getScale(), c.expected, c.expected * 1e-3);
        }
        // The whole matrix is compared, so a turn left over from rotate(90) fails here even when
        // the scale is right.
        const QTransform plain = QTransform::fromScale(view->getScale(), view->getScale());
        EXPECT_EQ(view->transform(), plain);
    }
    view->zoomFitWidth();
    // Fitting the width gives a scale just under 0.3, at which the page is still higher than the
    // 400 pixels of the view: no horizontal range is left, but a vertical one is.
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(view->verticalScrollBar()->maximum(), 0);
    view->zoomFitHeight();
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
    view->zoomFitSize();
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
}

TEST_F(SchemeView, ShowsTheModelsBackgroundUntilGivenOneOfItsOwn)
{
    EXPECT_EQ(view->getBackGroundColor(), QColor(16, 20, 28));
    // The pixel at (300, 300) is clear of both breakers in sight, so it shows the plain
    // background.
    EXPECT_EQ(view->viewport()->grab().toImage().pixelColor(300, 300), QColor(16, 20, 28));
    view->setBackGroundColor(QColor(250, 250, 240));
    EXPECT_EQ(view->getBackGroundColor(), QColor(250, 250, 240));
    EXPECT_EQ(view->viewport()->grab().toImage().pixelColor(300, 300), QColor(250, 250, 240));
    // An invalid colour is ignored; it neither clears the view's own colour nor brings the model's
    // back.
    view->setBackGroundColor(QColor());
    EXPECT_EQ(view->getBackGroundColor(), QColor(250, 250, 240));
}

TEST_F(SchemeView, AHeldPictureShowsTheBackgroundOnlyUntilLetGo)
{
    // The breaker at (120, 130) lies in view at 100 %.
    const auto colours = [&] {
        const QImage image = view->viewport()->grab().toImage();
        QSet<QRgb> seen;
        // Every second pixel each way is enough to meet a breaker and keeps the repeated grabs
        // quick.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                seen.insert(image.pixel(x, y));
        return seen;
    };
    // More than one colour shows that an item is drawn; otherwise the single colour found while
    // held would prove nothing.
    ASSERT_GT(colours().size(), 1);
    view->holdPicture(true);
    EXPECT_EQ(colours(), QSet<QRgb>{QColor(16, 20, 28).rgb()});
    near->update();
    EXPECT_EQ(colours().size(), 1) << "an item that changes while held stays unseen";
    view->holdPicture(false);
    EXPECT_GT(colours().size(), 1);
}

TEST_F(SchemeView, TakesAnyPositiveScaleAndNothingElse)
{
    for (float scale : {0.001f, 0.01f, 64.0f}) {
        view->setScale(scale);
        EXPECT_FLOAT_EQ(view->getScale(), scale);
    }
    QSignalSpy reported(view, &CSchView::signalViewScaleChanged);
    // NaN needs its own case, since every ordering comparison with it is false: a test for scale
    // <= 0 alone would let it through.
    for (float wrong : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
        view->setScale(wrong);
    EXPECT_FLOAT_EQ(view->getScale(), 64.0f);
    // A refused scale must not be reported either; the spy was set after the valid scales and so
    // starts at zero.
    EXPECT_EQ(reported.count(), 0);
}

void wheel(QWidget* viewport, QPoint at, int delta, Qt::KeyboardModifiers modifiers)
{
    // The delta goes in as the angle, in the usual steps of 120 for a notch; the pixel delta stays
    // empty, as with an ordinary mouse wheel.
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

TEST_F(SchemeView, CtrlWheelZoomsAroundThePointerAndThePlainWheelScrolls)
{
    // Even a frozen view, as a wall pane keeps it, zooms and scrolls.
    view->interactionFlag = false;
    const QPoint pointer(420, 300);
    const QPointF underPointer = view->mapToScene(pointer);
    wheel(view->viewport(), pointer, 120, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(view->getScale(), 1.25f);
    // The scene point under the pointer may shift by one unit at most, because the scroll bars
    // hold whole pixels.
    EXPECT_LE(QLineF(view->mapToScene(pointer), underPointer).length(), 1.0);

    // Two notches in one event count as two steps: 1.25 / 1.25 / 1.25 = 0.8.
    wheel(view->viewport(), pointer, -240, Qt::ControlModifier);
    EXPECT_NEAR(view->getScale(), 0.8f, 1e-5);

    const QPointF before = view->getScrollPos();
    wheel(view->viewport(), pointer, -120, Qt::NoModifier);
    EXPECT_NEAR(view->getScale(), 0.8f, 1e-5);
    // Turning the wheel towards the user gives a negative delta and moves the view down, so the
    // vertical position grows.
    EXPECT_GT(view->getScrollPos().y(), before.y());
}

TEST_F(SchemeView, KeepsTheScrollPositionItIsGiven)
{
    view->setScale(1.5f);
    // The position is in scaled pixels, not scene units: at scale 1.5 the left edge is scene x
    // 1234 / 1.5 = 822.7 and the top y 567 / 1.5 = 378. The page is then 3000 by 2250, so both
    // values lie within the bars' range.
    view->setScrollPos(1234, 567);
    EXPECT_EQ(view->getScrollPos(), QPointF(1234, 567));
    // The bars are real: what they show is what the view shows.
    EXPECT_NEAR(visibleScene().left(), 1234 / 1.5, 1.0);
    EXPECT_NEAR(visibleScene().top(), 567 / 1.5, 1.0);
}

TEST_F(SchemeView, BringsAnItemIntoViewByEitherId)
{
    // Makes sure that the next call has something to do.
    ASSERT_FALSE(visibleScene().contains(far->sceneBoundingRect()));
    view->positionObjectOnScheme(102, 1);
    EXPECT_TRUE(visibleScene().contains(far->sceneBoundingRect()));

    // The second argument chooses the kind of id: 1 for the element, 2 for the equipment.
    // Equipment 201 belongs to element 101, the near breaker.
    view->positionObjectOnScheme(201, 2);
    EXPECT_TRUE(visibleScene().contains(near->sceneBoundingRect()));
    const QPointF left = view->getScrollPos();
    // An unknown id leaves the view where it was instead of scrolling to some default place.
    view->positionObjectOnScheme(999, 1);
    EXPECT_EQ(view->getScrollPos(), left);

    view->positionByCoor(QPointF(1500, 1000));
    EXPECT_LE(QLineF(visibleScene().center(), QPointF(1500, 1000)).length(), 2.0);
}

TEST_F(SchemeView, ClicksNameTheItemUnderThePointerInTheWindowsCoordinates)
{
    QSignalSpy right(view, &CSchView::signalViewRightMouseClick);
    QSignalSpy doubled(view, &CSchView::signalViewLeftMouseDoubleClick);
    QSignalSpy selected(view, &CSchView::signalZironBaseItemSelected);
    const QPoint onItem = onScreen(near);
    const QPoint empty(500, 300);
    const QPoint inWindow = view->viewport()->mapTo(&window, onItem);

    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, onItem);
    // A right click on an item that is not selected selects it as well as reporting it.
    EXPECT_TRUE(near->isSelected());
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, empty);
    ASSERT_EQ(right.count(), 2);
    EXPECT_EQ(right.at(0).at(0).value<CSchZironBaseItem*>(), near);
    EXPECT_EQ(QPoint(right.at(0).at(1).toInt(), right.at(0).at(2).toInt()), inWindow);
    // A click on an empty place is still reported, with a null item, so receivers must check for
    // null.
    EXPECT_EQ(right.at(1).at(0).value<CSchZironBaseItem*>(), nullptr);

    // This click clears the selection left by the right click; otherwise the left click on the
    // breaker would find it selected already and change nothing. The count of 1 also shows that
    // neither the right click nor the empty place raised this signal.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, empty);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onItem);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).value<CSchZironBaseItem*>(), near);

    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, onItem);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, empty);
    ASSERT_EQ(doubled.count(), 2);
    EXPECT_EQ(doubled.at(0).at(0).value<CSchZironBaseItem*>(), near);
    EXPECT_EQ(QPoint(doubled.at(0).at(1).toInt(), doubled.at(0).at(2).toInt()), inWindow);
    EXPECT_EQ(doubled.at(1).at(0).value<CSchZironBaseItem*>(), nullptr);

    // A frozen view still scrolls, but no click reaches an item.
    view->interactionFlag = false;
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, onItem);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, onItem);
    // The counts keep their earlier value of 2, so the frozen view reported neither click.
    EXPECT_EQ(right.count(), 2);
    EXPECT_EQ(doubled.count(), 2);
}

TEST_F(SchemeView, ARightClickKeepsASelectionThatHoldsTheItem)
{
    near->setSelected(true);
    beside->setSelected(true);
    // Clicking an item that belongs to the selection leaves the others selected, so a menu can act
    // on the whole group. An item outside the selection is covered by the click test above.
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, onScreen(beside));
    EXPECT_TRUE(near->isSelected());
    EXPECT_TRUE(beside->isSelected());
}

/// A move of the pointer with no button held, delivered as the window system would.
void hover(QWidget* viewport, QPoint at)
{
    QMouseEvent event(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

TEST_F(SchemeView, HintsTheItemThePointerRestsOn)
{
    view->setHintDelay(10);
    QSignalSpy hinted(view, &CSchView::signalViewHint);
    // Passing over an empty place first must not raise a hint: the count reaches 1 only for the
    // breaker.
    hover(view->viewport(), QPoint(500, 300));
    hover(view->viewport(), onScreen(near));
    // The hint comes from a timer, so the check repeats while the event loop runs instead of
    // testing once.
    QTRY_COMPARE(hinted.count(), 1);
    EXPECT_EQ(hinted.at(0).at(0).value<CSchZironBaseItem*>(), near);
    // The hint's point is given in the view's coordinates, which differ from the viewport's by the
    // frame, and not in the window's as for clicks.
    const QPoint inView = view->viewport()->mapTo(view, onScreen(near));
    EXPECT_EQ(QPoint(hinted.at(0).at(1).toInt(), hinted.at(0).at(2).toInt()), inView);

    // Another item gets its own hint; the pointer that left the view and came back asks again.
    hover(view->viewport(), onScreen(beside));
    QTRY_COMPARE(hinted.count(), 2);
    EXPECT_EQ(hinted.at(1).at(0).value<CSchZironBaseItem*>(), beside);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    // The point has moved one pixel but is still on the same breaker, so only the leave in between
    // explains a third hint.
    hover(view->viewport(), onScreen(beside) + QPoint(1, 0));
    QTRY_COMPARE(hinted.count(), 3);
    EXPECT_EQ(hinted.at(2).at(0).value<CSchZironBaseItem*>(), beside);
}

TEST_F(SchemeView, TellsOfThePointerTheKeysAndAnItemDraggedAway)
{
    QSignalSpy moved(view, &CSchView::signalViewMouseMove);
    QSignalSpy keys(view, &CSchView::signalViewKeyPress);
    QSignalSpy dragged(view, &CSchView::signalViewMarkChanged);
    hover(view->viewport(), QPoint(50, 60));
    ASSERT_EQ(moved.count(), 1);
    // Pointer moves are reported in the view's coordinates, as hints are.
    EXPECT_EQ(QPoint(moved.at(0).at(0).toInt(), moved.at(0).at(1).toInt()),
              view->viewport()->mapTo(view, QPoint(50, 60)));
    QTest::keyClick(view, Qt::Key_F5);
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys.at(0).at(0).toInt(), int(Qt::Key_F5));

    // A click on a movable item that does not move it tells nothing; a drag tells where it went.
    near->setFlag(QGraphicsItem::ItemIsMovable);
    const QPoint from = onScreen(near);
    // Press and release at one point leave the item in place, so nothing may be reported although
    // the item could be moved.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, from);
    EXPECT_EQ(dragged.count(), 0);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    // A move during a drag has no button of its own but names the left one as held; without that
    // the scene would take it for a hover.
    QMouseEvent drag(QEvent::MouseMove, from + QPoint(30, 10),
                     view->viewport()->mapToGlobal(from + QPoint(30, 10)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drag);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, from + QPoint(30, 10));
    // One report for the whole drag, checked after the button is released.
    ASSERT_EQ(dragged.count(), 1);
    EXPECT_EQ(dragged.at(0).at(0).value<CSchZironBaseItem*>(), near);
    // At scale 1 the 30 and 10 pixels are scene units, so (120, 130) becomes (150, 140).
    EXPECT_EQ(near->scenePos(), QPointF(150, 140));
}

int redPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits accept blended reds too, while the dark page with its red of 16 never
            // counts, so a picture without a highlight or frame gives 0.
            count += c.red() > 150 && c.green() < 100 && c.blue() < 100;
        }
    return count;
}

TEST_F(SchemeView, AHighlightFadesAwayInItsTime)
{
    view->setHighLightTime(150);
    view->setHightLightRect(QPointF(300, 200));
    // Grabbed at once, while the highlight is still strong; a long pause before this line would
    // let it fade.
    EXPECT_GT(redPixels(view->viewport()->grab().toImage()), 100);
    // Each retry grabs a new picture, so the check passes only when the red is really gone from
    // the view.
    QTRY_COMPARE(redPixels(view->viewport()->grab().toImage()), 0);
}

TEST_F(SchemeView, TheNavigatorFollowsAndMovesTheView)
{
    CSchNavigator* navigator = view->navigator;
    ASSERT_NE(navigator, nullptr);
    // The scene is prepared, then the geometry and the view are brought up to date, and only then
    // is the size read.
    navigator->initScene();
    navigator->setRectGeom();
    navigator->updateView();
    const QSize size = navigator->getSchemeSize();
    // The size is in whole pixels, so the ratio of 1.333 is met only to within 0.02.
    EXPECT_NEAR(double(size.width()) / size.height(), 2000.0 / 1500.0, 0.02);

    // Shown in a window of its own, as its owner does.
    QWidget popup;
    (new QHBoxLayout(&popup))->addWidget(navigator);
    popup.layout()->setContentsMargins(0, 0, 0, 0);
    popup.resize(size);
    popup.show();
    navigator->show();
    const auto redInRightHalf = [&] {
        const QImage image = navigator->grab().toImage();
        return redPixels(image.copy(image.width() / 2, 0, image.width() / 2, image.height()));
    };
    // The view stands at the page's left and shows about 600 of 2000 units, under a third, so its
    // red frame lies wholly in the navigator's left half until the view scrolls.
    EXPECT_EQ(redInRightHalf(), 0);
    view->setScrollPos(view->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(redInRightHalf(), 0);

    QTest::mouseClick(navigator, Qt::LeftButton, {}, QPoint(size.width() / 4, size.height() * 3 / 4));
    // A click at a quarter of the width and three quarters of the height means scene point (2000 /
    // 4, 1500 * 3 / 4) = (500, 1125). One navigator pixel covers several scene units, hence the
    // tolerance of 15.
    EXPECT_LE(QLineF(visibleScene().center(), QPointF(500, 1125)).length(), 15.0);
}

/// Records the region of every paint of a widget.
struct TPaints : QObject {
    // The filter sees each event before the widget does. The recorder must be a separate object
    // that only watches, so the view paints just as it would without it.
    explicit TPaints(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent*>(event)->region());
        // Returning false passes the event on; true would swallow the paint and leave the widget
        // blank.
        return false;
    }
    QVector<QRegion> regions;
};

TEST_F(SchemeView, AnItemOutOfSightIsPaintedAsItIsWhenItComesIntoSight)
{
    // What the window shows, from its backing store, against a fresh paint of the view.
    const auto shownAsItIs = [&] {
        // Pending paints have to reach the window before its pixels are read.
        QCoreApplication::processEvents();
        const QRect place(view->viewport()->mapTo(&window, QPoint()), view->viewport()->size());
        // This reads what is on the screen, whereas grab() on the viewport paints everything anew;
        // stale pixels show up only in the difference between the two.
        const QImage shown =
            QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage().copy(place);
        // QImage counts pictures of different formats as unequal, so the fresh one is converted
        // first.
        return shown == view->viewport()->grab().toImage().convertToFormat(shown.format());
    };
    TPaints paints(view->viewport());
    // The far breaker lies just beyond the right edge of the view.
    const QRectF box = far->sceneBoundingRect();
    // Places the item's left edge 10 pixels beyond the right edge of the viewport.
    view->setScrollPos(int(box.left()) - view->viewport()->width() - 10, int(box.top()) - 100);
    ASSERT_FALSE(visibleScene().intersects(box));
    QCoreApplication::processEvents();
    // Drops the paints caused by scrolling, so that what is recorded next comes from the change
    // alone.
    paints.regions.clear();

    model.setParam(102, 1, 1, 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(paints.regions.isEmpty()) << "nothing in sight changed";
    // A scroll of 40 brings the item's edge 30 pixels into sight. Pixels already shown may simply
    // be shifted, so the newly uncovered strip has to be painted with the item's new state.
    view->setScrollPos(int(view->getScrollPos().x()) + 40, int(view->getScrollPos().y()));
    ASSERT_TRUE(visibleScene().intersects(box));
    EXPECT_TRUE(shownAsItIs());

    // What is in sight is painted when it changes.
    model.setParam(102, 1, 1, 0);
    EXPECT_TRUE(shownAsItIs());
}

TEST_F(SchemeView, ADecorationTakenOffLeavesNothingBehindInSightOrOut)
{
    const auto shown = [&] {
        QCoreApplication::processEvents();
        const QRect place(view->viewport()->mapTo(&window, QPoint()), view->viewport()->size());
        return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage().copy(place);
    };
    // Reference picture, taken before any decoration has been worn.
    const QImage plain = shown();
    // The first decoration makes the item's room, which the later ones keep.
    model.setSelectionStyle(near, "ЗИРОН_ТРЕВОГА", true);
    EXPECT_NE(shown(), plain);
    model.setSelectionStyle(near, "ЗИРОН_ТРЕВОГА", false);
    EXPECT_EQ(shown(), plain);
    // Taken after the first decoration has come and gone, because that one may enlarge the item;
    // from here on the rectangle must stay the same.
    const QRectF box = near->boundingRect();
    for (const char* style : {"Заземлен", "ЗИРОН_НОРМАЛЬНОЕ_СОСТОЯНИЕ"}) {
        model.setSelectionStyle(near, style, true);
        EXPECT_NE(shown(), plain) << style;
        model.setSelectionStyle(near, style, false);
        EXPECT_EQ(shown(), plain) << style;
        EXPECT_EQ(near->boundingRect(), box) << "no geometry changed for " << style;
    }

    // Worn and taken off out of sight, it is not there when the item comes into sight.
    view->setScrollPos(int(far->sceneBoundingRect().left()) - view->viewport()->width() - 10,
                       int(far->sceneBoundingRect().top()) - 100);
    QCoreApplication::processEvents();
    // Put on and taken off with no event processed in between; the second style below gets its
    // events processed at each step. Both ways must leave no trace.
    model.setSelectionStyle(far, "ЗИРОН_ТРЕВОГА", true);
    model.setSelectionStyle(far, "ЗИРОН_ТРЕВОГА", false);
    shown();
    model.setSelectionStyle(far, "Заземлен", true);
    shown();
    model.setSelectionStyle(far, "Заземлен", false);
    shown();
    // The item's edge lay 10 pixels outside, so 60 more bring it 50 pixels into the view.
    view->setScrollPos(int(view->getScrollPos().x()) + 60, int(view->getScrollPos().y()));
    ASSERT_TRUE(visibleScene().intersects(far->sceneBoundingRect()));
    const QImage now = shown();
    EXPECT_EQ(now, view->viewport()->grab().toImage().convertToFormat(now.format()));
}

TEST(SchemeViewRepaint, ABurstOfChangesRepaintsTheViewWholeAndAFewTheirOwnPlaces)
{
    // Breakers 20 apart across a view of 600 x 400: far more than a burst, all in sight.
    TSchDocument document;
    document.pages.append({QSizeF(600, 400), QColor(16, 20, 28)});
    // Forty breakers to a row, 15 apart across and 10 down: i = 41 stands at (25, 20) and the
    // last, i = 1499, at (295, 380), all within the page.
    for (int i = 0; i < 1500; ++i)
        document.elements.append(breaker(1 + i, QPointF(10 + 15 * (i % 40), 10 + 10 * (i / 40))));
    document.buildIndex();
    CSchModel model;
    model.openDocument(document);
    CSchView view(&model);
    // Without scroll bars the viewport takes up the view, and the whole page is in sight at scale
    // 1.
    view.setScrollVisible(false);
    view.resize(600, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();
    TPaints paints(view.viewport());
    const QRegion whole(view.viewport()->rect());

    int position = 0;
    // Changes the first count breakers and waits for a paint. The value alternates 1, 0, 1 over
    // the calls, so each call really changes the state; setting the same value again might paint
    // nothing. The regions are cleared before the writes, so the first one recorded belongs to
    // them.
    const auto change = [&](int count) {
        ++position;
        paints.regions.clear();
        for (int i = 0; i < count; ++i)
            model.setParam(1 + i, 1, 1, position % 2);
        return QTest::qWaitFor([&] { return !paints.regions.isEmpty(); });
    };
    // Maps the item's scene rectangle to viewport coordinates, in which the paint regions are
    // given.
    const auto placeOf = [&](int id) {
        return view.mapFromScene(model.getZironItemFromId(id, 1)->sceneBoundingRect()).boundingRect();
    };

    // A burst held back until the writer lets go, as a scheme is first shown, repaints it whole too:
    // closed, then back to not known, as the breakers began.
    for (const int held : {1, 2}) {
        model.setUpdateItems(false);
        // Cleared while the updates are held back, so that first() is the paint that follows the
        // release.
        paints.regions.clear();
        for (int i = 0; i < 1500; ++i)
            model.setParam(1 + i, 1, 1, held);
        model.setUpdateItems(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !paints.regions.isEmpty(); }));
        EXPECT_EQ(paints.regions.first(), whole);
    }

    ASSERT_TRUE(change(2));
    // Two changes must not cost a full repaint, yet the region has to cover both breakers or one
    // would stay stale.
    EXPECT_NE(paints.regions.first(), whole);
    EXPECT_TRUE(paints.regions.first().contains(placeOf(1)));
    EXPECT_TRUE(paints.regions.first().contains(placeOf(2)));

    ASSERT_TRUE(change(1500));
    // Past the burst limit a single repaint of the whole viewport replaces the many small regions.
    EXPECT_EQ(paints.regions.first(), whole);

    ASSERT_TRUE(change(2));
    EXPECT_NE(paints.regions.first(), whole) << "the next few changes are theirs again";
    EXPECT_TRUE(paints.regions.first().contains(placeOf(2)));
}

TEST(SchemeViewLife, ModelAndViewGoInEitherOrder)
{
    auto model = std::make_unique<CSchModel>();
    CSchView view(model.get());
    model.reset();
    // The view's pointer to the model must become null by itself when the model is destroyed.
    EXPECT_EQ(view.model, nullptr);
    // With no model left, both calls must do nothing harmful; getting through them without a crash
    // is the check.
    view.positionObjectOnScheme(1, 1);
    view.zoomIn();

    auto other = std::make_unique<CSchModel>();
    auto first = std::make_unique<CSchView>(other.get());
    first.reset();
    // Changing the scene's rectangle makes it inform its views, which would reach the deleted one
    // if it were still registered.
    other->setSceneRect(0, 0, 10, 10);
}

TEST(SchemeViewNavigator, DiesWithItsViewWhereverItIsShown)
{
    CSchModel model;
    auto view = std::make_unique<CSchView>(&model);
    QWidget popup;
    QPointer<CSchNavigator> navigator = view->navigator.data();
    // With a new parent the navigator is no longer deleted as the view's child, so the view has to
    // delete it explicitly.
    navigator->setParent(&popup);
    view.reset();
    // The popup is still alive here, so the deletion can have come only from the view.
    EXPECT_TRUE(navigator.isNull());
}

} // namespace
