#pragma once

#include "data/NURData.h"

#include <utility>

/// A table of records with any number of ordered keys. Callers hold one in a `CNUArray`.
///
/// A record keeps its address until it is deleted. Without keys, key 0 reads in the order of posting;
/// an unpacked table has that order as a real key 0, so the first key added to it is key 1.
struct NUArray;

/// One key: duplicates are allowed and keep their order; null and empty texts sort together, first.
struct NUAKeyDef {
    static constexpr int descending = 4;
    static constexpr int longestFieldList = 384;

    QByteArray fields; ///< Names joined by ";".
    int option = 0;
};

enum class NUACopyMode { Structure = 0, Records = 1 };

int NUACreate(NUArray** handle, int option = 0);
void NUADestroy(NUArray* array);
int NUACopy(NUArray* target, const NUArray* source, NUACopyMode mode);
void NUAClearRec(NUArray* array); ///< Keeps the fields and the keys.
void NUAClearAll(NUArray* array);

const NURType* NUAType(const NUArray* array);
int NUAFldAdd(NUArray* array, std::span<const NURField> fields);
int NUAKeyAdd(NUArray* array, const NUAKeyDef& key);
int NUAKeyDel(NUArray* array, int key); ///< Later keys move down.
int NUAKeyCount(const NUArray* array);

int NUARecCount(const NUArray* array);
NURData* NUARec(const NUArray* array, int key, int index); ///< Null when out of range.

/// The first record whose leading key fields equal `values`, or null. `position` receives its index, or
/// on a miss the index at which such a record would stand.
NURData* NUARecSeekV(const NUArray* array, int key, std::span<const NURVar> values, int* position = nullptr);
/// The positions of the first record that matches `values` and of the first after those: equal when none
/// does.
std::pair<int, int> NUARecSeekRange(const NUArray* array, int key, std::span<const NURVar> values);

/// A new record belongs to the array but is not seen in it until posted.
NURData* NUARecNew(NUArray* array);
/// Opens a posted record for changes, and gives it back; null for a record of no array. A change of a key
/// field moves the record in that key at once, so reading the array before it is posted again is safe.
NURData* NUARecEdit(NURData* rec);
int NUARecPost(NURData* rec, NURData** posted = nullptr);
int NUARecDel(NURData* rec); ///< Posted or not.
