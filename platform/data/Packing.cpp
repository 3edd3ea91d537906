#include "data/Packing.h"

#include "data/TArrayRecord.h"
#include "data/TPackStream.h"

#include <optional>

// A packed table is a header, the fields, a record count and the records; a packed record is the same with
// exactly one record and no count. Numbers are little-endian.
//
//   header  magic (4 bytes), version (u8), type kind (i32), type name (u16 length, bytes)
//   field   type (u8), size (u8), name (u8 length, bytes); preceded by their count (u16)
//   record  flags (u8), user marks (one bit for each field), then for each field u8 0 for null or 1 and
//           the value: u8 for bool and byte, i32, f64, or u32 length and bytes for texts and binary

namespace {

constexpr char tableMagic[] = "NUXT";
constexpr char recordMagic[] = "NUXR";
constexpr int magicLength = 4;
constexpr quint8 version = 1;

qsizetype markBytes(size_t fields)
{
    return qsizetype((fields + 7) / 8);
}

void writeHeader(TPackWriter& out, const char* magic, const NURType& type)
{
    out.raw(QByteArray(magic, magicLength));
    out.u8(version);
    out.i32(type.kind);
    out.u16(quint16(qMin(type.name.size(), 0xFFFF)));
    out.raw(type.name.left(0xFFFF));
    out.u16(quint16(type.fields.size()));
    for (const NURField& field : type.fields) {
        out.u8(quint8(field.type));
        out.u8(field.size);
        out.u8(quint8(qMin(field.name.size(), 0xFF)));
        out.raw(field.name.left(0xFF));
    }
}

void writeValue(TPackWriter& out, const NURField& field, const NURVar& given)
{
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

void writeRecord(TPackWriter& out, const std::vector<NURField>& fields, std::span<const NURVar> values,
                 NURFlags flags, const std::vector<bool>& marks)
{
    out.u8(quint8(flags));
    QByteArray bits(int(markBytes(fields.size())), '\0');
    for (size_t i = 0; i < fields.size() && i < marks.size(); ++i) {
        if (marks[i])
            bits[int(i / 8)] = char(bits[int(i / 8)] | (1 << (i % 8)));
    }
    out.raw(bits);
    static const NURVar null;
    for (size_t i = 0; i < fields.size(); ++i)
        writeValue(out, fields[i], i < values.size() ? values[i] : null);
}

/// The fields are of known types and have names that differ in more than letter case.
bool validFields(const std::vector<NURField>& fields)
{
    NUArray* check = nullptr;
    NUACreate(&check);
    const std::unique_ptr<NUArray, void (*)(NUArray*)> owner(check, NUADestroy);
    return NUAFldAdd(check, fields) == NUOk;
}

std::optional<NURType> readHeader(TPackReader& in, const char* magic)
{
    if (in.raw(magicLength) != QByteArray(magic, magicLength) || in.u8() != version)
        return std::nullopt;
    const int kind = in.i32();
    const QByteArray name = in.raw(in.u16());
    const int count = in.u16();
    if (!in.ok() || count > in.remaining() / 3)
        return std::nullopt;
    std::vector<NURField> fields(count);
    for (NURField& field : fields) {
        field.type = NURFieldType(in.u8());
        field.size = in.u8();
        field.name = in.raw(in.u8());
    }
    if (!in.ok() || !validFields(fields))
        return std::nullopt;
    return NURTypMake(kind, name, std::move(fields));
}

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

/// Fills the values, flags and marks of a record of `type` that has all its fields null.
bool readRecord(TPackReader& in, const NURType& type, NURData& rec)
{
    const quint8 flags = in.u8();
    if (flags > quint8(NURFlags::Changed))
        return false;
    rec.flags = NURFlags(flags);
    const size_t count = type.fields.size();
    const QByteArray bits = in.raw(markBytes(count));
    if (!in.ok())
        return false;
    rec.marks.assign(count, false);
    for (size_t i = 0; i < size_t(bits.size()) * 8; ++i) {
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

bool unpackTable(NUArray* array, TPackReader& in)
{
    const std::optional<NURType> type = readHeader(in, tableMagic);
    if (!type || NUAFldAdd(array, type->fields) != NUOk)
        return false;
    NUAKeyAddRowOrder(array);
    const quint32 count = in.u32();
    // Every record takes at least its flags, its marks and a byte for each field, so an absurd count fails
    // here, before anything is made for it.
    const qsizetype smallest = 1 + markBytes(type->fields.size()) + qsizetype(type->fields.size());
    if (!in.ok() || qsizetype(count) > in.remaining() / smallest)
        return false;
    for (quint32 i = 0; i < count; ++i) {
        NURData* rec = NUARecNew(array);
        if (!readRecord(in, *NUAType(array), *rec))
            return false;
        NUARecPost(rec);
    }
    return true;
}

} // namespace

QByteArray NUXArrayPack(const NUArray* array)
{
    static const NURType none;
    const NURType* type = array ? NUAType(array) : &none;
    QByteArray packed;
    TPackWriter out(packed);
    writeHeader(out, tableMagic, *type);
    const int count = NUARecCount(array);
    out.u32(quint32(count));
    for (int i = 0; i < count; ++i) {
        const NURData* rec = NUARec(array, 0, i);
        writeRecord(out, type->fields, rec->values, rec->flags, rec->marks);
    }
    return packed;
}

int NUXArrayUnPack(NUArray* array, const QByteArray& packed)
{
    qsizetype used = 0;
    const int status = NUXArrayUnPack(array, packed.constData(), packed.size(), &used);
    if (status == NUOk && used != packed.size()) {
        NUAClearAll(array);
        return NUBadData;
    }
    return status;
}

int NUXArrayUnPack(NUArray* array, const char* data, qsizetype size, qsizetype* used)
{
    if (used)
        *used = 0;
    if (!array)
        return NUBadArgument;
    NUAClearAll(array);
    TPackReader in(data, data ? size : 0);
    if (!unpackTable(array, in) || !in.ok()) {
        NUAClearAll(array);
        return NUBadData;
    }
    if (used)
        *used = in.position();
    return NUOk;
}

QByteArray NURRecPack(const NURData* rec)
{
    if (!rec || !rec->type)
        return {};
    QByteArray packed;
    TPackWriter out(packed);
    writeHeader(out, recordMagic, *rec->type);
    writeRecord(out, rec->type->fields, rec->values, rec->flags, rec->marks);
    return packed;
}

int NURRecSet(NURData* rec, NURType* type, const QByteArray& packed)
{
    if (!rec || !type || NUAOwnRecord(rec))
        return NUBadArgument;
    TPackReader in(packed.constData(), packed.size());
    if (std::optional<NURType> read = readHeader(in, recordMagic)) {
        *type = std::move(*read);
        *rec = NURData(type);
        if (readRecord(in, *type, *rec) && in.ok() && in.remaining() == 0)
            return NUOk;
    }
    *type = NURType{};
    *rec = NURData{};
    return NUBadData;
}

CTablePacker::CTablePacker(std::span<const NURField> fields)
    : m_fields(NURTypMake(0, {}, {fields.begin(), fields.end()}).fields)
{
    finish();
}

void CTablePacker::append(std::span<const NURVar> values)
{
    static const std::vector<bool> noMarks;
    TPackWriter out(m_packed);
    writeRecord(out, m_fields, values, NURFlags::None, noMarks);
    ++m_count;
}

QByteArray CTablePacker::finish()
{
    const quint32 count = qToLittleEndian(m_count);
    if (!m_packed.isEmpty())
        std::memcpy(m_packed.data() + m_countAt, &count, sizeof count);
    QByteArray packed = std::exchange(m_packed, {});
    TPackWriter out(m_packed);
    writeHeader(out, tableMagic, NURType{0, {}, m_fields});
    m_countAt = m_packed.size();
    out.u32(0);
    m_count = 0;
    return packed;
}
