#pragma once

#include "data/NUArray.h"

#include <limits>

// The inner working of records and arrays, shared by the sources of this folder and by nothing else.

/// A record as its array holds it. A seek builds one as a probe that holds only the values it looks for.
struct TArrayRecord : NURData {
    using NURData::NURData;

    static constexpr quint64 beforeAll = 0;
    static constexpr quint64 afterAll = std::numeric_limits<quint64>::max();

    quint64 serial = beforeAll; ///< The order of the first posting; `beforeAll` until posted.
    int probeCount = -1;        ///< Of a probe: how many leading key values `values` holds.
};

/// `var` as a value of `field`, or the status why it cannot be one.
int NURConvert(const NURField& field, const NURVar& var, NURVar& out);

/// The record as its array holds it, or null when `rec` is none of an array's own records.
TArrayRecord* NUAOwnRecord(const NURData* rec);
/// Stores a value that is already of the field's type, and moves the record in every key on that field.
void NUAStore(TArrayRecord* rec, int number, NURVar value);

/// Adds the order of rows as they came as a key like any other: key 0 of an unpacked table.
int NUAKeyAddRowOrder(NUArray* array);
