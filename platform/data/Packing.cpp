/*
 * Converts arrays and single records to bytes and back. A table is a header with its fields, a
 * 32-bit count and then its records; a single record is a header and one record. The array
 * functions and the two streaming classes go through the same header and record helpers, so they
 * share one layout. Readers of tables check the header and the count before they read records, and
 * the state of the stream after them.
 */
#include "data/Packing.h"

#include "data/TArrayRecord.h"
#include "data/TPackFormat.h"

using PackFormat::recordMagic;
using PackFormat::tableMagic;

namespace {

bool unpackTable(NUArray* array, TPackReader& in)
{
    const std::optional<NURType> type = unpackHeader(in, tableMagic);
    if (!type || NUAFldAdd(array, type->fields) != NUOk)
        return false;
    NUAKeyAddRowOrder(array);
    const quint32 count = in.u32();
    // Every record takes at least its flags, its marks and a byte for each field, so an absurd count fails
    // here, before anything is made for it.
    const qsizetype smallest = 1 + markBytes(type->fields.size()) + qsizetype(type->fields.size());
    // Dividing the bytes left, rather than multiplying the count, cannot overflow. If the marks of
    // three fields took one byte, `smallest` would be 5, and 40 bytes left would admit a count of
    // 8 but not 9.
    if (!in.ok() || qsizetype(count) > in.remaining() / smallest)
        return false;
    for (quint32 i = 0; i < count; ++i) {
        NURData* rec = NUARecNew(array);
        // Records posted before the failure stay in the array; `NUXArrayUnPack` clears them.
        if (!unpackRecord(in, *NUAType(array), *rec))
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
    packHeader(out, tableMagic, *type);
    const int count = NUARecCount(array);
    out.u32(quint32(count));
    for (int i = 0; i < count; ++i) {
        const NURData* rec = NUARec(array, 0, i);
        packRecord(out, type->fields, rec->values, rec->flags, rec->marks);
    }
    return packed;
}

int NUXArrayUnPack(NUArray* array, const QByteArray& packed)
{
    qsizetype used = 0;
    const int status = NUXArrayUnPack(array, packed.constData(), packed.size(), &used);
    // The other overload stops after one table, so 100 bytes used of 104 given clear the array
    // again.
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
    // A null pointer reads as no bytes, whatever `size` says.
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
    packHeader(out, recordMagic, *rec->type);
    packRecord(out, rec->type->fields, rec->values, rec->flags, rec->marks);
    return packed;
}

int NURRecSet(NURData* rec, NURType* type, const QByteArray& packed)
{
    if (!rec || !type || NUAOwnRecord(rec))
        return NUBadArgument;
    TPackReader in(packed.constData(), packed.size());
    if (std::optional<NURType> read = unpackHeader(in, recordMagic)) {
        *type = std::move(*read);
        *rec = NURData(type);
        if (unpackRecord(in, *type, *rec) && in.ok() && in.remaining() == 0)
            return NUOk;
    }
    *type = NURType{};
    *rec = NURData{};
    return NUBadData;
}

CTableReader::CTableReader(const QByteArray& packed) : m_in(packed.constData(), packed.size())
{
    std::optional<NURType> type = unpackHeader(m_in, tableMagic);
    const quint32 count = m_in.u32();
    // As in an array: a count that the bytes cannot hold fails before anything is read.
    const qsizetype smallest = type ? 1 + markBytes(type->fields.size()) + qsizetype(type->fields.size()) : 1;
    m_damaged = !type || !m_in.ok() || qsizetype(count) > m_in.remaining() / smallest;
    if (m_damaged)
        return;
    m_type = std::move(*type);
    // Built from the address of `m_type`, so a copied or moved reader would hold a record tied to
    // another object.
    m_record = NURData(&m_type);
    m_left = count;
}

const NURData* CTableReader::next()
{
    if (m_damaged || m_left == 0)
        return nullptr;
    --m_left;
    // Damage is remembered, so later calls give null and `complete` stays false.
    m_damaged = !unpackRecord(m_in, m_type, m_record) || !m_in.ok();
    return m_damaged ? nullptr : &m_record;
}

bool CTableReader::complete() const
{
    return !m_damaged && m_left == 0 && m_in.remaining() == 0;
}

CTablePacker::CTablePacker(std::span<const NURField> fields)
    : m_fields(NURTypMake(0, {}, {fields.begin(), fields.end()}).fields)
{
    // Called for its side effect: it writes the header and a zero count, and the empty result is
    // dropped.
    finish();
}

void CTablePacker::append(std::span<const NURVar> values)
{
    static const std::vector<bool> noMarks;
    TPackWriter out(m_packed);
    packRecord(out, m_fields, values, NURFlags::None, noMarks);
    ++m_count;
}

QByteArray CTablePacker::finish()
{
    const quint32 count = qToLittleEndian(m_count);
    // Only the call from the constructor finds no bytes. Later the real count replaces the zero:
    // three appended rows store 3 at `m_countAt`.
    if (!m_packed.isEmpty())
        std::memcpy(m_packed.data() + m_countAt, &count, sizeof count);
    QByteArray packed = std::exchange(m_packed, {});
    TPackWriter out(m_packed);
    packHeader(out, tableMagic, NURType{0, {}, m_fields});
    m_countAt = m_packed.size();
    out.u32(0);
    m_count = 0;
    return packed;
}
