#pragma once

#include "data/NURVar.h"
#include "data/NUStatus.h"

#include <span>
#include <vector>

struct NUArray;

/// A field of a record type. It addresses that field in any record that is numbered alike.
struct NURField {
    QByteArray name;
    NURFieldType type = NURFieldType::None;
    quint8 size = 0; ///< The longest text of a `Char` field; 0 for no limit.
    int number = 0;  ///< Given by the type that takes the field.
};

/// The layout of a record.
struct NURType {
    int kind = 0; ///< Of a message; 0 for a table row.
    QByteArray name;
    std::vector<NURField> fields;
};

/// What a record asks of `SqlUpdate`.
enum class NURFlags : quint8 { None = 0, New = 1, Changed = 2 };

/// A record: one value for each field of its type. It owns the values, but not the type.
struct NURData {
    NURData() = default;
    explicit NURData(const NURType* type); ///< Every field null.

    /// A copy belongs to no array, and assigning to a record keeps its owner: only the array makes its
    /// records, so none can claim an array that may be gone.
    NURData(const NURData& other);
    NURData(NURData&& other) noexcept;
    NURData& operator=(const NURData& other);
    NURData& operator=(NURData&& other) noexcept;
    ~NURData() = default;

    /// A missing field reads as a null of no type. Names match in any letter case.
    const NURVar& operator[](int number) const;
    const NURVar& operator[](const char* name) const;

    const NURType* type = nullptr;
    NUArray* array = nullptr;   ///< The owner, if an array is.
    std::vector<NURVar> values; ///< Written through `NURSetVal`, which keeps them of the fields' types.
    std::vector<bool> marks;    ///< For each field: changed by the user.
    NURFlags flags = NURFlags::None;
    int slot = -1; ///< Where its owner keeps it; written by the owner alone, and never copied.
};

/// Numbers the fields in the order given.
NURType NURTypMake(int kind, const QByteArray& name, std::vector<NURField> fields);

/// Null when the type has no such field.
const NURField* NURFldByName(const NURType* type, const char* name);
const NURField* NURFldByNum(const NURType* type, int number);
const NURField* NURTypFldN(const NURType* type, int number);

/// A null field or record is accepted everywhere, and reads as null.
int NURGetVal(const NURField* field, const NURData* rec, NURVar& var);
int NURGetAsInt32(const NURField* field, const NURData* rec);
double NURGetAsDouble(const NURField* field, const NURData* rec);
bool NURGetAsBool(const NURField* field, const NURData* rec);
const char* NURGetTextPtr(const NURField* field, const NURData* rec); ///< Never null.
const QByteArray& NURGetTextRef(const NURField* field, const NURData* rec);
std::span<const NURVar> NURGetRec(const NURData* rec);

/// Converts among numbers and among texts; a number for a text field, or the reverse, is refused.
int NURSetVal(const NURField* field, NURData* rec, const NURVar& var);

void NURSetFlags(NURData* rec, NURFlags flags);

/// The mark "changed by the user": only marked fields are written by an update.
int NURSetUser(const NURField* field, NURData* rec, bool changed);
bool NURIsUser(const NURField* field, const NURData* rec);
