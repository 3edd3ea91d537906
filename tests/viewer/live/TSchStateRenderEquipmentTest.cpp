/*
 * Draws a bound element into a sub-scheme that has no item for the element itself, only items for
 * its equipment. The fixture loads a small document and a binding that agree in their equipment
 * ids, and switches equipmentItems on. Tests change measurements, alarms or settings by hand, call
 * draw() and read back the styles, positions and texts of the items. The bay is drawn as a whole,
 * so each draw() also repeats the state that earlier steps left on the other equipment.
 */
#include "binding/BindingReader.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchModelDigitalItem.h"
#include "scheme/items/CSchModelObjKAItem.h"
#include "viewer/live/TSchStateRender.h"

#include <gtest/gtest.h>

// The same rules drawn into a composite window's sub-scheme, whose items are found by equipment id.

namespace {

// The values are the rtid numbers of the techobjects in the binding below. Elements refer to them
// through equipmentId, while their own ids, 501 to 504, do not occur in the binding.
enum Equipment : int { Breaker = 1041, Disconnector = 1042, Value = 1043, Trolley = 1044, Undrawn = 1045 };

/// A bay bound as one element with five equipment objects, four of them drawn in the sub-scheme under
/// element ids of its own.
const QString binding = QStringLiteral(R"(<drawing>
  <sdeobject rtid="40"/>
    <techobject rtid="1041" equip="kB"/><meas id="41" prop="положение"/>
    <techobject rtid="1042" equip="kD"/><meas id="42" prop="положение"/><meas id="46" prop="цвет"/>
    <techobject rtid="1043" equip="kV"/><meas id="43" prop="текст" decimalPlaces="2"/>
      <meas id="47" prop="значение" decimalPlaces="1"/>
    <techobject rtid="1044" equip="kS"/><meas id="44" prop="положение"/>
    <techobject rtid="1045" equip="kU"/><meas id="45" prop="положение"/>
</drawing>)");

TSchDocument subScheme()
{
    TSchDocument doc;
    doc.pages = {{{300, 200}, QColor(16, 20, 28)}};
    doc.levels = {{"Оборудование", "0", true}};
    auto add = [&](int id, Equipment equipment, TSchItemType type, const char* symbol, QPointF pos) {
        TSchElement element;
        element.id = id;
        element.equipmentId = equipment;
        element.type = type;
        element.symbol = QString::fromLatin1(symbol);
        element.pos = pos;
        element.size = type == TSchItemType::SwitchingDevice ? QSizeF(20, 40) : QSizeF(60, 18);
        element.voltage = 10;
        doc.elements.append(element);
    };
    add(501, Breaker, TSchItemType::SwitchingDevice, "breaker", {30, 50});
    add(502, Disconnector, TSchItemType::SwitchingDevice, "disconnector", {80, 50});
    add(503, Value, TSchItemType::Digital, "value", {160, 50});
    add(504, Trolley, TSchItemType::SwitchingDevice, "sliding_switch", {240, 50});
    // Built after the last element has been added, so that it covers them all.
    doc.buildIndex();
    return doc;
}

class EquipmentItems : public testing::Test
{
protected:
    EquipmentItems()
    {
        window.openDocument(subScheme());
        readBinding(bind, binding);
        // Follows the reading and comes before a test looks anything up in the binding.
        bind.Prepare();
        settings.equipmentItems = true;
    }

    TSchBindTech& tech(Equipment id) { return *bind.FindTech(id); }
    // The index follows the order in the binding text: meas(Disconnector, 1) is the measurement 46
    // with the property "цвет".
    TSchBindMeas& meas(Equipment id, int i = 0) { return *tech(id).meas[i]; }
    TSchBindSde& bay() { return *bind.FindSde(40); }
    // Level 2 looks the item up by equipment id; level 1 would expect an element id such as 501.
    CSchZironBaseItem* item(Equipment id) { return window.getZironItemFromId(id, 2, 1); }
    // The cast is unchecked, so this may be used only for equipment drawn as a switching device,
    // which Value is not.
    CSchModelObjKAItem* device(Equipment id) { return static_cast<CSchModelObjKAItem*>(item(id)); }
    // The renderer is made anew for each call, so settings changed between two draws take effect
    // in the second.
    bool draw() { return TSchStateRender(window, bind, settings).draw(bay()); }
    QStringList styles(Equipment id)
    {
        QStringList names = item(id)->getSelectionStyleNames();
        names.sort();
        return names;
    }

    static void setBool(TSchBindMeas& m, bool b, quint32 flags = 0)
    {
        m.valueKind = MeasValueKind::Bool;
        // Clears the full width of the value first, so nothing of an earlier double remains beside
        // the bool.
        m.value.asDouble = 0;
        m.value.asBool = b;
        m.valueFlags = flags;
    }

    CSchModel window;
    TSchBind bind{nullptr};
    TSchRenderSettings settings;
};

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

} // namespace

TEST_F(EquipmentItems, eachItemWearsTheStylesOfItsOwnObjectAndNoTrace)
{
    tech(Breaker).alarmCount = 1;
    tech(Breaker).stateMeas->valueFlags = 0x1;
    // This sets the flags of the position to 0. The invalid flag given above stays, because
    // stateMeas is a measurement apart from the one that carries the position.
    setBool(meas(Breaker), true);
    setBool(meas(Disconnector), false);
    // The value is false and the normal one is 1, so the disconnector counts as off normal.
    meas(Disconnector).normalSet = true;
    meas(Disconnector).normalValue = 1;
    // A command under way and a group are the main view's business; the window shows the value.
    meas(Breaker).controlState = 0;
    // The settings keep only the address, so the set has to outlive the draws.
    const QSet<TSchBindSde*> traced{&bay()};
    settings.traced = &traced;

    ASSERT_TRUE(draw()) << "the bay's own element is not in the window, its equipment is";
    EXPECT_EQ(styles(Breaker), sorted({"ЗИРОН_ТРЕВОГА", "ЗИРОН_НЕДОСТОВЕРНОСТЬ"}));
    EXPECT_EQ(device(Breaker)->getPosition(), TSchSwitchPosition::Closed);
    EXPECT_EQ(styles(Disconnector), QStringList{"ЗИРОН_НОРМАЛЬНОЕ_СОСТОЯНИЕ"});
    EXPECT_EQ(device(Disconnector)->getPosition(), TSchSwitchPosition::Open);
    EXPECT_TRUE(styles(Trolley).isEmpty());

    // An element none of whose equipment the window draws changes nothing.
    TSchBindSde stray;
    // This element has an alarm to show but no item to show it on: 1045 is bound and not drawn.
    // The result is false for that reason.
    stray.rtid = 99;
    stray.techs.append(&tech(Undrawn));
    tech(Undrawn).alarmCount = 1;
    EXPECT_FALSE(TSchStateRender(window, bind, settings).draw(stray));
}

TEST_F(EquipmentItems, manualInputAndTrolleysShowBySymbolAndSignalKind)
{
    const struct {
        const char* what;
        Equipment equipment;
        int signalKind;
        bool telemechanics;
        bool value;
        bool toRepair;
        QStringList styles;
    } cases[] = {
        {"breaker", Breaker, 1, true, true, false, {"ЗИРОН_ТЕЛЕМЕХАНИКА", "ЗИРОН_РУЧНОЙ_ВВОД_КА"}},
        {"disconnector", Disconnector, 1, true, true, false, {"ЗИРОН_ТЕЛЕМЕХАНИКА", "ЗИРОН_РУЧНОЙ_ВВОД"}},
        {"trolley in service",
         Trolley,
         2,
         true,
         true,
         false,
         {"ЗИРОН_ТЕЛЕМЕХАНИКА_ВЫКАТНОЙ", "ЗИРОН_РУЧНОЙ_ВВОД_ДОПОЛНИТЕЛЬНО"}},
        {"trolley out, test", Trolley, 2, false, false, false, {"ЗИРОН_ТЕЛЕЖКА_КОНТРОЛЬНОЕ"}},
        {"trolley out, repair", Trolley, 2, false, false, true, {"ЗИРОН_ТЕЛЕЖКА_РЕМОНТНОЕ"}},
        {"entered by hand, no telemechanics", Breaker, 1, false, true, false, {}},
    };
    // Cases leave their values behind. The trolley keeps the false of its last case while the
    // breaker's case, which runs after it, sets trolleyTsToRepair back to false.
    for (const auto& c : cases) {
        TSchBindMeas& m = meas(c.equipment);
        m.measType = 1;
        m.telemechanics = c.telemechanics;
        m.signalKind = c.signalKind;
        // The class is needed for the telemechanics styles; the flag 0x200 below marks a value
        // entered by hand.
        tech(c.equipment).className = QStringLiteral("Breaker");
        settings.trolleyTsToRepair = c.toRepair;
        setBool(m, c.value, 0x200);
        draw();
        EXPECT_EQ(styles(c.equipment), sorted(c.styles)) << c.what;
    }
    // Follows from the last case: a trolley value of false with the repair setting off means the
    // test position. Turning the setting on makes the same false mean repair, and a true value is
    // normal either way.
    EXPECT_EQ(device(Trolley)->getTrolley(), TSchTrolley::Test);
    settings.trolleyTsToRepair = true;
    draw();
    EXPECT_EQ(device(Trolley)->getTrolley(), TSchTrolley::Repair);
    setBool(meas(Trolley), true);
    draw();
    EXPECT_EQ(device(Trolley)->getTrolley(), TSchTrolley::Normal);
}

TEST_F(EquipmentItems, numbersAreWrittenAsParametersAndNothingElse)
{
    TSchBindMeas& text = meas(Value, 0);
    text.valueKind = MeasValueKind::Double;
    text.value.asDouble = 12.5;
    draw();
    // The first measurement is bound to the text with two decimal places, so 12.5 is written as
    // "12.50".
    EXPECT_EQ(static_cast<CSchModelDigitalItem*>(item(Value))->getText(), "12.50");

    // A number shown as a number; the colour property and its int stay unwritten.
    text.valueKind = MeasValueKind::None;
    TSchBindMeas& number = meas(Value, 1);
    number.valueKind = MeasValueKind::Double;
    number.value.asDouble = 42.25;
    TSchBindMeas& colour = meas(Disconnector, 1);
    colour.valueKind = MeasValueKind::Int;
    colour.value.asInt = 7;
    draw();
    // The item holds the full 42.25, although its property asks for one decimal place: the
    // rounding concerns the text, not the parameter.
    EXPECT_FLOAT_EQ(float(static_cast<CSchModelDigitalItem*>(item(Value))->getValue()), 42.25f);
    EXPECT_EQ(window.propGet(Disconnector, 2, "цвет"), QString());
}

TEST_F(EquipmentItems, topologyIsToldOnlyWhileItIsShown)
{
    QList<TSchBindTech*> told;
    // Only the object is recorded; the two numbers that come with it play no part here.
    settings.topologyChanged = [&](TSchBindTech* t, int, int) { told << t; };
    settings.topologyGround = false;
    draw();
    EXPECT_TRUE(told.isEmpty());
    settings.topologyGround = true;
    draw();
    // Four of the five objects are told. They have not been given a value, and the first draw has
    // already gone over them, so it is the setting that decides and not a change. The object 1045
    // has no item and is left out.
    EXPECT_EQ(told.size(), 4) << "every drawn object with a state";
}
