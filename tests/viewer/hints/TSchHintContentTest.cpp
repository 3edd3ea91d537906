/*
 * Checks how TSchHintContent turns its sources into a title and a tree of rows, without any
 * widget. An object hint arrives as XML, whose objects are looked up in the binding by their
 * KeyLink; marks, requests and temporary elements are added directly. The fixture supplies the
 * binding and two callbacks, one naming an element by its RTID and one turning seconds into a
 * date. Row texts are mostly rich text, so the tests follow user text from its typed form to its
 * escaped one.
 */
#include "viewer/hints/TSchHintContent.h"

#include "binding/TSchBind.h"

#include <gtest/gtest.h>

namespace {

/// A binding with a breaker (RTID 1011) and a bay (1020), and a measurement that shares the breaker's key.
struct HintContent : testing::Test {
    // The index holds plain pointers, so the objects must also be moved into bind, which keeps
    // them alive as long as the index. Moving a unique_ptr leaves its object where it is, so the
    // pointers inserted before the move stay valid.
    HintContent()
    {
        auto breaker = std::make_unique<TSchBindTech>();
        breaker->rtid = 1011;
        breaker->equip = "KBREAKER";
        auto bay = std::make_unique<TSchBindTech>();
        bay->rtid = 1020;
        bay->equip = "KBAY";
        auto shared = std::make_unique<TSchBindMeas>();
        shared->keyLink = "KBREAKER";
        bind.keyLinkIndex.insert("KBREAKER", breaker.get());
        // Inserted last, so a plain look-up would answer it.
        bind.keyLinkIndex.insert("KBREAKER", shared.get());
        bind.keyLinkIndex.insert("KBAY", bay.get());
        bind.techs.push_back(std::move(breaker));
        bind.techs.push_back(std::move(bay));
        bind.meas.push_back(std::move(shared));
    }

    TSchHintContent content(const QString& title = {})
    {
        // Only RTID 1011 gets a real name; any other reads "?", which shows in a row's text when
        // the wrong element was picked.
        return TSchHintContent(
            title, bind,
            [](int rtid) { return rtid == 1011 ? QStringLiteral("Выключатель") : QStringLiteral("?"); },
            [](double time) {
                // UTC keeps the expected texts the same in every time zone. The fraction is added
                // apart: 1000.25 gives 1000 seconds and 1000250 % 1000 = 250 milliseconds.
                return QDateTime::fromSecsSinceEpoch(qint64(time), Qt::UTC)
                    .addMSecs(qint64(time * 1000) % 1000);
            });
    }

    TSchBind bind{nullptr};
};

// Five objects stand at the top. KUNBOUND is missing from the binding, two containers share KBAY,
// and the measurement at the top has no KeyLink. A second Containers sits inside the inner
// measurement, to show that it adds no row.
const QByteArray equipmentHint = R"(<Hint>
  <Equipment KeyLink="KBREAKER" name_="В-110 &lt;Т1&gt;" BaseVoltage="110">
    <Containers><Substation name_="ПС Северная" symbol="С"/><Region name_="Район" BaseVoltage="110"/></Containers>
    <Measurement category_lat="Telemetry" type_loc="Положение" name_="В-110: положение" locId="102">
      <Containers><Bay name_="ячейка 5"/></Containers>
      <Value VAL="0" val_text="" val_symbol="" DT="1000.25" FLG="255">
        <Flg7 name_="Есть вывод 4" symbol=""/><Flg11 name_="Устарело" symbol="У"/>
      </Value>
    </Measurement>
    <Other/>
  </Equipment>
  <Equipment KeyLink="KUNBOUND" name_="чужое"/>
  <Measurement category_lat="Estimate" type_loc="" name_="P" locId="202"><Value val_text="55" val_symbol="МВт"/></Measurement>
  <Region KeyLink="KBAY" name_="Ячейка &amp; Co" BaseVoltage=""/>
  <Bay KeyLink="KBAY" name_="Ячейка 7" BaseVoltage="110"/>
</Hint>)";

} // namespace

TEST_F(HintContent, TheObjectHintGivesARowForEachBoundObjectWithItsMeasurements)
{
    auto hint = content();
    hint.addObjectHint(equipmentHint);
    ASSERT_EQ(hint.rows.size(), 4u); // the unbound equipment is left out
    // The title is plain text with the XML entities resolved; the row's value below holds the same
    // name escaped again for rich text.
    EXPECT_EQ(hint.title, QStringLiteral("В-110 <Т1>"));

    // The breaker is found under its key although a measurement shares it.
    const TSchHintRow& breaker = hint.rows[0];
    EXPECT_EQ(breaker.property.text, QStringLiteral("<big>Выключатель</big>"));
    EXPECT_EQ(breaker.value.text, QStringLiteral("<big><b>В-110 &lt;Т1&gt;, 110 кВ, 'KBREAKER'</b></big>"));
    ASSERT_EQ(breaker.children.size(), 2u);
    // Only the first "Containers" of the whole hint is shown; a substation names the place.
    const TSchHintRow& place = breaker.children[0];
    EXPECT_EQ(place.property.text, QStringLiteral("Место"));
    EXPECT_EQ(place.value.text, QStringLiteral("<big>подстанция <b>ПС Северная</b></big>"));
    // The place row names only the substation; its children list both containers, and the symbol
    // or voltage appears where the hint gives one.
    ASSERT_EQ(place.children.size(), 2u);
    EXPECT_EQ(place.children[0].value.text, QStringLiteral("<big><b>ПС Северная (С)</b></big>"));
    EXPECT_EQ(place.children[1].property.text, QStringLiteral("регион"));
    EXPECT_EQ(place.children[1].value.text, QStringLiteral("<big><b>Район, 110 кВ</b></big>"));

    const TSchHintRow& position = breaker.children[1];
    EXPECT_FALSE(position.property.rich);
    EXPECT_EQ(position.property.text, QStringLiteral("Положение (тм)"));
    EXPECT_EQ(position.value.text, QStringLiteral("<big><b>0</b></big>")); // VAL when val_text is empty
    EXPECT_EQ(position.shape, TSchHintRow::Shape::Measurement);
    EXPECT_EQ(position.measurementId, 102);
    // The four are the name, the flags and two times.
    ASSERT_EQ(position.children.size(), 4u); // its own Containers came after the first one
    EXPECT_EQ(position.children[0].property.text, QStringLiteral("Имя (№ 102)"));
    const TSchHintRow& flags = position.children[1];
    // FLG="255" is shown in hexadecimal, but the bit rows come from the Flg elements: bit 11 gets
    // its row although 255 has only bits 0 to 7 set.
    EXPECT_EQ(flags.value.text, QStringLiteral("<big><b>[0xff]<b/></big>"));
    ASSERT_EQ(flags.children.size(), 2u);
    EXPECT_EQ(flags.children[0].property.text, QStringLiteral("Бит 07"));
    EXPECT_EQ(flags.children[1].property.text, QStringLiteral("Бит 11"));
    EXPECT_EQ(flags.children[1].value.text, QStringLiteral("<big><b>Устарело (У)<b/></big>"));
    // DT counts seconds from 1970: 1000.25 is 16 minutes and 40.25 seconds.
    EXPECT_EQ(position.children[2].value.text, QStringLiteral("<big><b>1970-01-01 00:16:40.250<b/></big>"));
    // A missing time reads as the time 0.
    EXPECT_EQ(position.children[3].value.text, QStringLiteral("<big><b>1970-01-01 00:00:00.000<b/></big>"));

    // A measurement at the top names its type by its name when it has no type, with the estimate mark.
    EXPECT_EQ(hint.rows[1].property.text, QStringLiteral("<big>P (ос)</big>"));
    EXPECT_EQ(hint.rows[1].value.text, QStringLiteral("<big><b>55 (МВт)</b></big>"));

    // Both containers resolve to the same bay, yet each gets a row named after its own tag. The
    // empty BaseVoltage drops the voltage part.
    EXPECT_EQ(hint.rows[2].property.text, QStringLiteral("<big>Регион</big>"));
    EXPECT_EQ(hint.rows[2].value.text, QStringLiteral("<big><b>Ячейка &amp; Co</b></big>"));
    EXPECT_EQ(hint.rows[3].value.text, QStringLiteral("<big><b>Ячейка 7, 110 кВ</b></big>"));
}

TEST_F(HintContent, AnEquipmentBoundToSeveralElementsIsNamedByItsSymbol)
{
    auto second = std::make_unique<TSchBindTech>();
    second->rtid = 1030;
    second->equip = "KBREAKER";
    bind.keyLinkIndex.insert("KBREAKER", second.get()); // found first
    bind.techs.push_back(std::move(second));
    const QByteArray xml = R"(<H><Equipment KeyLink="KBREAKER" name_="В-110"/></H>)";

    auto own = content();
    // With this filter the search passes over 1030, which the index answers first, and goes on to
    // 1011.
    own.drawsEquipment = [](int rtid) { return rtid == 1011; }; // 1030 is a value display
    own.addObjectHint(xml);
    ASSERT_EQ(own.rows.size(), 1u);
    EXPECT_EQ(own.rows[0].property.text, QStringLiteral("<big>Выключатель</big>"));

    // Without drawsEquipment the first element found, 1030, names the row, hence the "?".
    auto other = content();
    other.addObjectHint(xml);
    ASSERT_EQ(other.rows.size(), 1u);
    EXPECT_EQ(other.rows[0].property.text, QStringLiteral("<big>?</big>"));
}

TEST_F(HintContent, TheTitleFallsBackInBuildOrder)
{
    // Each case takes away the source that the one before it used: the given title, then a name in
    // the hint, then a container's tag. The name "x" is not used, because its equipment is
    // unbound.
    const struct {
        const char* name;
        QString title;
        QByteArray xml;
        QString expected;
    } cases[] = {
        {"the item's name", QStringLiteral("В-110"), equipmentHint, QStringLiteral("В-110")},
        {"the first name in the hint", {}, equipmentHint, QStringLiteral("В-110 <Т1>")},
        {"a top container's tag", {}, R"(<H><Bay KeyLink="KBAY"/></H>)", QStringLiteral("Bay")},
        {"nothing to say", {}, "<H><Equipment KeyLink=\"KNONE\" name_=\"x\"/></H>", QString()},
        {"text that does not parse", {}, "<H><Equipment", QString()},
    };
    for (const auto& c : cases) {
        auto hint = content(c.title);
        hint.addObjectHint(c.xml);
        EXPECT_EQ(hint.title, c.expected) << c.name;
    }
}

TEST_F(HintContent, MarksRequestsAndTemporaryElementsEscapeWhatUsersTyped)
{
    auto hint = content();
    // The note carries markup characters and a "%1"; the latter must come out as typed, though
    // chained QString::arg calls would take it for a place to fill.
    hint.addMark({QStringLiteral("Не включать!"), QStringLiteral("работают <люди> & %1 линия"),
                  QStringLiteral("В-110"), 86400.0, QStringLiteral("Иванов Иван ")});
    ASSERT_EQ(hint.rows.size(), 1u);
    const TSchHintRow& mark = hint.rows[0];
    EXPECT_EQ(mark.property.text, QStringLiteral("Пометка"));
    EXPECT_EQ(mark.value.text, QStringLiteral("<big><b>Не включать!</b></big>"));
    // No title was passed to content(), so the mark's third field, the equipment, becomes the
    // title.
    EXPECT_EQ(hint.title, QStringLiteral("В-110"));
    ASSERT_EQ(mark.children.size(), 4u);
    EXPECT_EQ(mark.children[1].value.text,
              QStringLiteral("<big><b>работают &lt;люди&gt; &amp; %1 линия</b></big>"));
    // 86400 seconds are one day, which gives the second of January.
    EXPECT_EQ(mark.children[2].value.text, QStringLiteral("<big><b>1970.01.02 00:00:00</b></big>"));

    auto request = content(QStringLiteral("П-1"));
    request.addRequest(
        QStringLiteral("SelfNumber=12;NotesWorkContent=<b>замена</b> изолятора;RepairReadiness=2 ч"));
    ASSERT_EQ(request.rows.size(), 1u);
    EXPECT_TRUE(request.openRequest);
    // Counts the characters as typed: 3 + 6 + 4 + 1 + 9 = 23. The escaped text would count 35, as
    // each of its four angle brackets takes four characters.
    EXPECT_EQ(request.workContentLength, 23);
    const auto& fields = request.rows[0].children;
    // The request names three keys but still gets six field rows, so a field keeps its index
    // whatever is filled in.
    ASSERT_EQ(fields.size(), 6u);
    EXPECT_EQ(fields[0].value.text, QStringLiteral("<big><b>12</b></big>"));
    EXPECT_EQ(fields[1].value.text, QStringLiteral("<big><b></b></big>")); // a missing key reads empty
    EXPECT_EQ(fields[2].shape, TSchHintRow::Shape::WorkContent);
    EXPECT_EQ(fields[2].value.text, QStringLiteral("<big><b>&lt;b&gt;замена&lt;/b&gt; изолятора</b></big>"));
    EXPECT_EQ(fields[5].property.text, QStringLiteral("Аварийная готовность"));

    auto temp = content();
    temp.addTempElement({QStringLiteral("Перемычка"), QStringLiteral("ПЗ <1>"), 0.0, QStringLiteral("Петров"),
                         QStringLiteral("В-110"), QStringLiteral("ВЛ 110")});
    temp.addTempElement(
        {QStringLiteral("Переносное заземление"), QString(), 0.0, {}, QStringLiteral("В-110"), {}});
    // Unlike a mark, a temporary element gives a fixed title and not its equipment's name.
    EXPECT_EQ(temp.title, QStringLiteral("Временный элемент"));
    ASSERT_EQ(temp.rows.size(), 2u);
    EXPECT_EQ(temp.rows[0].value.text, QStringLiteral("<big><b>ПЗ &lt;1&gt;</b></big>"));
    ASSERT_EQ(temp.rows[0].children.size(), 4u);
    EXPECT_EQ(temp.rows[0].children[0].value.text, QStringLiteral("<big><b>1970-01-01 00:00:00</b></big>"));
    // The second equipment continues the row above it, so its property cell stays blank.
    EXPECT_TRUE(temp.rows[0].children[3].property.text.isEmpty());
    EXPECT_EQ(temp.rows[0].children[3].value.text, QStringLiteral("<big><b>ВЛ 110</b></big>"));
    // An empty text leaves the value without any tags, whereas a request's missing key above still
    // gives the empty bold markup.
    EXPECT_TRUE(temp.rows[1].value.text.isEmpty());
    // Only the missing second equipment drops a row; the empty author keeps its own.
    EXPECT_EQ(temp.rows[1].children.size(), 3u);
}
