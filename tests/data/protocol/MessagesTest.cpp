/*
 * Turns measured values, events and acknowledgements into messages and reads them back. The
 * readers return an empty optional for a message of another kind or layout, so the tests cover
 * both the round trip and the refusals. alarm() gives the texts and times of an event different
 * values, so swapped fields show up.
 */
#include "data/protocol/Messages.h"

#include "data/CNUArray.h"

#include <gtest/gtest.h>

namespace {

using Type = NURFieldType;

TEvent alarm()
{
    TEvent event;
    event.keyLink = "E0000000000000000000000000000001";
    event.code = 207;
    event.dt = 1767000000.5;
    event.dtcp = 1767000000.25;
    event.obj = "B0000000000000000000000000000002";
    // 206 bytes, more than the caption field takes; reading gives back the first 100.
    event.caption = "id=12," + QByteArray(200, 'x');
    event.comment = "comment";
    // The size is given because the data starts with a zero byte.
    event.data = QByteArray("\0\1", 2);
    event.user = "U1";
    event.kwit = true;
    event.kwitUser = "U2";
    event.kwitTime = 1767000001;
    event.templateText = "<b/>";
    return event;
}

} // namespace

TEST(Messages, valueComesBackInTheKindOfItsValue)
{
    struct Case {
        NURVar value;
        MessageKind kind;
    };
    // The value picks the kind: a byte travels as IntValue, while a null or a text becomes NoValue
    // and reads back as a default NURVar.
    const Case cases[] = {
        {true, MessageKind::BoolValue},
        {42, MessageKind::IntValue},
        {NURVar::byte(7), MessageKind::IntValue},
        {2.5, MessageKind::DoubleValue},
        {NURVar::null(Type::Double), MessageKind::NoValue},
        {"text", MessageKind::NoValue},
    };
    for (const Case& c : cases) {
        // The flags have their top bit set, beyond the positive range of a signed 32-bit number,
        // and must still come back unchanged. The fractions are exact in binary, which allows
        // comparing with EXPECT_EQ.
        const TMeasValue value{12, c.value, 0x80000401u, 1767000000.125, 1767000000.0};
        const NUXCliParam message = valueMessage(value);
        EXPECT_EQ(message.kind(), c.kind);
        const std::optional<TMeasValue> read = readValue(message);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->id, 12);
        EXPECT_EQ(read->flags, 0x80000401u);
        EXPECT_EQ(read->time, 1767000000.125);
        EXPECT_EQ(read->dtcp, 1767000000.0);
        EXPECT_EQ(read->value, c.kind == MessageKind::NoValue ? NURVar() : c.value);
    }
}

TEST(Messages, eventHasThirteenFieldsAndComesBackWhole)
{
    // Checked first because EventField values index this vector.
    ASSERT_EQ(EventFields.size(), size_t(EventField::Count));
    EXPECT_EQ(EventFields[EventField::Template].name, "template_");
    const NUXCliParam message = eventMessage(alarm());
    EXPECT_EQ(message.kind(), MessageKind::Event);
    const std::optional<TEvent> read = readEvent(message.rec);
    ASSERT_TRUE(read);
    const TEvent expected = alarm();
    EXPECT_EQ(read->keyLink, expected.keyLink);
    EXPECT_EQ(read->code, 207);
    EXPECT_EQ(read->dt, expected.dt);
    EXPECT_EQ(read->dtcp, expected.dtcp);
    EXPECT_EQ(read->obj, expected.obj);
    EXPECT_EQ(read->caption, expected.caption.left(100)) << "the caption is cut to its field";
    EXPECT_EQ(read->comment, "comment");
    EXPECT_EQ(read->data, expected.data);
    EXPECT_EQ(read->user, "U1");
    EXPECT_TRUE(read->kwit);
    EXPECT_EQ(read->kwitUser, "U2");
    EXPECT_EQ(read->kwitTime, expected.kwitTime);
    EXPECT_EQ(read->templateText, "<b/>");
}

TEST(Messages, tableRowOfTheEventLayoutReadsAsAnEvent)
{
    CNUArray alarms(EventFields);
    // Three values for thirteen fields: the row still reads as an event, with kwit false.
    alarms.append({"E1", 201, 1.0});
    const std::optional<TEvent> read = readEvent(*alarms.at(0));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->code, 201);
    EXPECT_FALSE(read->kwit);
}

TEST(Messages, readersRefuseOtherKindsMissingFieldsAndWrongTypes)
{
    std::vector<NURField> textCode = EventFields;
    textCode[EventField::Code].type = Type::Memo;
    const auto typeOf = [](int kind, std::vector<NURField> fields) {
        return std::make_shared<const NURType>(NURTypMake(kind, {}, std::move(fields)));
    };
    // Each of these three differs from a good event in one way: the type of Code, the lack of the
    // last field, or the kind.
    const NUXCliParam wrongTypes(typeOf(10, textCode));
    const NUXCliParam tooShort(typeOf(10, {EventFields.begin(), EventFields.end() - 1}));
    const NUXCliParam otherKind(typeOf(12, EventFields));
    EXPECT_FALSE(readEvent(wrongTypes.rec));
    EXPECT_FALSE(readEvent(tooShort.rec));
    EXPECT_FALSE(readEvent(otherKind.rec));
    EXPECT_FALSE(readEvent(NURData()));

    const NUXCliParam event = eventMessage(alarm());
    EXPECT_FALSE(readValue(event));
    EXPECT_FALSE(readKwit(event));
    // A text as value is refused on reading, although valueMessage accepts one and sends it as
    // NoValue.
    const NUXCliParam textValue(typeOf(23, {{"id", Type::Int32},
                                            {"time", Type::Double},
                                            {"value", Type::Memo},
                                            {"flags", Type::Int32},
                                            {"dtcp", Type::Double}}));
    EXPECT_FALSE(readValue(textValue));
    EXPECT_FALSE(readValue(NUXCliParam(typeOf(22, {{"id", Type::Int32}}))));
    EXPECT_FALSE(readValue(NUXCliParam()));
}

TEST(Messages, acknowledgementCarriesTheEventsKey)
{
    EXPECT_EQ(readKwit(kwitMessage("E1")), QByteArray("E1"));
    // An acknowledgement with an empty key names no event, so reading refuses it even though the
    // kind is right.
    EXPECT_FALSE(readKwit(kwitMessage({})));
    EXPECT_FALSE(readKwit(valueMessage({1, 2})));
}
