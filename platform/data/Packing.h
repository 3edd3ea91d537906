#pragma once

#include "data/CVar.h"
#include "data/TPackStream.h"

// Packed data delimits itself, and unpacking trusts none of it: bytes that are cut or damaged give
// NUBadData and leave the target empty.

/// Fields, and the records in the order of key 0 with their flags and marks.
QByteArray NUXArrayPack(const NUArray* array);
/// Replaces the structure and the records. Bytes after the table are damage too.
int NUXArrayUnPack(NUArray* array, const QByteArray& packed);
/// Reads one table from the front of `data` and gives the length it took, for a table inside other data.
int NUXArrayUnPack(NUArray* array, const char* data, qsizetype size, qsizetype* used);

/// One record with its own types and marks, numbered as its table.
QByteArray NURRecPack(const NURData* rec);
/// Fills `type` and makes `rec` a record of it.
int NURRecSet(NURData* rec, NURType* type, const QByteArray& packed);

QByteArray CVarToBuff(const CVar& var);
int CVarFromBuff(CVar* var, const QByteArray& packed);

/// Reads a packed table record by record into one record that it reuses, for a large reply that is taken
/// in as it is read and never held as an array. It trusts the bytes no more than `NUXArrayUnPack`, and
/// reads them where they are: they must outlive it.
class CTableReader
{
public:
    explicit CTableReader(const QByteArray& packed);
    Q_DISABLE_COPY_MOVE(CTableReader)

    /// The fields, or none when the header is damaged.
    const NURType& type() const { return m_type; }
    /// The next record, valid until the next call; null at the end of the table and on damage.
    const NURData* next();
    /// Every record has been read, and no byte is damaged or follows them.
    bool complete() const;

private:
    TPackReader m_in;
    NURType m_type;
    NURData m_record;
    quint32 m_left = 0;
    bool m_damaged = false;
};

/// Packs a large table row by row, as `NUXArrayPack` would, without ever holding it as records.
class CTablePacker
{
public:
    explicit CTablePacker(std::span<const NURField> fields);

    /// Missing values are null, and so is a value that its field cannot hold.
    void append(std::span<const NURVar> values);
    /// The packed table; the packer then begins a new one of the same fields.
    QByteArray finish();

private:
    std::vector<NURField> m_fields;
    QByteArray m_packed;
    qsizetype m_countAt = 0;
    quint32 m_count = 0;
};
