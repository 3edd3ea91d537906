#pragma once

#include "data/NURData.h"
#include "data/TPackStream.h"

#include <optional>

// A packed table is a header, the fields, a record count and the records; a packed record is the same with
// exactly one record and no count. Numbers are little-endian.
//
//   header  magic (4 bytes), version (u8), type kind (i32), type name (u16 length, bytes)
//   field   type (u8), size (u8), name (u16 length, bytes); preceded by their count (u16)
//   record  flags (u8), user marks (one bit for each field), then for each field u8 0 for null or 1 and
//           the value: u8 for bool and byte, i32, f64, or u32 length and bytes for texts and binary

namespace PackFormat {
constexpr char tableMagic[] = "NUXT";
constexpr char recordMagic[] = "NUXR";
constexpr int magicLength = 4;
constexpr quint8 version = 1;
} // namespace PackFormat

inline qsizetype markBytes(size_t fields)
{
    return qsizetype((fields + 7) / 8);
}

void packHeader(TPackWriter& out, const char* magic, const NURType& type);
/// A value that its field cannot hold is packed as null.
void packRecord(TPackWriter& out, const std::vector<NURField>& fields, std::span<const NURVar> values,
                NURFlags flags, const std::vector<bool>& marks);

/// The type of packed data, with its fields checked as an array would check them.
std::optional<NURType> unpackHeader(TPackReader& in, const char* magic);
/// Fills the values, flags and marks of a record of `type` that has all its fields null.
bool unpackRecord(TPackReader& in, const NURType& type, NURData& rec);
