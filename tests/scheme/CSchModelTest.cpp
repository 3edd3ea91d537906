/*
 * Checks the scheme model from opening a document to exporting a picture of it. Most tests open
 * the sample document, find items by id, change them through the model or through the item, and
 * read back state, visibility or rendered pixels. An item answers to two ids, that of its drawn
 * element and that of its equipment, and the second argument of the lookup chooses between them
 * with 1 or 2. Tests that need other elements edit a copy of the sample before opening it, because
 * the items are made during the opening.
 */
#include "scheme/CSchModel.h"
#include "scheme/CSchStyleOfScheme.h"
#include "scheme/TSchMadeItems.h"
#include "scheme/document/TSchDocumentFile.h"
#include "scheme/items/CSchModelControlItem.h"
#include "scheme/items/CSchModelDigitalItem.h"
#include "scheme/items/CSchModelHistogramItem.h"
#include "scheme/items/CSchModelObjKAItem.h"
#include "scheme/items/CSchModelPodpisItem.h"
#include "scheme/items/CSchModelSymbolItem.h"
#include "scheme/items/CSchModelTextItem.h"

#include "TSchSampleScheme.h"

#include <QFile>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Every test gets its own model with the sample freshly opened, so changes to items, levels or
// selection don't reach the next test.
struct CSchModelTest : testing::Test {
    CSchModelTest() { model.openDocument(sampleScheme()); }

    CSchModel model;
};

TEST(CSchModelOpenTest, OpensAConvertedFileAndFindsItemsByBothIds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("scheme.xml");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(TSchDocumentFile::write(sampleScheme()));
    // Closing flushes the file; the model opens it by path and would otherwise risk reading an
    // incomplete one.
    file.close();

    CSchModel model;
    // The spies are attached before the opening, since the signals come while it runs: one for
    // each item added, and a progress that ends at 100.
    QSignalSpy added(&model, &CSchModel::signalAddZironBaseItem);
    QSignalSpy progress(&model, &CSchModel::signalOpenSchemeProgress);
    ASSERT_TRUE(model.openScheme(path));
    EXPECT_EQ(added.count(), model.getNumberOfItems());
    EXPECT_EQ(progress.last().at(0).toInt(), 100);

    CSchZironBaseItem* breaker = model.getZironItemFromId(20, 1, 1);
    ASSERT_NE(breaker, nullptr);
    // Element 20 and equipment 120 are the same breaker, so both lookups must give the same
    // pointer.
    EXPECT_EQ(model.getZironItemFromId(120, 2, 1), breaker);
    EXPECT_EQ(breaker->getName(), "В-1");
    EXPECT_EQ(breaker->getItemType(), int(TSchItemType::SwitchingDevice));
    EXPECT_EQ(model.getZironItemFromId(120, 1, 1), nullptr) << "an equipment id is no element id";
    EXPECT_EQ(model.getZironItemFromId(20, 1, 2), nullptr);
    EXPECT_EQ(model.sceneRect(), QRectF(0, 0, 400, 300));
    EXPECT_EQ(model.getBackGroundColor(0), QColor(32, 32, 32));
}

TEST(CSchModelOpenTest, ItemsMadeAheadOnOtherThreadsAreThoseAnOpeningMakes)
{
    // Enough texts for every thread to make some, in each kind and with and without a size of their
    // own: a caption without one is laid out again in the caption font as it enters its scene.
    TSchDocument document = sampleScheme();
    const TSchItemType kinds[] = {TSchItemType::Text, TSchItemType::Caption, TSchItemType::Digital,
                                  TSchItemType::Histogram};
    for (int i = 0; i < 2000; ++i) {
        TSchElement element;
        // The steps 4, 3 and 5 share no factor, so within 60 elements every kind occurs with both
        // forms of text and with and without a font size.
        element.type = kinds[i % 4];
        element.id = 1000 + i;
        element.pos = {double(i % 40) * 30, double(i / 40) * 20};
        element.size = {40 + double(i % 7), 12};
        element.text = i % 3 ? QString("Ячейка %1 В-%2").arg(i).arg(i % 11) : QString("—");
        // For example, i = 5 gives 0, no size of its own, and i = 7 gives 8 + 1 = 9.
        element.fontSize = i % 5 ? 8 + i % 6 : 0;
        // Only captions get an owner, element 20. The comparison of parent items below depends on
        // it.
        element.owner = element.type == TSchItemType::Caption ? 20 : 0;
        document.elements.append(element);
    }
    // A text wider than its box, once in the text font and once in the smaller caption font.
    for (const TSchItemType kind : {TSchItemType::Text, TSchItemType::Caption}) {
        TSchElement element;
        element.type = kind;
        element.pos = {200, 280};
        element.size = {20, 12};
        element.text = "Длинная подпись шире своей рамки";
        document.elements.append(element);
    }
    document.buildIndex();

    CSchModel made, plain;
    // The items are made before this model starts to open, then handed to it. The other model
    // makes its own while opening and serves as the reference.
    made.openDocument(document, TSchMadeItems::ahead(document, 3));
    plain.openDocument(document);
    ASSERT_EQ(made.getNumberOfItems(), plain.getNumberOfItems());
    for (int i = 0; i < plain.getNumberOfItems(); ++i) {
        const CSchZironBaseItem* a = made.getItemByIndex(i);
        const CSchZironBaseItem* b = plain.getItemByIndex(i);
        SCOPED_TRACE(testing::Message() << "item " << i << " of type " << b->getItemType());
        ASSERT_EQ(a->getItemType(), b->getItemType());
        EXPECT_EQ(a->getRTID(), b->getRTID());
        EXPECT_EQ(a->sceneBoundingRect(), b->sceneBoundingRect());
        EXPECT_EQ(a->zValue(), b->zValue());
        EXPECT_EQ(a->parentItem() != nullptr, b->parentItem() != nullptr);
    }
    // Relies on the two wide texts being appended last, the text first and then the caption.
    const int last = made.getNumberOfItems() - 1;
    EXPECT_LT(made.getItemByIndex(last)->sceneBoundingRect().width(),
              made.getItemByIndex(last - 1)->sceneBoundingRect().width())
        << "a caption stands in the caption font once in its scene";
    // The grid of texts runs to x = 1170 and y = 980, so the picture covers only its corner. The
    // loop above compares the rest by their rectangles.
    const QRectF page(0, 0, 400, 300);
    EXPECT_EQ(renderScene(made, page), renderScene(plain, page));
}

TEST(CSchModelOpenTest, AnUnreadableFileLeavesAnEmptyPicture)
{
    QTemporaryDir dir;
    QFile damaged(dir.filePath("damaged.xml"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The XML breaks off inside a tag, so parsing has to fail after the file itself was opened.
    damaged.write("<Ziron_Document version=\"1\"><element");
    damaged.close();

    CSchModel model;
    model.openDocument(sampleScheme());
    QSignalSpy removed(&model, &CSchModel::signalRemoveZironBaseItem);
    const int before = model.getNumberOfItems();
    for (const QString& path : {damaged.fileName(), dir.filePath("missing.xml")}) {
        EXPECT_FALSE(model.openScheme(path));
        EXPECT_EQ(model.getNumberOfItems(), 0);
        EXPECT_TRUE(model.items().isEmpty());
        EXPECT_EQ(model.getZironItemFromId(20, 1, 1), nullptr);
    }
    // The first failed opening removes all the items. The second finds none left, so the total
    // stays at the count from before.
    EXPECT_EQ(removed.count(), before);
}

TEST_F(CSchModelTest, ShowsOnlyTheShownPage)
{
    EXPECT_EQ(model.getNumberOfPages(), 2);
    CSchZironBaseItem* load = model.getZironItemFromId(80, 1, 1);
    ASSERT_NE(load, nullptr);
    // Items of a page that is not shown stay in the scene and can be found by id; they are only
    // invisible. Pages count from 0, so showPage(1) shows the second, with its own scene rectangle
    // and background.
    EXPECT_FALSE(load->isVisible());
    model.showPage(1);
    EXPECT_TRUE(load->isVisible());
    EXPECT_FALSE(model.getZironItemFromId(20, 1, 1)->isVisible());
    EXPECT_EQ(model.sceneRect(), QRectF(0, 0, 200, 100));
    EXPECT_EQ(model.getPageBackGroundColor(1), QColor(0, 0, 64));
}

TEST_F(CSchModelTest, CompositesAnswerForTheirInnerEquipmentAfterDirectHolders)
{
    CSchZironBaseItem* composite = model.getZironItemFromId(70, 1, 1);
    ASSERT_NE(composite, nullptr);
    EXPECT_TRUE(composite->isComposite());
    EXPECT_FALSE(composite->isCompositeTP());
    // Equipment 171 and 172 have no item of their own here, so the lookup answers with the
    // composite that contains them.
    EXPECT_EQ(model.getZironItemFromId(171, 2, 1), composite);
    EXPECT_EQ(model.getZironItemFromId(172, 2, 1), composite);
    QString text, name;
    EXPECT_TRUE(model.getCompositeScheme(composite, text, name, true));
    EXPECT_EQ(text, "<Ziron_Document/>");
    EXPECT_EQ(name, "Ячейка 1");
    EXPECT_FALSE(model.getCompositeTP_Scheme(composite, text, name, true));
    EXPECT_FALSE(model.getCompositeScheme(model.getZironItemFromId(20, 1, 1), text, name, true));
}

TEST_F(CSchModelTest, ParametersReachTheirSlots)
{
    auto* breaker = dynamic_cast<CSchModelObjKAItem*>(model.getZironItemFromId(120, 2, 1));
    ASSERT_NE(breaker, nullptr);
    EXPECT_EQ(breaker->getPosition(), TSchSwitchPosition::Unknown) << "the drawing gives no position";
    breaker->setBound(true);
    EXPECT_EQ(breaker->getPosition(), TSchSwitchPosition::Unknown) << "a bound device waits to be told";

    const QRectF area = breaker->sceneBoundingRect();
    // The same area is drawn in each position, so a change of state that never reached the
    // painting would show up as equal pictures.
    const QImage unknown = renderScene(model, area);
    EXPECT_TRUE(model.setParam(120, 2, 1, 0));
    EXPECT_EQ(breaker->getPosition(), TSchSwitchPosition::Open);
    const QImage open = renderScene(model, area);
    EXPECT_TRUE(model.setParam(120, 2, 1, 1.0f, 0));
    EXPECT_EQ(breaker->getPosition(), TSchSwitchPosition::Closed);
    EXPECT_NE(open, renderScene(model, area));
    EXPECT_NE(open, unknown);
    // A value that is neither 0 nor 1 makes the position unknown; it doesn't leave the last one
    // standing.
    EXPECT_TRUE(model.setParam(120, 2, 1, QStringLiteral("7")));
    EXPECT_EQ(breaker->getPosition(), TSchSwitchPosition::Unknown);
    // The same device can be set through its element id as well as through its equipment id.
    EXPECT_TRUE(model.setParam(20, 1, 1, 0)) << "the group value of an element";
    EXPECT_EQ(breaker->getPosition(), TSchSwitchPosition::Open);
    EXPECT_FALSE(model.setParam(999, 2, 1, 0));

    auto* value = dynamic_cast<CSchModelDigitalItem*>(model.getZironItemFromId(160, 2, 1));
    ASSERT_NE(value, nullptr);
    value->setBound(true);
    EXPECT_EQ(value->getText(), "—") << "a bound value hides the drawn placeholder until it has a value";
    // The third argument names the slot: 0 takes the measured number, 1 a position and 3 a text
    // shown in its place. The last argument is the number of decimals. As a float 12.345 lies
    // slightly above that value, so two decimals give 12.35.
    EXPECT_TRUE(model.setParam(160, 2, 0, 12.345f, 2));
    EXPECT_EQ(value->getText(), "12.35");
    EXPECT_TRUE(model.setParam(160, 2, 3, QStringLiteral("Откл")));
    EXPECT_EQ(value->getText(), "Откл");
    EXPECT_FALSE(model.setParam(160, 2, 2, 1)) << "a value has no trolley";
}

TEST_F(CSchModelTest, DigitalValuesColourByTheirLimits)
{
    auto* value = dynamic_cast<CSchModelDigitalItem*>(model.getZironItemFromId(60, 1, 1));
    ASSERT_NE(value, nullptr);
    // The limits are an inner pair, 10 and 90, and an outer pair, 0 and 100. So 50 is in band 0;
    // 95 and 5 pass only an inner limit and give band 1; 120 and -1 pass an outer one and give
    // band 2.
    value->setExternalUstavki(true, true, 10, 90, 0, 100);
    const struct {
        float value;
        int band;
    } cases[] = {{50, 0}, {95, 1}, {5, 1}, {120, 2}, {-1, 2}};
    for (const auto& c : cases) {
        model.setParam(160, 2, 0, c.value, 1);
        EXPECT_EQ(value->getLimitBand(), c.band) << c.value;
    }
    // The colour belongs to band 2, where the last case, -1, left the item.
    EXPECT_EQ(value->getTextColor(), QColor(255, 48, 48));
}

TEST(CSchModelItemsTest, AnUnboundDeviceShowsOnlyThePositionItsDrawingGives)
{
    TSchDocument document = sampleScheme();
    // Relies on the breaker being the second element of the sample. The text of a device gives its
    // drawn position, and "0" stands for open.
    document.elements[1].text = "0";
    CSchModel model;
    model.openDocument(document);
    auto* breaker = dynamic_cast<CSchModelObjKAItem*>(model.getZironItemFromId(20, 1, 1));
    ASSERT_NE(breaker, nullptr);
    EXPECT_EQ(breaker->getPosition(), TSchSwitchPosition::Open);
    // Binding drops the drawn position, and the device stays unknown until a value arrives.
    breaker->setBound(true);
    EXPECT_EQ(breaker->getPosition(), TSchSwitchPosition::Unknown) << "a drawing is no measurement";
}

TEST(CSchModelItemsTest, ControlElementsAndHistogramsShowTheirState)
{
    TSchDocument document = sampleScheme();
    TSchElement histogram;
    histogram.type = TSchItemType::Histogram;
    histogram.symbol = "histogram";
    histogram.id = 90;
    histogram.equipmentId = 191;
    histogram.size = {20, 60};
    // The control starts as a copy and changes only what must differ. Both ids have to, or the
    // lookups could not tell the two items apart.
    TSchElement control = histogram;
    control.type = TSchItemType::Control;
    control.symbol = "control";
    control.id = 91;
    control.equipmentId = 192;
    control.size = {40, 20};
    document.elements << histogram << control;
    CSchModel model;
    model.openDocument(document);

    auto* key = dynamic_cast<CSchModelControlItem*>(model.getZironItemFromId(91, 1, 1));
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->getControlFlag());
    // The index is the value sent: 0 opens, 1 closes and 2 means unknown.
    const TSchSwitchPosition positions[] = {TSchSwitchPosition::Open, TSchSwitchPosition::Closed,
                                            TSchSwitchPosition::Unknown};
    for (int value = 0; value < 3; ++value) {
        ASSERT_TRUE(model.setParam(192, 2, 1, value));
        EXPECT_EQ(key->getPosition(), positions[value]);
    }

    auto* bar = dynamic_cast<CSchModelHistogramItem*>(model.getZironItemFromId(90, 1, 1));
    ASSERT_NE(bar, nullptr);
    // The inner limits are 10 and 60, the outer ones 0 and 80. The colours follow in the same
    // order: cyan below 10, yellow above 60, blue below 0, red above 80. A value of 90 passes both
    // upper limits, and the outer one wins with red.
    bar->setExternalUstavki(true, true, 10, 60, 0, 80);
    bar->setExternalColorUstavki(true, true, Qt::cyan, Qt::yellow, Qt::blue, Qt::red);
    const struct {
        float value;
        QColor color;
    } cases[] = {{70, Qt::yellow}, {5, Qt::cyan}, {90, Qt::red}, {-3, Qt::blue}};
    for (const auto& c : cases) {
        model.setParam(191, 2, 0, c.value, 1);
        EXPECT_EQ(bar->getBarColor(), c.color) << c.value;
    }
}

TEST_F(CSchModelTest, PropertiesAndAttributesChangeThePicture)
{
    CSchZironBaseItem* breaker = model.getZironItemFromId(20, 1, 1);
    EXPECT_TRUE(model.propSet(120, 2, "цвет", "rgb(255,0,0)"));
    EXPECT_EQ(model.propGet(120, 2, "цвет"), "rgb(255,0,0)");
    EXPECT_TRUE(model.propSet(20, 1, "mark", "bg"));
    EXPECT_EQ(model.propGet(20, 1, "mark"), "bg");
    EXPECT_EQ(model.propGet(20, 1, "цвет"), "") << "levels keep their own properties";

    // The property is set on the equipment, but the text shows up in the caption that belongs to
    // element 20.
    model.propSet(120, 2, "подпись.текст", "В-1 (рем.)");
    const auto captions = model.getCaptions(20);
    ASSERT_EQ(captions.size(), 1);
    EXPECT_EQ(captions[0]->getText(), "В-1 (рем.)");
    EXPECT_TRUE(breaker->setAttribute("podpis_color", "rgb(0,255,0)", false));
    EXPECT_EQ(captions[0]->getTextColor(), QColor(0, 255, 0));

    auto* text = dynamic_cast<CSchModelTextItem*>(model.getZironItemFromId(50, 1, 1));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->setAttribute("fontColor", "rgb(1,2,3)", false));
    EXPECT_EQ(text->getTextColor(), QColor(1, 2, 3));
    // A colour part above 255 is refused, and so is an attribute the text doesn't have. The caller
    // learns of both from the return value.
    EXPECT_FALSE(text->setAttribute("fontColor", "rgb(300,0,0)", false));
    EXPECT_FALSE(text->setAttribute("shadow", "rgb(1,2,3)", false));
    // The display name is stored apart from the name, which has to stay as drawn.
    EXPECT_TRUE(breaker->setAttribute("DispName", "В-110 Т1", true));
    EXPECT_EQ(breaker->getDispName(), "В-110 Т1");
    EXPECT_EQ(breaker->getName(), "В-1");
}

TEST_F(CSchModelTest, SuspendedRepaintsWaitUntilResumed)
{
    EXPECT_TRUE(model.isUpdateItems());
    model.setUpdateItems(false);
    EXPECT_FALSE(model.isUpdateItems());
    EXPECT_TRUE(model.setParam(120, 2, 1, 0)) << "the state changes at once, only the repaint waits";
    EXPECT_EQ(dynamic_cast<CSchModelObjKAItem*>(model.getZironItemFromId(120, 2, 1))->getPosition(),
              TSchSwitchPosition::Open);
    model.setUpdateItems(true);
    EXPECT_TRUE(model.isUpdateItems());
}

TEST_F(CSchModelTest, DetailLevelsNeverRevealWhatWasHidden)
{
    // The list holds pointers to the model's own levels, so writing to them changes the model's
    // data. The items follow only when the list is passed back.
    const auto levels = model.getDetailLevels();
    ASSERT_EQ(levels.size(), 2);
    EXPECT_EQ(levels[0]->code, "0");
    CSchZironBaseItem* text = model.getZironItemFromId(50, 1, 1);
    CSchModelPodpisItem* caption = model.getCaptions(20).value(0);
    ASSERT_TRUE(text && caption);

    levels[0]->visible = false;
    levels[1]->visible = false;
    model.setDetailLevelsVisibility(levels);
    EXPECT_TRUE(levels[0]->visible) << "level 0 cannot be hidden";
    EXPECT_TRUE(model.getZironItemFromId(20, 1, 1)->isVisible());
    EXPECT_FALSE(text->isVisible());
    EXPECT_FALSE(caption->isVisible());

    // An item has a switch of its own besides that of its level, and it is visible only while both
    // are on. Showing the level again must therefore leave this text hidden, while the caption
    // returns.
    text->setItemVisible(false);
    levels[1]->visible = true;
    model.setDetailLevelsVisibility(levels);
    EXPECT_FALSE(text->isVisible());
    EXPECT_TRUE(caption->isVisible());
    text->setItemVisible(true);
    EXPECT_TRUE(text->isVisible());

    // The model finds its own level from the caller's copy and writes the flag there, which
    // levels[1] then shows.
    DETAIL_LEVEL_struct copy{"Подписи", "1", false};
    model.setDetailLevelsVisibility({&copy});
    EXPECT_FALSE(levels[1]->visible) << "a caller's copy of a level works too";
    EXPECT_FALSE(text->isVisible());
}

TEST_F(CSchModelTest, SearchListsEveryElementById)
{
    ASSERT_EQ(model.getNumberOfSortedItems(), 9);
    int previous = 0;
    for (int i = 0; i < model.getNumberOfSortedItems(); ++i) {
        const SCH_SORTED_OBJECT_INF* entry = model.getSortedObjectByIndex(i);
        ASSERT_NE(entry, nullptr);
        // Starting from 0, a strict rise also proves that the ids are positive and that none is
        // listed twice.
        EXPECT_GT(entry->rtid, previous);
        EXPECT_EQ(entry->item->getRTID(), entry->rtid);
        EXPECT_EQ(entry->type, entry->item->getItemType());
        previous = entry->rtid;
    }
    EXPECT_EQ(model.getSortedObjectByIndex(model.getNumberOfSortedItems()), nullptr);
    // Element 20 comes second in the order of ids, so index 1 is the breaker.
    const SCH_SORTED_OBJECT_INF* breaker = model.getSortedObjectByIndex(1);
    EXPECT_EQ(breaker->dispName, "В-1");
    EXPECT_EQ(breaker->typeName, "Выключатель");
    breaker->item->setAttribute("DispName", "В-110 Т1", true);
    // The entry is asked for again after the change, so the list has to follow a new display name
    // without reopening the document.
    EXPECT_EQ(model.getSortedObjectByIndex(1)->dispName, "В-110 Т1");

    QPointF point;
    // The text is taken as an id. The item found is selected and its position comes back in point,
    // while the name of a breaker finds nothing.
    EXPECT_TRUE(model.findObjectOnScheme("21", Qt::red, point, true));
    EXPECT_EQ(point, QPointF(100, 160));
    EXPECT_EQ(model.getZironSelectedItemsList(false),
              QList<CSchZironBaseItem*>{model.getZironItemFromId(21, 1, 1)});
    model.setAllUnselected();
    EXPECT_TRUE(model.getZironSelectedItemsList(false).isEmpty());
    EXPECT_FALSE(model.findObjectOnScheme("999", Qt::red, point, true));
    EXPECT_FALSE(model.findObjectOnScheme("В-1", Qt::red, point, true));
    EXPECT_EQ(model.getObjectTypeByRTID(140), "Силовой трансформатор");
    EXPECT_EQ(model.getObjectTypeByRTID(40), "") << "by equipment id only";
}

TEST_F(CSchModelTest, RtidEntriesCarryTheNodesInTerminalOrder)
{
    QHash<int, const SCH_SORTED_RTID_INF*> entries;
    int previous = 0;
    for (int i = 0; i < model.getNumberOfRTID(); ++i) {
        const SCH_SORTED_RTID_INF* entry = model.getRTID_ByIndex(i);
        EXPECT_GT(entry->rtid, previous);
        previous = entry->rtid;
        entries.insert(entry->rtid, entry);
    }
    // Stops the test if an id is missing: operator[] on a QHash would insert a null pointer, and
    // the checks below would go through it.
    ASSERT_TRUE(entries.contains(130) && entries.contains(140) && entries.contains(180));
    EXPECT_EQ(entries[130]->nodes, (QVector<int>{3, 4}));
    EXPECT_EQ(entries[130]->numberOfNodes, 2);
    EXPECT_EQ(entries[140]->numberOfNodes, 4) << "a transformer lists its terminals twice";
    // There are four places for two terminals, on nodes 1 and 5. The second pair stays 0, which
    // stands for no node.
    EXPECT_EQ(entries[140]->nodes, (QVector<int>{1, 5, 0, 0}));
    EXPECT_EQ(entries[140]->item, model.getZironItemFromId(40, 1, 1));
    EXPECT_EQ(entries[170]->numberOfNodes, 0);
    EXPECT_EQ(entries[140]->item->getNode(1), 5);
    // Terminals count from 0, so index 1 gave the second node. An index past the end gives 0 and
    // no failure.
    EXPECT_EQ(entries[140]->item->getNode(9), 0);

    // The result holds equipment ids in rising order, here everything that touches node 1. Node 0
    // means unconnected, so asking for it must not gather all the loose terminals.
    EXPECT_EQ(model.getIndexRTID_ByNode_StreamReader(1), (QList<int>{110, 120, 140, 180}));
    EXPECT_EQ(model.getIndexRTID_ByNode_StreamReader(3), (QList<int>{121, 130}));
    EXPECT_TRUE(model.getIndexRTID_ByNode_StreamReader(0).isEmpty());
    EXPECT_EQ(model.getZironItemFromId(120, 2, 1)->getGroupTypeId(), 1);
    // The group type is a set of bits, so a single property is tested with a mask and not by
    // equality.
    EXPECT_TRUE(model.getZironItemFromId(130, 2, 1)->getGroupTypeId() & CSchZironBaseItem::conductsPassively);
}

TEST(CSchModelItemsTest, TransformerWindingsTakeTheVoltageAtTheirTerminals)
{
    TSchDocument document = sampleScheme();
    // A copy of a sample element with ids of its own. It puts 10 kV on node 5, the transformer's
    // second terminal, while node 1 stays at 110 kV; hence one winding in each colour.
    TSchElement feeder = document.elements[3];
    feeder.id = 31;
    feeder.equipmentId = 131;
    feeder.voltage = 10;
    feeder.nodes = {5, 6};
    document.elements.append(feeder);
    CSchModel model;
    model.openDocument(document);
    auto* transformer = dynamic_cast<CSchModelSymbolItem*>(model.getZironItemFromId(40, 1, 1));
    ASSERT_NE(transformer, nullptr);
    const CSchStyleOfScheme& style = *model.getStyleOfScheme();
    EXPECT_EQ(transformer->getWindingColors(),
              (QVector<QColor>{style.voltageColor(110), style.voltageColor(10)}));
}

TEST_F(CSchModelTest, NeighboursAreOnePerTerminalBoundOnesFirst)
{
    CSchZironBaseItem* breaker = model.getZironItemFromId(120, 2, 1);
    CSchZironBaseItem* bus = model.getZironItemFromId(110, 2, 1);
    CSchZironBaseItem* disconnector = model.getZironItemFromId(121, 2, 1);
    // The neighbours come in the order of the terminals, one for each, even where several items
    // share a node.
    EXPECT_EQ(model.getZironItemFromConnectedObjects(breaker),
              (QList<CSchZironBaseItem*>{bus, disconnector}));
    EXPECT_EQ(model.getDispNamesFromConnectedObjects(breaker), (QStringList{"1 СШ 110 кВ", "Р-1"}));

    // The transformer is a bound neighbour on the bus's node; it wins over the unbound breaker drawn first.
    model.getZironItemFromId(140, 2, 1)->setBound(true);
    CSchZironBaseItem* wire = model.getZironItemFromId(180, 2, 1);
    EXPECT_EQ(model.getZironItemFromConnectedObjects(wire).value(0), model.getZironItemFromId(140, 2, 1));
    EXPECT_TRUE(model.getZironItemFromConnectedObjects(nullptr).isEmpty());
}

TEST_F(CSchModelTest, ARightClickSelectsAnUnselectedItemAndKeepsASelectionWithIt)
{
    QGraphicsView view(&model);
    view.resize(500, 400);
    view.show();
    // The view must be on screen before clicks are sent, so that scene positions map to the right
    // pixels.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    CSchZironBaseItem* breaker = model.getZironItemFromId(20, 1, 1);
    CSchZironBaseItem* disconnector = model.getZironItemFromId(21, 1, 1);
    CSchZironBaseItem* transformer = model.getZironItemFromId(40, 1, 1);
    auto rightClick = [&](CSchZironBaseItem* item) {
        QTest::mouseClick(view.viewport(), Qt::RightButton, {}, view.mapFromScene(item->scenePos()));
    };

    breaker->setSelected(true);
    disconnector->setSelected(true);
    // The clicked item is already selected, so the whole selection stays and a menu could act on
    // both. The next click hits an unselected item, which replaces the selection.
    rightClick(disconnector);
    EXPECT_TRUE(breaker->isSelected() && disconnector->isSelected());
    rightClick(transformer);
    EXPECT_EQ(model.getZironSelectedItemsList(false), QList<CSchZironBaseItem*>{transformer});
}

TEST_F(CSchModelTest, ExportsTheShownPage)
{
    QTemporaryDir dir;
    model.setCurrentScale(0.5f);
    ASSERT_TRUE(model.saveAsImage(dir.filePath("scheme.png"), "PNG"));
    const QImage image(dir.filePath("scheme.png"));
    // The page measures 400 by 300, and at a scale of 0.5 the picture is 200 by 150.
    EXPECT_EQ(image.size(), QSize(200, 150));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(32, 32, 32));
    // The folder doesn't exist and is not created for the picture, so saving reports failure.
    EXPECT_FALSE(model.saveAsImage(dir.filePath("missing/scheme.png"), "PNG"));
}

TEST_F(CSchModelTest, ABackgroundChangeCanAdaptTheTexts)
{
    auto* text = dynamic_cast<CSchModelTextItem*>(model.getZironItemFromId(50, 1, 1));
    // Taken before any change, to prove that the first call recolours only the background.
    const QColor own = text->getTextColor();
    model.setBackGroundColor(QColor(250, 250, 250), false);
    EXPECT_EQ(model.getBackGroundColor(0), QColor(250, 250, 250));
    EXPECT_EQ(text->getTextColor(), own);
    // The background already has this colour, yet the call must still adapt the texts; returning
    // early on an equal colour would break that.
    model.setBackGroundColor(QColor(250, 250, 250), true);
    EXPECT_EQ(text->getTextColor(), QColor(Qt::black)) << "light text on a light background gives way";
}

} // namespace
