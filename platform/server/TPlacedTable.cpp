/*
 * Builds a packed table whose records may arrive in any order. Each record is packed at once into
 * one buffer, and its place remembers only where the bytes lie; finishing copies them out in the
 * order of places.
 */
#include "server/TPlacedTable.h"

#include "data/TPackFormat.h"

TPlacedTable::TPlacedTable(std::span<const NURField> fields, std::size_t places)
    : m_fields(NURTypMake(0, {}, {fields.begin(), fields.end()}).fields), m_rows(places)
{}

void TPlacedTable::place(std::size_t at, std::span<const NURVar> values)
{
    static const std::vector<bool> noMarks;
    const qsizetype begin = m_packed.size();
    TPackWriter out(m_packed);
    packRecord(out, m_fields, values, NURFlags::None, noMarks);
    m_rows.at(at) = {begin, m_packed.size() - begin};
}

void TPlacedTable::repeat(std::size_t at, std::size_t first)
{
    // Shares the bytes of the first place instead of packing again, so that place must be filled
    // before this call.
    m_rows.at(at) = m_rows.at(first);
}

QByteArray TPlacedTable::finish(std::span<const NURVar> none) const
{
    static const std::vector<bool> noMarks;
    QByteArray packed;
    TPackWriter out(packed);
    packRecord(out, m_fields, none, NURFlags::None, noMarks);
    return table(&packed);
}

QByteArray TPlacedTable::finishPlaced() const
{
    return table(nullptr);
}

QByteArray TPlacedTable::table(const QByteArray* none) const
{
    qsizetype size = 0;
    quint32 count = 0;
    for (const TRow& row : m_rows)
        if (row.size >= 0 || none) {
            // A negative size marks a place without a record: it takes `none` if given, else it is
            // left out of the count as well.
            size += row.size >= 0 ? row.size : none->size();
            ++count;
        }
    QByteArray table;
    TPackWriter out(table);
    packHeader(out, PackFormat::tableMagic, NURType{0, {}, m_fields});
    out.u32(count);
    table.reserve(int(table.size() + size));
    for (const TRow& row : m_rows) {
        if (row.size >= 0)
            out.raw(m_packed.constData() + row.at, row.size);
        else if (none)
            out.raw(*none);
    }
    return table;
}
