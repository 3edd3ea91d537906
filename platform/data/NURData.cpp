/*
 * Holds records as one value for each field of a type, and reads and writes them through field
 * descriptors. Reads by descriptor go through `valueOf`, which answers null for a missing field or
 * record, so that each getter can fall back to an empty result. A write is first converted to the
 * type of the field; then a record owned by an array is handed to `NUAStore`, which keeps the keys
 * sorted, and a free one is changed in place.
 */
#include "data/NURData.h"

#include "data/TArrayRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// These two are returned by reference where there is no value, so they have to outlive the calls.
const NURVar noValue;
const QByteArray noText;

bool isBytes(const NURVar& var)
{
    return !var.isNull() && !var.isNumber() && var.type() != NURFieldType::None;
}

/// A whole number that fits [low, high], or nothing: a value that does not fit is refused, never wrapped.
std::optional<qint64> wholeNumber(const NURVar& var, qint64 low, qint64 high)
{
    const double number = var.toDouble();
    // Rounding is defined for finite numbers only.
    if (!std::isfinite(number))
        return std::nullopt;
    // The clamp keeps the rounding within 64 bits; 1e300 becomes 9e18 and then fails the range
    // test. Halves go away from zero: for a byte, 255.4 gives 255, while 255.5 gives 256 and is
    // refused.
    const qint64 whole = std::llround(std::clamp(number, -9.0e18, 9.0e18));
    if (whole < low || whole > high)
        return std::nullopt;
    return whole;
}

// Goes by the field's number alone, so a descriptor from another type reads whatever stands at
// that position.
const NURVar* valueOf(const NURField* field, const NURData* rec)
{
    if (!field || !rec || field->number < 0 || field->number >= int(rec->values.size()))
        return nullptr;
    return &rec->values[field->number];
}

} // namespace

// Keeps the pointer to the type, which must therefore outlive the record. Without a type the
// record has no values at all.
NURData::NURData(const NURType* recordType) : type(recordType)
{
    if (!type)
        return;
    values.reserve(type->fields.size());
    for (const NURField& field : type->fields)
        values.push_back(NURVar::null(field.type));
    marks.assign(values.size(), false);
}

// `array` and `slot` keep their defaults, so `NUAOwnRecord` does not take the copy for the
// original.
NURData::NURData(const NURData& other)
    : type(other.type), values(other.values), marks(other.marks), flags(other.flags)
{}

// Only the contents move; `other` stays with its owner, in its slot.
NURData::NURData(NURData&& other) noexcept
    : type(other.type), values(std::move(other.values)), marks(std::move(other.marks)), flags(other.flags)
{}

NURData& NURData::operator=(const NURData& other)
{
    if (this == &other)
        return *this;
    type = other.type;
    values = other.values;
    marks = other.marks;
    flags = other.flags;
    return *this;
}

NURData& NURData::operator=(NURData&& other) noexcept
{
    type = other.type;
    values = std::move(other.values);
    marks = std::move(other.marks);
    flags = other.flags;
    return *this;
}

const NURVar& NURData::operator[](int number) const
{
    return number >= 0 && number < int(values.size()) ? values[number] : noValue;
}

const NURVar& NURData::operator[](const char* name) const
{
    const NURField* field = NURFldByName(type, name);
    return field ? (*this)[field->number] : noValue;
}

NURType NURTypMake(int kind, const QByteArray& name, std::vector<NURField> fields)
{
    // Any number set by the caller is replaced, because `valueOf` and `NURFldByNum` rely on the
    // number being the position.
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i].number = int(i);
    return NURType{kind, name, std::move(fields)};
}

const NURField* NURFldByName(const NURType* type, const char* name)
{
    if (!type || !name)
        return nullptr;
    // A search from the front, so the first of several equal names wins; code that reads many
    // records does better to look the field up once.
    for (const NURField& field : type->fields) {
        if (qstricmp(field.name.constData(), name) == 0)
            return &field;
    }
    return nullptr;
}

const NURField* NURFldByNum(const NURType* type, int number)
{
    if (!type || number < 0 || number >= int(type->fields.size()))
        return nullptr;
    return &type->fields[number];
}

const NURField* NURTypFldN(const NURType* type, int number)
{
    return NURFldByNum(type, number);
}

int NURGetVal(const NURField* field, const NURData* rec, NURVar& var)
{
    const NURVar* value = valueOf(field, rec);
    // Set on failure too, to a null of the field's type, so the caller never sees an old value.
    var = value ? *value : NURVar::null(field ? field->type : NURFieldType::None);
    return value ? NUOk : NUBadArgument;
}

int NURGetAsInt32(const NURField* field, const NURData* rec)
{
    const NURVar* value = valueOf(field, rec);
    // A missing field gives 0 like a stored zero; `NURGetVal` tells the two apart by its status.
    return value ? value->toInt() : 0;
}

double NURGetAsDouble(const NURField* field, const NURData* rec)
{
    const NURVar* value = valueOf(field, rec);
    return value ? value->toDouble() : 0.0;
}

bool NURGetAsBool(const NURField* field, const NURData* rec)
{
    const NURVar* value = valueOf(field, rec);
    return value && value->toBool();
}

const char* NURGetTextPtr(const NURField* field, const NURData* rec)
{
    // Points into the record's own bytes, so it holds only until that value is changed or the
    // record goes.
    return NURGetTextRef(field, rec).constData();
}

const QByteArray& NURGetTextRef(const NURField* field, const NURData* rec)
{
    const NURVar* value = valueOf(field, rec);
    return value ? value->toBytes() : noText;
}

std::span<const NURVar> NURGetRec(const NURData* rec)
{
    if (!rec)
        return {};
    // A view, not a copy: it ends when the record is deleted or `NUAFldAdd` lengthens its values.
    return rec->values;
}

// Leaves `out` untouched when it refuses. A null is accepted for a field of any type and takes on
// that type.
int NURConvert(const NURField& field, const NURVar& var, NURVar& out)
{
    if (var.isNull()) {
        out = NURVar::null(field.type);
        return NUOk;
    }
    switch (field.type) {
    case NURFieldType::Bool:
        if (!var.isNumber())
            return NUBadType;
        // Anything but zero is true, 0.5 included.
        out = NURVar(var.toDouble() != 0);
        return NUOk;
    case NURFieldType::Byte:
    case NURFieldType::Int32: {
        const bool byte = field.type == NURFieldType::Byte;
        // The range follows the field: 300 is refused for a `Byte` but fits an `Int32`. A text is
        // refused even if it holds digits.
        const auto whole = var.isNumber() ? wholeNumber(var, byte ? 0 : std::numeric_limits<int>::min(),
                                                        byte ? 255 : std::numeric_limits<int>::max())
                                          : std::nullopt;
        if (!whole)
            return NUBadType;
        out = byte ? NURVar::byte(quint8(*whole)) : NURVar(int(*whole));
        return NUOk;
    }
    case NURFieldType::Double:
        if (!var.isNumber())
            return NUBadType;
        out = NURVar(var.toDouble());
        return NUOk;
    case NURFieldType::Char:
        // A key cut short would name another object, so a text too long for its field is refused.
        if (!isBytes(var) || (field.size > 0 && var.toBytes().size() > field.size))
            return NUBadType;
        out = NURVar::fixedText(var.toBytes());
        return NUOk;
    case NURFieldType::Memo:
        if (!isBytes(var))
            return NUBadType;
        out = NURVar(var.toBytes());
        return NUOk;
    case NURFieldType::Binary:
        if (!isBytes(var))
            return NUBadType;
        out = NURVar::binary(var.toBytes());
        return NUOk;
    case NURFieldType::None:
        break;
    }
    return NUBadType;
}

int NURSetVal(const NURField* field, NURData* rec, const NURVar& var)
{
    // Also makes sure that `field` and `rec` are not null, as the lines below use both.
    if (!valueOf(field, rec))
        return NUBadArgument;
    // A descriptor of another type numbered alike writes in the type of the record's own field.
    const NURField* own = NURFldByNum(rec->type, field->number);
    NURVar value;
    // Converted before anything is written, so a refused value leaves the record as it was.
    if (const int status = NURConvert(own ? *own : *field, var, value))
        return status;
    // Writing straight into an owned, posted record would leave it at its old place in the sorted
    // keys.
    if (TArrayRecord* held = NUAOwnRecord(rec))
        NUAStore(held, field->number, std::move(value));
    else
        rec->values[field->number] = std::move(value);
    return NUOk;
}

void NURSetFlags(NURData* rec, NURFlags flags)
{
    if (rec)
        rec->flags = flags;
}

int NURSetUser(const NURField* field, NURData* rec, bool changed)
{
    if (!valueOf(field, rec))
        return NUBadArgument;
    // The marks may be fewer than the values, so they are brought to length before one is set.
    if (rec->marks.size() < rec->values.size())
        rec->marks.resize(rec->values.size(), false);
    rec->marks[field->number] = changed;
    return NUOk;
}

bool NURIsUser(const NURField* field, const NURData* rec)
{
    // A field beyond the end of the marks counts as not changed.
    return valueOf(field, rec) && size_t(field->number) < rec->marks.size() && rec->marks[field->number];
}
