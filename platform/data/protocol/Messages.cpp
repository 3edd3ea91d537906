/*
 * Turns measurement values, events and acknowledgements into messages of one record, and such
 * records back into structs. Writing picks a record type by the message's kind and sets fields by
 * number. Reading checks the kind and the form of the record before it builds a result, so a wrong
 * record gives nothing rather than a half-filled struct. Both directions address fields by the
 * numbers in ValueField and EventField, so the field lists here must keep the order of those
 * enums. Message types are built on first use and then shared.
 */
#include "data/protocol/Messages.h"

namespace {

using Type = NURFieldType;

std::vector<NURField> valueFields(Type valueType)
{
    // The order is that of ValueField. Only the type of the value itself differs between the
    // kinds.
    return NURTypMake(0, {},
                      {{"id", Type::Int32},
                       {"time", Type::Double},
                       {"value", valueType},
                       {"flags", Type::Int32},
                       {"dtcp", Type::Double}})
        .fields;
}

std::shared_ptr<const NURType> messageType(MessageKind kind, std::vector<NURField> fields)
{
    // The kind is stored as the type's number, which is where NUXCliParam::kind() reads it from.
    return std::make_shared<const NURType>(NURTypMake(int(kind), {}, std::move(fields)));
}

/// The types of messages are shared by every message of their kind.
const std::shared_ptr<const NURType>& valueType(MessageKind kind)
{
    // The order must follow MessageKind from BoolValue on, because the kind is turned into an
    // index. NoValue has a Double field too, so that all four kinds share one layout.
    static const std::shared_ptr<const NURType> types[] = {
        messageType(MessageKind::BoolValue, valueFields(Type::Bool)),
        messageType(MessageKind::IntValue, valueFields(Type::Int32)),
        messageType(MessageKind::DoubleValue, valueFields(Type::Double)),
        messageType(MessageKind::NoValue, valueFields(Type::Double)),
    };
    // DoubleValue is 23 and BoolValue 21, which gives index 2. A kind outside 21 to 24 would read
    // past the array; valueMessage passes only these four.
    return types[int(kind) - int(MessageKind::BoolValue)];
}

enum class Class { Number, Bytes };

bool hasClass(Type type, Class wanted)
{
    // Readers compare classes rather than exact types, so a sender may use Byte where Int32 is
    // usual. A type in neither list belongs to no class and is refused.
    const bool number =
        type == Type::Bool || type == Type::Byte || type == Type::Int32 || type == Type::Double;
    const bool bytes = type == Type::Char || type == Type::Memo || type == Type::Binary;
    return wanted == Class::Number ? number : bytes;
}

/// The record has at least these fields, numbered so, with values of these classes or null.
bool fits(const NURData& rec, std::initializer_list<Class> classes)
{
    // Extra fields at the end are accepted, so a longer record can still be read; a shorter one
    // cannot.
    if (!rec.type || rec.type->fields.size() < classes.size() || rec.values.size() < classes.size())
        return false;
    int number = 0;
    for (const Class wanted : classes) {
        const NURVar& value = rec.values[number];
        // Both the declared type and the value held are tested, since one may not match the other.
        // A null passes for either class, so a caller that needs a value must test for null
        // itself.
        if (!hasClass(rec.type->fields[number].type, wanted)
            || (!value.isNull() && (wanted == Class::Number) != value.isNumber()))
            return false;
        ++number;
    }
    return true;
}

void set(NURData& rec, int number, const NURVar& value)
{
    NURSetVal(NURFldByNum(rec.type, number), &rec, value);
}

} // namespace

// A field's place here is its EventField number. A new or moved field must also be changed in that
// enum, in eventMessage and in the list of classes in readEvent.
const std::vector<NURField> EventFields = NURTypMake(0, {},
                                                     {{"KeyLink", Type::Char, 32},
                                                      {"code", Type::Int32},
                                                      {"dt", Type::Double},
                                                      {"dtcp", Type::Double},
                                                      {"obj", Type::Char, 32},
                                                      {"caption", Type::Char, 100},
                                                      {"comment", Type::Memo},
                                                      {"data", Type::Binary},
                                                      {"user_", Type::Char, 32},
                                                      {"kwit", Type::Bool},
                                                      {"kwituser", Type::Char, 32},
                                                      {"kwittime", Type::Double},
                                                      {"template_", Type::Memo}})
                                              .fields;

NUXCliParam valueMessage(const TMeasValue& value)
{
    // A null value, or one that is not a number, is sent as NoValue: the id, time and flags still
    // arrive.
    MessageKind kind = MessageKind::NoValue;
    if (!value.value.isNull()) {
        switch (value.value.type()) {
        case Type::Bool:
            kind = MessageKind::BoolValue;
            break;
        // There is no kind for bytes, so a Byte travels as an integer.
        case Type::Byte:
        case Type::Int32:
            kind = MessageKind::IntValue;
            break;
        case Type::Double:
            kind = MessageKind::DoubleValue;
            break;
        default:
            break;
        }
    }
    NUXCliParam message(valueType(kind));
    set(message.rec, ValueField::Id, value.id);
    set(message.rec, ValueField::Time, value.time);
    // For NoValue the field is left unset, and readValue does not look at it.
    if (kind != MessageKind::NoValue)
        set(message.rec, ValueField::Value, value.value);
    set(message.rec, ValueField::Flags, int(value.flags));
    set(message.rec, ValueField::Dtcp, value.dtcp);
    return message;
}

NUXCliParam eventMessage(const TEvent& event)
{
    static const auto type = messageType(MessageKind::Event, EventFields);
    NUXCliParam message(type);
    NURData& rec = message.rec;
    set(rec, EventField::KeyLink, event.keyLink);
    set(rec, EventField::Code, event.code);
    set(rec, EventField::Dt, event.dt);
    set(rec, EventField::Dtcp, event.dtcp);
    set(rec, EventField::Obj, event.obj);
    // The caption is display text with a short prefix that is read; its tail may be cut to fit.
    set(rec, EventField::Caption, event.caption.left(EventFields[EventField::Caption].size));
    set(rec, EventField::Comment, event.comment);
    set(rec, EventField::Data, NURVar::binary(event.data));
    set(rec, EventField::User, event.user);
    set(rec, EventField::Kwit, event.kwit);
    set(rec, EventField::KwitUser, event.kwitUser);
    set(rec, EventField::KwitTime, event.kwitTime);
    set(rec, EventField::Template, event.templateText);
    return message;
}

NUXCliParam kwitMessage(const QByteArray& eventKey)
{
    // The only field is number 0, where readKwit looks for the key in a type of up to four fields.
    static const auto type = messageType(MessageKind::Kwit, {{"KeyLink", Type::Char, 32}});
    NUXCliParam message(type);
    set(message.rec, 0, eventKey);
    return message;
}

std::optional<TMeasValue> readValue(const NUXCliParam& message)
{
    const MessageKind kind = message.kind();
    const bool known = kind == MessageKind::BoolValue || kind == MessageKind::IntValue
                       || kind == MessageKind::DoubleValue || kind == MessageKind::NoValue;
    const NURData& rec = message.rec;
    // The order matters: the id may be read only once fits has shown that the field exists. It is
    // the one field that must not be null.
    if (!known || !fits(rec, {Class::Number, Class::Number, Class::Number, Class::Number, Class::Number})
        || rec[ValueField::Id].isNull())
        return std::nullopt;
    TMeasValue value;
    value.id = rec[ValueField::Id].toInt();
    value.time = rec[ValueField::Time].toDouble();
    // The struct's value stays null for NoValue, even if the record has something in that field.
    if (kind != MessageKind::NoValue)
        value.value = rec[ValueField::Value];
    // Flags travel as a signed int. The conversion keeps the bits, so 0x80000000 goes out negative
    // and comes back unchanged.
    value.flags = quint32(rec[ValueField::Flags].toInt());
    value.dtcp = rec[ValueField::Dtcp].toDouble();
    return value;
}

std::optional<TEvent> readEvent(const NURData& rec)
{
    using C = Class;
    // Kind 0 is let through for records that come from a table of events rather than from a
    // message. A record without a type also counts as 0, and fits then refuses it.
    const int kind = rec.type ? rec.type->kind : 0;
    // One class for each field, in the order of EventField; the numbers are code, dt, dtcp, kwit
    // and kwittime.
    if ((kind != 0 && kind != int(MessageKind::Event))
        || !fits(rec, {C::Bytes, C::Number, C::Number, C::Number, C::Bytes, C::Bytes, C::Bytes, C::Bytes,
                       C::Bytes, C::Number, C::Bytes, C::Number, C::Bytes}))
        return std::nullopt;
    TEvent event;
    event.keyLink = rec[EventField::KeyLink].toBytes();
    event.code = rec[EventField::Code].toInt();
    event.dt = rec[EventField::Dt].toDouble();
    event.dtcp = rec[EventField::Dtcp].toDouble();
    event.obj = rec[EventField::Obj].toBytes();
    event.caption = rec[EventField::Caption].toBytes();
    event.comment = rec[EventField::Comment].toBytes();
    event.data = rec[EventField::Data].toBytes();
    event.user = rec[EventField::User].toBytes();
    event.kwit = rec[EventField::Kwit].toBool();
    event.kwitUser = rec[EventField::KwitUser].toBytes();
    event.kwitTime = rec[EventField::KwitTime].toDouble();
    event.templateText = rec[EventField::Template].toBytes();
    return event;
}

std::optional<QByteArray> readKwit(const NUXCliParam& message)
{
    if (message.kind() != MessageKind::Kwit || !message.type)
        return std::nullopt;
    // A wider acknowledgement carries the event's key in field 1.
    const int number = message.type->fields.size() > 4 ? 1 : 0;
    const NURVar& key = message.rec[number];
    // The field is looked up before its type is read. An empty key is refused like a null one,
    // because it names no event.
    if (!NURFldByNum(message.type.get(), number) || !hasClass(message.type->fields[number].type, Class::Bytes)
        || key.isNull() || key.isNumber() || key.toBytes().isEmpty())
        return std::nullopt;
    return key.toBytes();
}
