#pragma once

#include "data/CVar.h"

// Packed data delimits itself, and unpacking trusts none of it: bytes that are cut or damaged give
// NUBadData and leave the target empty.

/// Fields, and the records in the order of key 0 with their flags and marks.
QByteArray NUXArrayPack(const NUArray* array);
/// Replaces the structure and the records.
int NUXArrayUnPack(NUArray* array, const QByteArray& packed);

/// One record with its own types and marks, numbered as its table.
QByteArray NURRecPack(const NURData* rec);
/// Fills `type` and makes `rec` a record of it.
int NURRecSet(NURData* rec, NURType* type, const QByteArray& packed);

QByteArray CVarToBuff(const CVar& var);
int CVarFromBuff(CVar* var, const QByteArray& packed);

/// Packs a large table row by row, as `NUXArrayPack` would, without ever holding it as records.
class CTablePacker
{
public:
    explicit CTablePacker(std::span<const NURField> fields);

    /// Missing values are null.
    void append(std::span<const NURVar> values);
    QByteArray finish();
};
