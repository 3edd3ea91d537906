/*
 * Writes types and records as packed bytes and reads them back, with each unpacking function
 * mirroring its packing one. The order and width of the writes are the format, so a change on one
 * side needs the same change on the other. A header comes first, since its fields tell how the
 * values of a record are to be read. A failed read yields zeros or empty bytes and makes the later
 * reads fail too, so one `ok()` after a group of reads covers them all.
 */
#include "data/TPackFormat.h"

#include "data/TArrayRecord.h"

#include <QVarLengthArray>

using namespace PackFormat;

namespace {

void writeValue(TPackWriter& out, const NURField& field, const NURVar& given)
{
    // The value is first converted to the field's type, so that the bytes written are those which
    // `readValue` expects for that type.
    NURVar var;
    if (given.isNull() || NURConvert(field, given, var) != NUOk || var.isNull()) {
        out.u8(0);
        return;
    }
    out.u8(1);
    switch (field.type) {
    case NURFieldType::Bool:
    case NURFieldType::Byte:
        out.u8(quint8(var.toInt()));
        break;
    case NURFieldType::Int32:
        out.i32(var.toInt());
        break;
    case NURFieldType::Double:
        out.f64(var.toDouble());
        break;
    case NURFieldType::Char:
    case NURFieldType::Memo:
    case NURFieldType::Binary:
        out.u32(quint32(var.toBytes().size()));
        out.raw(var.toBytes());
        break;
    case NURFieldType::None:
        break;
    }
}

/// The fields are of known types and have names that differ in more than letter case.
bool validFields(const std::vector<NURField>& fields)
{
    NUArray* check = nullptr;
    NUACreate(&check);
    const std::unique_ptr<NUArray, void (*)(NUArray*)> owner(check, NUADestroy);
    return NUAFldAdd(check, fields) == NUOk;
}

// Answers nothing for a null marker other than 0 or 1, a bool above 1, or a text longer than its
// field. Data that ends too early is not told apart here: a missing marker reads as 0 and so as
// null. The caller must therefore ask `ok()` as well.
std::optional<NURVar> readValue(TPackReader& in, const NURField& field)
{
    switch (in.u8()) {
    case 0:
        return NURVar::null(field.type);
    case 1:
        break;
    default:
        return std::nullopt;
    }
    switch (field.type) {
    case NURFieldType::Bool:
        if (const quint8 value = in.u8(); value <= 1)
            return NURVar(value == 1);
        return std::nullopt;
    case NURFieldType::Byte:
        return NURVar::byte(in.u8());
    case NURFieldType::Int32:
        return NURVar(int(in.i32()));
    case NURFieldType::Double:
        return NURVar(in.f64());
    case NURFieldType::Char: {
        QByteArray text = in.raw(in.u32());
        // Size 0 sets no limit; with size 3, a text of 4 bytes is refused.
        if (field.size > 0 && text.size() > field.size)
            return std::nullopt;
        return NURVar::fixedText(std::move(text));
    }
    case NURFieldType::Memo:
        return NURVar(in.raw(in.u32()));
    case NURFieldType::Binary:
        return NURVar::binary(in.raw(in.u32()));
    case NURFieldType::None:
        break;
    }
    return std::nullopt;
}

} // namespace

void packHeader(TPackWriter& out, const char* magic, const NURType& type)
{
    out.raw(QByteArray(magic, magicLength));
    out.u8(version);
    out.i32(type.kind);
    // Length and bytes are cut at the same limit; otherwise the reader would take the rest of a
    // long name for the next item.
    out.u16(quint16(qMin(type.name.size(), 0xFFFF)));
    out.raw(type.name.left(0xFFFF));
    out.u16(quint16(type.fields.size()));
    for (const NURField& field : type.fields) {
        out.u8(quint8(field.type));
        out.u8(field.size);
        out.u16(quint16(qMin(field.name.size(), 0xFFFF)));
        out.raw(field.name.left(0xFFFF));
    }
}

void packRecord(TPackWriter& out, const std::vector<NURField>& fields, std::span<const NURVar> values,
                NURFlags flags, const std::vector<bool>& marks)
{
    out.u8(quint8(flags));
    // A table is packed row by row, so the marks of a row are gathered on the stack.
    QVarLengthArray<char, 16> bits(int(markBytes(fields.size())));
    std::fill(bits.begin(), bits.end(), '\0');
    // Field i has bit i % 8 of byte i / 8: with 10 fields, marks on 0 and 9 give the bytes 1 and
    // 2. Fields past the end of `marks` stay unmarked.
    for (size_t i = 0; i < fields.size() && i < marks.size(); ++i) {
        if (marks[i])
            bits[int(i / 8)] = char(bits[int(i / 8)] | (1 << (i % 8)));
    }
    out.raw(bits.constData(), bits.size());
    static const NURVar null;
    for (size_t i = 0; i < fields.size(); ++i)
        writeValue(out, fields[i], i < values.size() ? values[i] : null);
}

std::optional<NURType> unpackHeader(TPackReader& in, const char* magic)
{
    if (in.raw(magicLength) != QByteArray(magic, magicLength) || in.u8() != version)
        return std::nullopt;
    const int kind = in.i32();
    const QByteArray name = in.raw(in.u16());
    const int count = in.u16();
    // A field takes at least 4 bytes: type, size and the length of its name. A count that the rest
    // cannot hold is refused before the fields are allocated; 10 bytes left admit 2 at most.
    if (!in.ok() || count > in.remaining() / 4)
        return std::nullopt;
    std::vector<NURField> fields(count);
    for (NURField& field : fields) {
        field.type = NURFieldType(in.u8());
        field.size = in.u8();
        field.name = in.raw(in.u16());
    }
    if (!in.ok() || !validFields(fields))
        return std::nullopt;
    return NURTypMake(kind, name, std::move(fields));
}

// `rec.values` must already have one entry for each field, as they are assigned by index. When the
// answer is false, `rec` may be partly filled.
bool unpackRecord(TPackReader& in, const NURType& type, NURData& rec)
{
    const quint8 flags = in.u8();
    if (flags > quint8(NURFlags::Changed))
        return false;
    rec.flags = NURFlags(flags);
    const size_t count = type.fields.size();
    const qsizetype length = markBytes(count);
    const char* bits = in.view(length);
    if (!bits)
        return false;
    rec.marks.assign(count, false);
    // The loop also covers the unused bits of the last byte, which must be clear: with 10 fields,
    // bits 10 to 15.
    for (size_t i = 0; i < size_t(length) * 8; ++i) {
        const bool set = bits[int(i / 8)] & (1 << (i % 8));
        if (set && i >= count)
            return false;
        if (set)
            rec.marks[i] = true;
    }
    for (size_t i = 0; i < count; ++i) {
        std::optional<NURVar> value = readValue(in, type.fields[i]);
        if (!value || !in.ok())
            return false;
        rec.values[i] = std::move(*value);
    }
    return true;
}
