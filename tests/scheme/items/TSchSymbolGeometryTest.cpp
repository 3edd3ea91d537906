/*
 * Renders catalogue symbols one at a time and compares the pictures, so that states which must
 * look different do look different. SymbolSheet builds a one-element document and opens it in a
 * model; a test then sets the element's position or trolley through setParam and takes a new
 * picture. The comparisons work on greyscale pixels or on the rendered image, so they see what
 * reaches the page and not how the paths are built.
 */
#include "scheme/items/TSchSymbolGeometry.h"
#include "scheme/CSchModel.h"
#include "scheme/document/TSchSymbolCatalog.h"
#include "scheme/items/CSchModelObjKAItem.h"

#include "../TSchSampleScheme.h"

#include <gtest/gtest.h>

namespace {

/// One symbol alone on a page, drawn large, as a greyscale picture.
struct SymbolSheet {
    // The element gets id 1 and equipment id 2, so the calls setParam(2, 2, ...) below address it
    // by its equipment id, not its element id.
    explicit SymbolSheet(const TSchSymbolInfo& symbol)
    {
        TSchDocument document;
        document.pages = {{{100, 120}, Qt::black}};
        TSchElement element;
        element.id = 1;
        element.equipmentId = 2;
        element.type = symbol.type;
        element.symbol = symbol.name;
        element.pos = {50, 60};
        element.size = symbol.size;
        element.voltage = 10;
        document.elements = {element};
        model.openDocument(document);
    }

    // Grey levels drop the hue, so two states that differ only in a colour of equal brightness
    // would count as the same picture.
    QImage picture()
    {
        return renderScene(model, {0, 0, 100, 120}).convertToFormat(QImage::Format_Grayscale8);
    }

    CSchModel model;
};

// The pointers lead into the catalogue's own list and are not owned by the caller.
QVector<const TSchSymbolInfo*> switchingDevices()
{
    QVector<const TSchSymbolInfo*> devices;
    for (const TSchSymbolInfo& symbol : TSchSymbolCatalog::all())
        if (symbol.type == TSchItemType::SwitchingDevice)
            devices.append(&symbol);
    return devices;
}

TEST(TSchSymbolGeometryTest, EveryPositionHasAShapeOfItsOwn)
{
    const auto devices = switchingDevices();
    // The exact count makes a switching device added to the catalogue or lost from it fail here,
    // instead of being skipped unseen by the loop.
    ASSERT_EQ(devices.size(), 22);
    for (const TSchSymbolInfo* device : devices) {
        SCOPED_TRACE(device->name.toStdString());
        EXPECT_NE(TSchSymbolGeometry::kindOf(device->name), TSchSymbolKind::Generic);
        SymbolSheet sheet(*device);
        QVector<QImage> positions;
        for (const int position : {0, 1, 2}) {
            // Parameter 1 is the switch position: 0 open, 1 closed, 2 unknown. The same model is
            // reused, so each picture shows the state last set.
            ASSERT_TRUE(sheet.model.setParam(2, 2, 1, position));
            positions.append(sheet.picture());
        }
        EXPECT_NE(positions[0], positions[1]) << "open and closed";
        EXPECT_NE(positions[0], positions[2]) << "open and unknown";
        EXPECT_NE(positions[1], positions[2]) << "closed and unknown";
    }
}

TEST(TSchSymbolGeometryTest, TrolleyPositionsDifferInShape)
{
    int withdrawable = 0;
    for (const TSchSymbolInfo* device : switchingDevices()) {
        if (!TSchSymbolGeometry::isWithdrawable(TSchSymbolGeometry::kindOf(device->name)))
            continue;
        SCOPED_TRACE(device->name.toStdString());
        ++withdrawable;
        SymbolSheet sheet(*device);
        // The switch is closed first and stays so; parameter 2 then moves only the trolley: 0
        // normal, 1 repair, 2 test.
        sheet.model.setParam(2, 2, 1, 1);
        QVector<QImage> trolleys;
        for (const int trolley : {0, 1, 2}) {
            ASSERT_TRUE(sheet.model.setParam(2, 2, 2, trolley));
            trolleys.append(sheet.picture());
        }
        EXPECT_NE(trolleys[0], trolleys[1]) << "normal and repair";
        EXPECT_NE(trolleys[0], trolleys[2]) << "normal and test";
        EXPECT_NE(trolleys[1], trolleys[2]) << "repair and test";
    }
    // Without this count the test would pass even if isWithdrawable refused every device.
    EXPECT_EQ(withdrawable, 6);
}

TEST(TSchSymbolGeometryTest, EquipmentSymbolsAreDrawnAndShared)
{
    for (const TSchSymbolInfo& symbol : TSchSymbolCatalog::all()) {
        if (symbol.type != TSchItemType::Transformer && symbol.type != TSchItemType::InstrumentTransformer
            && symbol.type != TSchItemType::Symbol)
            continue;
        SCOPED_TRACE(symbol.name.toStdString());
        const TSchSymbolKind kind = TSchSymbolGeometry::kindOf(symbol.name);
        EXPECT_NE(kind, TSchSymbolKind::Generic);
        SymbolSheet sheet(symbol);
        // The blank has the size and format of a real picture, because QImage counts pictures of
        // different sizes as unequal and the check would then prove nothing.
        QImage blank(sheet.picture().size(), QImage::Format_Grayscale8);
        blank.fill(Qt::black);
        EXPECT_NE(sheet.picture(), blank);
        // Addresses are compared, not contents: both calls must return a reference to one shared
        // geometry although position and trolley differ.
        EXPECT_EQ(
            &TSchSymbolGeometry::paths(kind, TSchSwitchPosition::Open, TSchTrolley::Normal, symbol.size),
            &TSchSymbolGeometry::paths(kind, TSchSwitchPosition::Closed, TSchTrolley::Repair, symbol.size))
            << "a symbol without states has one geometry";
    }
}

TEST(TSchSymbolGeometryTest, SmallScalesStillTellThePositionApart)
{
    const TSchSymbolInfo* breaker = TSchSymbolCatalog::find("disconnector");
    SymbolSheet sheet(*breaker);
    QVector<QImage> positions;
    for (const int position : {0, 1, 2}) {
        sheet.model.setParam(2, 2, 1, position);
        // At scale 0.2 the page of 100 by 120 comes to about 20 by 24 pixels, where thin details
        // could merge.
        positions.append(renderScene(sheet.model, {0, 0, 100, 120}, 0.2));
    }
    EXPECT_NE(positions[0], positions[1]);
    EXPECT_NE(positions[1], positions[2]);
    EXPECT_NE(positions[0], positions[2]);
}

} // namespace
