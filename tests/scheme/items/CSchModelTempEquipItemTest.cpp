/*
 * Checks temporary equipment, such as portable grounds and jumpers, placed on the terminals of a
 * sample scheme. A TempEquip_struct names an equipment, a terminal and the neighbour beyond it,
 * and CSchModel::setTempEquip either shows it as an item or refuses it. The key identifies an
 * element, so setting the same key again replaces it. The tests look items up by key, count
 * removal signals and, for the drawing itself, count pixels of the expected colours.
 */
#include "../TSchSampleScheme.h"

#include "scheme/items/CSchModelTempEquipItem.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

/// The sample scheme's breaker (equipment 120, bus above, disconnector below), its disconnector (121)
/// and its air line (130).
class TempEquipOnScheme : public testing::Test
{
protected:
    void SetUp() override { model.openDocument(sampleScheme()); }

    // Fills in the first end only. Jumpers need rtid2, terminalNumber2 and neighbourRtid2 as well,
    // which the caller sets.
    static TempEquip_struct record(const char* key, int kind, int rtid, int terminal, int neighbour)
    {
        TempEquip_struct r;
        r.keyLink = QString::fromLatin1(key);
        r.kind = kind;
        r.rtid1 = rtid;
        r.terminalNumber1 = terminal;
        r.neighbourRtid1 = neighbour;
        return r;
    }
    /// The pixels of the element's box that show one of its colours.
    int coloured(const CSchModelTempEquipItem* item)
    {
        const QRectF box = item->sceneBoundingRect();
        const QImage image = renderScene(model, box);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (const QColor c = image.pixelColor(x, y);
                    (c.red() > 200 && c.green() > 130 && c.green() < 170 && c.blue() < 60)
                    || (c.red() < 60 && c.green() < 70 && c.blue() > 50 && c.blue() < 80))
                    ++count;
        return count;
    }

    CSchModel model;
};

} // namespace

TEST_F(TempEquipOnScheme, AnElementIsDrawnAtItsTerminalAndReplacedByItsKey)
{
    QSignalSpy removed(&model, &CSchModel::signalRemoveZironBaseItem);
    // Terminal 2 is the breaker's lower one, towards the disconnector, and terminal 1 the upper
    // one, towards the bus. Height 100 separates the two sides, which the position checks rely on.
    const TempEquip_struct bottom = record("g", TempEquip_struct::PortableGround, 120, 2, 121);
    ASSERT_TRUE(model.setTempEquip(&bottom, 1));
    CSchModelTempEquipItem* first = model.getTempEquipFromKeyLink("g");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getItemType(), 31);
    EXPECT_GT(first->pos().y(), 100);
    // The record kept by the item points at the scheme item it stands on. Level 2 finds that item
    // by its equipment number, 120.
    EXPECT_EQ(first->record().item1, model.getZironItemFromId(120, 2, 1));
    // Found at level 1 by an id of its own, as the list windows find their rows.
    EXPECT_EQ(model.getZironItemFromId(first->getRTID(), 1, 1), first);
    EXPECT_EQ(model.getZironItemFromId(120, 2, 1)->getItemType(), int(TSchItemType::SwitchingDevice));

    const TempEquip_struct top = record("g", TempEquip_struct::PortableGround, 120, 1, 110);
    ASSERT_TRUE(model.setTempEquip(&top, 1));
    // The second record has the same key, so one removal is reported and one element remains. The
    // element is then fetched by its key again and not through the earlier pointer.
    EXPECT_EQ(removed.count(), 1);
    ASSERT_EQ(model.getTempEquipItems().size(), 1);
    EXPECT_LT(model.getTempEquipFromKeyLink("g")->pos().y(), 100);

    const TempEquip_struct second = record("h", TempEquip_struct::InsulatingCap, 120, 1, 110);
    ASSERT_TRUE(model.setTempEquip(&second, 1));
    // A place is the equipment, terminal and neighbour together; the kind does not matter. The
    // ground and the cap now share terminal 1, and terminal 2 is empty since the ground was moved.
    EXPECT_EQ(model.getNumberInPlace(&second).size(), 2);
    EXPECT_TRUE(model.getNumberInPlace(&bottom).isEmpty());

    model.removeTempEquip(model.getTempEquipFromKeyLink("h"));
    EXPECT_EQ(removed.count(), 2);
    EXPECT_EQ(model.getTempEquipFromKeyLink("h"), nullptr);
    model.removeTempEquip(model.getZironItemFromId(120, 2, 1)); // not a temporary element: stays
    EXPECT_NE(model.getZironItemFromId(120, 2, 1), nullptr);
    CSchModelTempEquipItem* last = model.getTempEquipFromKeyLink("g");
    model.clearScheme();
    // Clearing may report other items too, so this looks for the element among all the reports.
    // Its address is compared and never followed.
    EXPECT_TRUE(std::any_of(removed.begin(), removed.end(), [&](const QVariantList& args) {
        return args.value(0).value<CSchZironBaseItem*>() == last;
    }));
    EXPECT_TRUE(model.getTempEquipItems().isEmpty());
}

// The breaker has terminals 1 and 2, so 0 and 3 fall just outside the range, and kind 10 is one
// past the last kind drawn in the next test.
TEST_F(TempEquipOnScheme, ARecordThatTheSchemeCannotShowIsRefused)
{
    TempEquip_struct jumper = record("j", TempEquip_struct::JumperSwitches, 120, 2, 121);
    const struct {
        const char* name;
        TempEquip_struct record;
    } cases[] = {
        {"no key", record("", TempEquip_struct::PortableGround, 120, 1, 110)},
        {"no such equipment", record("k", TempEquip_struct::PortableGround, 999, 1, 110)},
        {"no terminal", record("k", TempEquip_struct::PortableGround, 120, 0, 110)},
        {"a terminal beyond the item's", record("k", TempEquip_struct::PortableGround, 120, 3, 110)},
        {"no kind", record("k", 10, 120, 1, 110)},
        {"a jumper without its second end", jumper},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(model.setTempEquip(&c.record, 1)) << c.name;
    const TempEquip_struct ground = record("k", TempEquip_struct::PortableGround, 120, 1, 110);
    // The record itself is valid; it is refused because of the 0, where the accepted calls pass 1.
    EXPECT_FALSE(model.setTempEquip(&ground, 0));
    EXPECT_TRUE(model.getTempEquipItems().isEmpty());
}

TEST_F(TempEquipOnScheme, EveryKindIsDrawnInItsOwnColours)
{
    for (int kind = 1; kind <= 9; ++kind) {
        // Kinds 6 and 7 are placed on the air line, the rest on the breaker.
        TempEquip_struct r = record("e", kind, kind == 6 || kind == 7 ? 130 : 120, 2, 121);
        // The jumper kinds stand next to each other in the numbering, so a range picks them out.
        // Without a second end they would be refused.
        if (kind >= TempEquip_struct::JumperSwitches && kind <= TempEquip_struct::JumperLines) {
            r.rtid2 = 121;
            r.terminalNumber2 = 2;
            r.neighbourRtid2 = 130;
        }
        ASSERT_TRUE(model.setTempEquip(&r, 1)) << kind;
        // Each round uses the key "e" again, so the previous kind is replaced and cannot add its
        // pixels to this count.
        const CSchModelTempEquipItem* item = model.getTempEquipFromKeyLink("e");
        EXPECT_GT(coloured(item), 20) << kind;
        if (kind == TempEquip_struct::LineCut) {
            EXPECT_EQ(item->pos(), QPointF(100, 230)); // the middle of the line
        }
    }
}
