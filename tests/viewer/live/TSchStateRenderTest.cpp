/*
 * Checks how the state of a bound element becomes the styles, positions, texts and properties of
 * its scheme item. The fixture pairs a small document with a binding through their ids and fixes
 * the clock. A test writes values, flags or settings straight into the binding, calls draw() for
 * one element and reads the item back from the model. The renderer also writes to the binding, for
 * instance when it drops a group flag, and what one draw leaves behind is the starting point of
 * the next one in the same test.
 */
#include "viewer/live/TSchStateRender.h"
#include "binding/BindingReader.h"
#include "client/TToolArchView.h"
#include "data/ServerText.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchModelDigitalItem.h"
#include "scheme/items/CSchModelObjKAItem.h"

#include <gtest/gtest.h>

namespace {

// Element ids (level 1) and equipment ids (level 2) differ by 1000, so that a test cannot mix them up.
enum Element : int {
    Breaker = 11,
    Disconnector = 12,
    Value = 13,
    Text = 14,
    Group = 15,
    NoGroup = 16,
    Trolley = 17
};

TSchDocument document()
{
    TSchDocument doc;
    doc.pages = {{{600, 400}, QColor(16, 20, 28)}};
    doc.levels = {{"Оборудование", "0", true}};
    auto add = [&](Element id, TSchItemType type, const char* symbol, int number, QPointF pos) {
        TSchElement element;
        element.id = id;
        // Equipment ids are derived here and have to match the rtid numbers in the binding:
        // element 13 goes with techobject 1013.
        element.equipmentId = id + 1000;
        element.type = type;
        element.symbol = QString::fromLatin1(symbol);
        element.symbolNumber = number;
        element.pos = pos;
        element.size = type == TSchItemType::SwitchingDevice ? QSizeF(20, 40) : QSizeF(60, 18);
        element.voltage = 10;
        doc.elements.append(element);
    };
    add(Breaker, TSchItemType::SwitchingDevice, "breaker", 101, {50, 50});
    add(Disconnector, TSchItemType::SwitchingDevice, "disconnector", 110, {100, 50});
    add(Value, TSchItemType::Digital, "value", 0, {200, 50});
    add(Text, TSchItemType::Text, "text", 0, {300, 50});
    // This element and the next are alike except for their place and their symbol number, 103
    // against 110. Both are bound to a group, but only the symbol with number 103 can show one.
    add(Group, TSchItemType::SwitchingDevice, "disconnector", 103, {400, 50});
    add(NoGroup, TSchItemType::SwitchingDevice, "disconnector", 110, {450, 50});
    add(Trolley, TSchItemType::SwitchingDevice, "sliding_switch", 120, {500, 50});
    // Built last, because elements appended afterwards would not be in it.
    doc.buildIndex();
    return doc;
}

// Every element with its equipment and the measurements a test gives values to; a time display on
// the value.
const QString binding = QStringLiteral(R"(<drawing>
  <sdeobject rtid="11"/><techobject rtid="1011" equip="kB"/><meas id="1" prop="положение"/>
  <sdeobject rtid="12"/><techobject rtid="1012" equip="kD"/><meas id="2" prop="положение"/>
  <sdeobject rtid="13"/><techobject rtid="1013" equip="kV"/><meas id="3" prop="значение" decimalPlaces="1"/>
    <time prop="время" format="hh:mm"/>
  <sdeobject rtid="14"/><techobject rtid="1014" equip="kT"/><meas id="4" prop="текст"/>
  <sdeobject rtid="15"/><techobject rtid="1015" equip="kG"/><meas id="5" prop="группа"/><meas id="6" prop="значение"/>
    <meas id="7" prop="цвет"/>
  <sdeobject rtid="16"/><techobject rtid="1016" equip="kN"/><meas id="8" prop="группа"/>
  <sdeobject rtid="17"/><techobject rtid="1017" equip="kS"/><meas id="9" prop="положение"/>
</drawing>)");

/// Positions read as their texts, with colours; "Режим" has a value without a colour.
TToolArchView archView()
{
    using F = NURFieldType;
    // A group is found by its name and its texts by the group's key: "Положение" leads to g-pos
    // and from there to the text t1.
    CNUArray groups{{"KeyLink", F::Char, 32}, {"name_", F::Memo}};
    groups.append({NURVar("g-pos"), NURVar(QStringLiteral("Положение"))});
    groups.append({NURVar("g-mode"), NURVar(QStringLiteral("Режим"))});
    CNUArray texts{{"KeyLink", F::Char, 32},
                   {"GroupKey", F::Char, 32},
                   {"value", F::Double},
                   {"text_", F::Memo},
                   {"color", F::Int32}};
    texts.append(
        {NURVar("t1"), NURVar("g-pos"), NURVar(1.0), NURVar(QStringLiteral("Включено")), NURVar(0xE01020)});
    // The colour is an explicit null, so the value 1 in this group has a text but no colour to
    // write.
    texts.append({NURVar("t2"), NURVar("g-mode"), NURVar(1.0), NURVar(QStringLiteral("Авто")),
                  NURVar::null(F::Int32)});
    // The layout without rows: these tests look up no flag colours.
    CNUArray flags{
        {"KeyLink", F::Char, 32}, {"GroupKey", F::Char, 32}, {"flag", F::Int32}, {"color", F::Int32}};
    return TToolArchView(std::move(groups), std::move(texts), std::move(flags));
}

class StateRender : public testing::Test
{
protected:
    StateRender()
    {
        model.openDocument(document());
        readBinding(bind, binding);
        bind.Prepare();
        // A fixed clock gives the time display a text that can be compared, 14:35 in the format
        // hh:mm.
        settings.now = [] { return QDateTime(QDate(2026, 5, 1), QTime(14, 35)); };
    }

    // Goes by the element's id and takes its first equipment object, which is the only one in this
    // binding.
    TSchBindTech& tech(Element id) { return *bind.FindSde(id)->techs[0]; }
    TSchBindMeas& meas(Element id, int i = 0) { return *tech(id).meas[i]; }
    CSchZironBaseItem* item(Element id) { return model.getZironItemFromId(id, 1, 1); }
    // Unchecked, so it is for elements drawn as switching devices; Value and Text have items of
    // other classes.
    CSchModelObjKAItem* device(Element id) { return static_cast<CSchModelObjKAItem*>(item(id)); }
    bool draw(Element id) { return TSchStateRender(model, bind, settings).draw(*bind.FindSde(id)); }
    QStringList styles(Element id)
    {
        QStringList names = item(id)->getSelectionStyleNames();
        names.sort();
        return names;
    }

    static void setBool(TSchBindMeas& m, bool b, quint32 flags = 0)
    {
        // The kind tells the renderer which member of the value to read, so it has to change
        // together with the value. The double is zeroed first to clear what a wider value left.
        m.valueKind = MeasValueKind::Bool;
        m.value.asDouble = 0;
        m.value.asBool = b;
        m.valueFlags = flags;
    }
    // Unlike the other two setters, this one leaves the flags as they are.
    static void setInt(TSchBindMeas& m, qint32 n)
    {
        m.valueKind = MeasValueKind::Int;
        m.value.asDouble = 0;
        m.value.asInt = n;
    }
    static void setDouble(TSchBindMeas& m, double x, quint32 flags = 0)
    {
        m.valueKind = MeasValueKind::Double;
        m.value.asDouble = x;
        m.valueFlags = flags;
    }

    CSchModel model;
    TSchBind bind{nullptr};
    TSchRenderSettings settings;
};

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

} // namespace

TEST_F(StateRender, anElementWithoutItemChangesNothing)
{
    TSchBindSde stray;
    stray.rtid = 99;
    // The equipment is the real breaker's, so a change made by mistake would show on the breaker's
    // own item.
    stray.techs.append(&tech(Breaker));
    setBool(meas(Breaker), true, 0x1);
    meas(Breaker).dataChanged = true;
    EXPECT_FALSE(TSchStateRender(model, bind, settings).draw(stray));
    // The mark must stay: nothing was written, so the change has not been dealt with yet.
    EXPECT_TRUE(meas(Breaker).dataChanged);
    EXPECT_EQ(device(Breaker)->getPosition(), TSchSwitchPosition::Unknown);
    EXPECT_TRUE(styles(Breaker).isEmpty());
}

TEST_F(StateRender, stateFlagsAndAlarmsGiveTheirStyles)
{
    // Each flag is tried alone before they are combined. 0x20001 is 0x20000 together with 0x1, and
    // so gives an emergency limit and an invalid value at once; 0x10000 leads to the same limit
    // style as 0x20000. The alarm style comes from the count, not from a flag.
    const struct {
        quint32 flags;
        int alarms;
        QStringList styles;
    } cases[] = {
        {0, 0, {}},
        {0x1, 0, {"ЗИРОН_НЕДОСТОВЕРНОСТЬ"}},
        {0x10000, 0, {"ЗИРОН_АВАРИЙНЫЙ_ПРЕДЕЛ"}},
        {0x4000, 0, {"ЗИРОН_ПРЕДУПРЕДИТЕЛЬНЫЙ_ПРЕДЕЛ"}},
        {0x800000, 0, {"ЗИРОН_НОРМАЛЬНОЕ_СОСТОЯНИЕ"}},
        {0x20001, 2, {"ЗИРОН_АВАРИЙНЫЙ_ПРЕДЕЛ", "ЗИРОН_НЕДОСТОВЕРНОСТЬ", "ЗИРОН_ТРЕВОГА"}},
    };
    for (const auto& c : cases) {
        // The flags go on the state measurement and not on the one that carries the number.
        tech(Value).stateMeas->valueFlags = c.flags;
        tech(Value).alarmCount = c.alarms;
        ASSERT_TRUE(draw(Value));
        EXPECT_EQ(styles(Value), sorted(c.styles)) << std::hex << c.flags;
    }
    // An equipment object without a state measurement has no state to show.
    tech(Value).stateMeas = nullptr;
    // The last case left two alarms, whose style would otherwise still be there.
    tech(Value).alarmCount = 0;
    ASSERT_TRUE(draw(Value));
    EXPECT_TRUE(styles(Value).isEmpty());
}

TEST_F(StateRender, switchPositionsFollowValuesUnlessACommandIsPending)
{
    TSchBindMeas& position = meas(Breaker);
    position.normalSet = true;
    position.normalValue = 1;
    // Open while 1 is the normal value, hence the off-normal style. The same switch with the value
    // true is at its normal position and loses the style.
    setBool(position, false);
    draw(Breaker);
    EXPECT_EQ(device(Breaker)->getPosition(), TSchSwitchPosition::Open);
    EXPECT_EQ(styles(Breaker), QStringList{"ЗИРОН_НОРМАЛЬНОЕ_СОСТОЯНИЕ"});

    setBool(position, true);
    draw(Breaker);
    EXPECT_EQ(device(Breaker)->getPosition(), TSchSwitchPosition::Closed);
    EXPECT_TRUE(styles(Breaker).isEmpty());

    // The command's state stands in for the value, and the off-normal position is not judged meanwhile.
    setBool(position, false);
    // The value stays false throughout, so the off-normal style would appear at once if it were
    // still judged. State 0 counts as a command state too; it does not mean that there is none.
    for (const int state : {1, 0, 2}) {
        position.controlState = state;
        draw(Breaker);
        EXPECT_EQ(device(Breaker)->getPosition(), switchPositionOf(state)) << state;
        EXPECT_TRUE(styles(Breaker).isEmpty()) << state;
    }

    // Also on a group element, which otherwise shows only its group value.
    meas(Group).normalSet = true;
    meas(Group).normalValue = 1;
    setBool(meas(Group), false);
    draw(Group);
    ASSERT_EQ(styles(Group), QStringList{"ЗИРОН_НОРМАЛЬНОЕ_СОСТОЯНИЕ"});
    // The value is still off normal; the command state alone takes the style away.
    meas(Group).controlState = 1;
    draw(Group);
    EXPECT_TRUE(styles(Group).isEmpty());
}

TEST_F(StateRender, trolleyPositionsGiveTheirStylesAndParameters)
{
    TSchBindMeas& trolley = meas(Trolley);
    // The signal kind 2 is what makes a value a trolley position and not a switch position.
    trolley.signalKind = 2;
    // A two-state signal knows only in or out: 1 is normal, and 0 is repair or test depending on
    // the setting. A number names the position itself: 1 is repair, 2 test and 3 normal. So the
    // number 1 shows repair although the setting is off.
    const struct {
        bool toRepair;
        int kind;
        qint32 value;
        TSchTrolley shown;
        QStringList styles;
    } cases[] = {
        {true, MeasValueKind::Bool, 0, TSchTrolley::Repair, {"ЗИРОН_ТЕЛЕЖКА_РЕМОНТНОЕ"}},
        {false, MeasValueKind::Bool, 0, TSchTrolley::Test, {"ЗИРОН_ТЕЛЕЖКА_КОНТРОЛЬНОЕ"}},
        {true, MeasValueKind::Bool, 1, TSchTrolley::Normal, {}},
        {false, MeasValueKind::Int, 1, TSchTrolley::Repair, {"ЗИРОН_ТЕЛЕЖКА_РЕМОНТНОЕ"}},
        {false, MeasValueKind::Int, 2, TSchTrolley::Test, {"ЗИРОН_ТЕЛЕЖКА_КОНТРОЛЬНОЕ"}},
        {false, MeasValueKind::Int, 3, TSchTrolley::Normal, {}},
    };
    for (const auto& c : cases) {
        settings.trolleyTsToRepair = c.toRepair;
        // One column serves both kinds, so for a two-state signal anything but 0 counts as true.
        if (c.kind == MeasValueKind::Bool)
            setBool(trolley, c.value != 0);
        else
            setInt(trolley, c.value);
        draw(Trolley);
        EXPECT_EQ(device(Trolley)->getTrolley(), c.shown) << c.toRepair << c.kind << c.value;
        EXPECT_EQ(styles(Trolley), c.styles) << c.toRepair << c.kind << c.value;
    }
}

TEST_F(StateRender, aLostValueIsInvalidWhileOneNeverHadStaysAsItWas)
{
    // Never a value: nothing written, no style, no handler.
    meas(Breaker).dataChanged = true;
    draw(Breaker);
    EXPECT_EQ(device(Breaker)->getPosition(), TSchSwitchPosition::Unknown);
    EXPECT_TRUE(styles(Breaker).isEmpty());
    EXPECT_TRUE(bind.changedMeas.isEmpty());
    // The mark stays set and no handler is queued, because a measurement without a value is passed
    // over.
    EXPECT_TRUE(meas(Breaker).dataChanged);

    // Both measurements get a good value first, since only a value that has been there can be
    // lost.
    setBool(meas(Breaker), true);
    draw(Breaker);
    ASSERT_TRUE(styles(Breaker).isEmpty());
    setDouble(meas(Value), 42.25);
    draw(Value);

    // The last position and number stay on screen: they must not look valid.
    meas(Breaker).valueKind = MeasValueKind::None;
    meas(Value).valueKind = MeasValueKind::None;
    draw(Breaker);
    draw(Value);
    // The item keeps the position it had, and the invalid style is what tells the operator not to
    // rely on it.
    EXPECT_EQ(device(Breaker)->getPosition(), TSchSwitchPosition::Closed);
    EXPECT_EQ(styles(Breaker), QStringList{"ЗИРОН_НЕДОСТОВЕРНОСТЬ"});
    EXPECT_EQ(styles(Value), QStringList{"ЗИРОН_НЕДОСТОВЕРНОСТЬ"});
}

TEST_F(StateRender, valuesAndTimesAreWritten)
{
    // The flag 0x800 marks old data and leads to the style checked below.
    setDouble(meas(Value), 42.25, 0x800);
    draw(Value);
    const auto* digital = static_cast<CSchModelDigitalItem*>(item(Value));
    EXPECT_TRUE(digital->hasValue());
    // The time display takes over the item's text only; the number is still held as its parameter.
    EXPECT_FLOAT_EQ(float(digital->getValue()), 42.25f);
    EXPECT_EQ(styles(Value), QStringList{"ЗИРОН_СТАРЫЕ_ДАННЫЕ"});
    // The time display shows the session's time, whatever the values.
    EXPECT_EQ(digital->getText(), "14:35");
}

TEST_F(StateRender, groupElementsShowTheirGroupValue)
{
    // The rest of the test depends on this flag, which comes from the property "группа" in the
    // binding.
    ASSERT_TRUE(bind.FindSde(Group)->hasGroup);
    // The group's own value stays false for both draws, so the position can follow only the real
    // value next to it: 5.0 closes the switch and 0.0 opens it.
    setBool(meas(Group, 0), false);
    setDouble(meas(Group, 1), 5.0);
    setInt(meas(Group, 2), 7);
    draw(Group);
    // The real value writes nothing but turns the group on; the int property is still written.
    EXPECT_EQ(device(Group)->getPosition(), TSchSwitchPosition::Closed);
    EXPECT_EQ(model.propGet(Group + 1000, 2, "значение"), QString());
    // This measurement has no text group, so the int is written as a plain number.
    EXPECT_EQ(model.propGet(Group + 1000, 2, "цвет"), "7");

    setDouble(meas(Group, 1), 0.0);
    draw(Group);
    EXPECT_EQ(device(Group)->getPosition(), TSchSwitchPosition::Open);

    // A symbol that cannot show a group loses the flag for good, and shows its values itself.
    ASSERT_TRUE(bind.FindSde(NoGroup)->hasGroup);
    // The renderer finds out while drawing that the symbol 110 cannot show a group. It clears
    // hasGroup in the binding, which later draws use as well, and then treats the value true as an
    // ordinary position.
    setBool(meas(NoGroup), true);
    draw(NoGroup);
    EXPECT_FALSE(bind.FindSde(NoGroup)->hasGroup);
    EXPECT_EQ(device(NoGroup)->getPosition(), TSchSwitchPosition::Closed);
}

TEST_F(StateRender, telemechanicsSignalsShowTheirQualityAndManualInput)
{
    // The signal kind selects the set of styles: kind 2 has telemechanics styles of its own for
    // the trolley, kind 1 uses the general ones. Without a class name the signal is not treated as
    // telemechanics, so the invalid trolley falls back to the common style.
    const struct {
        const char* what;
        Element element;
        int signalKind;
        const char* className;
        quint32 flags;
        QStringList styles;
    } cases[] = {
        {"invalid trolley",
         Trolley,
         2,
         "Breaker",
         0x1,
         {"ЗИРОН_ТЕЛЕМЕХАНИКА_ВЫКАТНОЙ", "ЗИРОН_НЕДОСТОВЕРНОСТЬ_ТЕЛЕМЕХАНИКА_ВЫКАТНОЙ"}},
        {"invalid trolley of no class", Trolley, 2, "", 0x1, {"ЗИРОН_НЕДОСТОВЕРНОСТЬ"}},
        {"manual trolley",
         Trolley,
         2,
         "Breaker",
         0x200,
         {"ЗИРОН_ТЕЛЕМЕХАНИКА_ВЫКАТНОЙ", "ЗИРОН_РУЧНОЙ_ВВОД_ДОПОЛНИТЕЛЬНО"}},
        {"manual breaker", Breaker, 1, "Breaker", 0x200, {"ЗИРОН_ТЕЛЕМЕХАНИКА", "ЗИРОН_РУЧНОЙ_ВВОД_КА"}},
        {"manual disconnector",
         Disconnector,
         1,
         "Disconnector",
         0x200,
         {"ЗИРОН_ТЕЛЕМЕХАНИКА", "ЗИРОН_РУЧНОЙ_ВВОД"}},
        {"undefined",
         Disconnector,
         1,
         "Disconnector",
         0x400000,
         {"ЗИРОН_ТЕЛЕМЕХАНИКА", "ЗИРОН_НЕОПРЕДЕЛЕННОСТЬ"}},
    };
    for (const auto& c : cases) {
        TSchBindMeas& m = meas(c.element);
        m.measType = 1;
        m.telemechanics = true;
        m.signalKind = c.signalKind;
        tech(c.element).className = QString::fromLatin1(c.className);
        // The value is true in every case, so the styles differ only by flags, signal kind, symbol
        // and class.
        setBool(m, true, c.flags);
        draw(c.element);
        EXPECT_EQ(styles(c.element), sorted(c.styles)) << c.what;
    }
    // Manual input on a signal that is not telemechanics shows nothing.
    meas(Disconnector).telemechanics = false;
    setBool(meas(Disconnector), true, 0x200);
    draw(Disconnector);
    EXPECT_TRUE(styles(Disconnector).isEmpty());
}

TEST_F(StateRender, valueTextsAndColoursComeFromTheArchiveView)
{
    // The binding owns the view from here on. It has to be in place before the draw that looks up
    // texts in it.
    bind.archView = std::make_unique<TToolArchView>(archView());
    TSchBindMeas& text = meas(Text);
    text.textGroup = toServerText(QStringLiteral("Положение"));
    // A bool is looked up as a number: true is 1, which matches the row with the value 1.0.
    setBool(text, true);
    draw(Text);
    EXPECT_EQ(static_cast<CSchModelTextItem*>(item(Text))->getText(), "Включено");
    // The colour 0xE01020 is split into red E0, green 10 and blue 20.
    EXPECT_EQ(static_cast<CSchModelTextItem*>(item(Text))->getTextColor(), QColor(0xE0, 0x10, 0x20));

    // Marked "bg", only the background follows, and a value without a colour writes nothing.
    model.propSet(Text, 1, "mark", "bg");
    text.textGroup = toServerText(QStringLiteral("Режим"));
    draw(Text);
    // The new group would give "Авто" for the same value, so the old text shows that the mark
    // keeps the text from being written.
    EXPECT_EQ(static_cast<CSchModelTextItem*>(item(Text))->getText(), "Включено");

    // An int bound to a colour property gets the colour as "rgb(...)".
    TSchBindMeas& colour = meas(Group, 2);
    // With a text group the int is a value to look up and no longer the colour itself: 1 leads to
    // 0xE01020, which is 224, 16 and 32 in decimal.
    colour.textGroup = toServerText(QStringLiteral("Положение"));
    setInt(colour, 1);
    draw(Group);
    EXPECT_EQ(model.propGet(Group + 1000, 2, "цвет"), "rgb(224,16,32)");
}
