/*
 * Checks the XML that describes objects and their measurements for a tooltip-like request of the
 * form "time;key,key,...". SetUp writes the objects, their places and measurements through update
 * requests, the first test publishes values with known times and flags, and hint() fetches and
 * parses the reply. The tests then walk the elements, comparing structure with tags() and details
 * by attribute.
 */
#include "TServerFixture.h"

#include "data/ServerText.h"
#include "support/TestRecords.h"

#include <QDomDocument>

namespace {

using F = NURFieldType;

const NURField key{"KeyLink", F::Char, 32};

/// A breaker with its state and position, and a line with an analog of limits whose name needs escaping.
class ObjectHint : public TServerFixture
{
protected:
    void SetUp() override
    {
        TServerFixture::SetUp();
        write("IdentifiedObject", {key, {"ClassName", F::Memo}, {"name_", F::Memo}},
              {{"breaker", "Breaker", toServerText("В-110 Т1")},
               {"line", "ACLineSegment", toServerText("ВЛ 110 <Северная>")},
               {"bv110", "BaseVoltage", toServerText("110 кВ")},
               {"ps", "Substation", toServerText("ПС Северная")},
               {"state-101", "Measurement", toServerText("В-110 Т1: состояние")},
               {"pos-102", "Discrete", toServerText("В-110 Т1: положение")},
               {"p-202", "Analog", toServerText("P < 10 & > 90")},
               {"q-203", "Analog", "Q"}});
        write("Equipment", {key, {"BaseVoltageKey", F::Char, 32}, {"EquipmentContainerKey", F::Char, 32}},
              {{"breaker", "bv110", "ps"}, {"line", "bv110", "ps"}});
        // Rows may stop before the last field: only p-202 gives a unitSymbol.
        write("Measurement",
              {key,
               {"locId", F::Int32},
               {"PowerSystemResourceKey", F::Char, 32},
               {"type_loc", F::Memo},
               {"measClass", F::Int32},
               {"signalKind", F::Int32},
               {"telemechanics", F::Bool},
               {"unitSymbol", F::Memo}},
              {{"state-101", 101, "breaker", "state", 1, 0, false},
               {"pos-102", 102, "breaker", "position", 1, 1, true},
               {"p-202", 202, "line", "analog", 3, 0, true, toServerText("МВт")},
               {"q-203", 203, "line", "analog", 3, 0, true}});
    }

    void write(const QByteArray& table, std::initializer_list<NURField> fields,
               const std::vector<std::vector<NURVar>>& rows)
    {
        const auto reply = ivan->send(sqlUpdate(table, recordsOf(fields, rows)));
        ASSERT_EQ(reply.code, ReplyOk) << fromServerText(reply.text).toStdString();
    }

    // Uses EXPECT and not ASSERT because a fatal assertion cannot be used in a function that
    // returns a value; after a failure the caller still gets the root of whatever was parsed.
    QDomElement hint(const QByteArray& payload)
    {
        const auto reply = ivan->send(packet("ObjectHint", payload));
        EXPECT_EQ(reply.code, ReplyOk) << fromServerText(reply.text).toStdString();
        EXPECT_TRUE(document.setContent(reply.payload));
        return document.documentElement();
    }

    QDomDocument document;
};

// Gives the direct children in document order as "tag:KeyLink". An element without a key ends in a
// bare colon, as in "Containers:", so one list checks names, keys and order together.
QStringList tags(const QDomElement& parent)
{
    QStringList list;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        list << e.tagName() + ':' + e.attribute("KeyLink");
    return list;
}

} // namespace

TEST_F(ObjectHint, AnEquipmentListsItsMeasurementsWithTheirValuesAtTheTimeAsked)
{
    // After the flags come two times, which the reply gives back as DT and DTCP. They differ in
    // the next call, 2000 and 1990, so that a mix-up of the two would show.
    server->publish({102, true, 0, 1000, 1000});
    server->publish({102, false, 0x800, 2000, 1990});
    // Sets bits 15 and 0, which must come out as Flg0 and then Flg15.
    server->publish({202, 55.25, (1u << 15) | 1u, 2000, 2000});

    // The position asked for with its breaker is listed once, under it; empty keys keep their place.
    const QDomElement now = hint("0;breaker,,pos-102,unknown,p-202");
    // Time 0 asks for the latest values. Of the five places between the commas, the empty one and
    // "unknown" give nothing, pos-102 moves under its breaker, and p-202 stays on its own because
    // its line was not asked for.
    EXPECT_EQ(tags(now), (QStringList{"Equipment:breaker", "Measurement:p-202"}));
    const QDomElement breaker = now.firstChildElement();
    EXPECT_EQ(breaker.attribute("name_"), QStringLiteral("В-110 Т1"));
    // The base voltage is named with its unit, but the attribute holds the number alone.
    EXPECT_EQ(breaker.attribute("BaseVoltage"), "110");
    EXPECT_EQ(tags(breaker), (QStringList{"Containers:", "Measurement:state-101", "Measurement:pos-102"}));
    const QDomElement place = breaker.firstChildElement("Containers").firstChildElement();
    EXPECT_EQ(place.tagName(), "Substation");
    EXPECT_EQ(place.attribute("name_"), QStringLiteral("ПС Северная"));

    // The check of tags above has shown that pos-102 is the last child.
    const QDomElement position = breaker.lastChildElement();
    EXPECT_EQ(position.attribute("locId"), "102");
    EXPECT_EQ(position.attribute("type_loc"), QStringLiteral("Положение"));
    EXPECT_EQ(position.attribute("category_lat"), "Telemetry");
    QDomElement value = position.firstChildElement("Value");
    EXPECT_EQ(value.attribute("VAL"), "0");
    EXPECT_EQ(value.attribute("val_text"), QStringLiteral("Отключено"));
    // Colours are sent as decimal text: 0x00A000 is "40960".
    EXPECT_EQ(value.attribute("val_color"), QString::number(0x00A000));
    EXPECT_EQ(value.attribute("DT").toDouble(), 2000.0);
    EXPECT_EQ(value.attribute("DTCP").toDouble(), 1990.0);
    // 0x800 is 2048, which is bit 11 alone, hence the single child Flg11.
    EXPECT_EQ(value.attribute("FLG"), QString::number(0x800));
    EXPECT_EQ(value.firstChildElement().tagName(), "Flg11");
    EXPECT_EQ(value.firstChildElement().attribute("name_"), QStringLiteral("Устарело"));

    // The solver's state of the breaker, which stands in no network, reads as a state does.
    const QDomElement state = breaker.firstChildElement("Measurement").firstChildElement("Value");
    EXPECT_EQ(state.attribute("val_text"), QStringLiteral("Без напряжения"));

    // A value never published says so, with no time.
    const QDomElement none = hint("0;q-203").firstChildElement().firstChildElement("Value");
    // An empty VAL keeps a missing value apart from a real zero, which the position above gives as
    // "0".
    EXPECT_EQ(none.attribute("VAL"), "");
    EXPECT_EQ(none.attribute("val_text"), QStringLiteral("нет значения"));
    EXPECT_EQ(none.attribute("DT").toDouble(), 0.0);

    // Flags in bit order, limits named as the site names them; names come back as they were written.
    const QDomElement analog = now.firstChildElement().nextSiblingElement();
    // The stored name holds "<" and "&", which would break the document if they were written
    // unescaped.
    EXPECT_EQ(analog.attribute("name_"), "P < 10 & > 90");
    // The stored type "analog" has no display text, unlike "position" above.
    EXPECT_EQ(analog.attribute("type_loc"), "");
    // Alone, it names its equipment and where that stands.
    EXPECT_EQ(tags(analog.firstChildElement("Containers")), (QStringList{"Equipment:", "Substation:"}));
    EXPECT_EQ(analog.firstChildElement("Containers").firstChildElement().attribute("name_"),
              QStringLiteral("ВЛ 110 <Северная>"));
    value = analog.firstChildElement("Value");
    EXPECT_EQ(value.attribute("VAL"), "55.25");
    EXPECT_EQ(value.attribute("val_symbol"), QStringLiteral("МВт"));
    EXPECT_EQ(value.attribute("bit_color"), QString::number(0xFFC000));
    EXPECT_EQ(tags(value), (QStringList{"Flg0:", "Flg15:"}));
    EXPECT_EQ(value.lastChildElement().attribute("name_"), QStringLiteral("Выше предупредительного предела"));

    // At an archive time, the value then current.
    const QDomElement then = hint("1500;pos-102");
    value = then.firstChildElement().firstChildElement("Value");
    // 1500 lies between the values of 1000 and 2000, so the earlier one applies: VAL is 1, and DT
    // is the value's own time, 1000, not the time asked for.
    EXPECT_EQ(value.attribute("VAL"), "1");
    EXPECT_EQ(value.attribute("val_text"), QStringLiteral("Включено"));
    EXPECT_EQ(value.attribute("DT").toDouble(), 1000.0);
}

TEST_F(ObjectHint, RefusesWhatIsNoTimeAndKeys)
{
    // In turn: no separator, a time that is not a number, a negative time, and a key of 33
    // characters where KeyLink holds 32.
    for (const QByteArray& payload : {QByteArray("breaker"), QByteArray("x;breaker"),
                                      QByteArray("-1;breaker"), QByteArray("0;") + QByteArray(33, 'K')}) {
        const auto reply = ivan->send(packet("ObjectHint", payload));
        EXPECT_EQ(reply.code, ReplyMalformed) << payload.constData();
    }
    // A time with no keys after it is well formed and gives a root without children.
    EXPECT_TRUE(tags(hint("0;")).isEmpty());
}
