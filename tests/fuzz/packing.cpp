// Packed tables, records and variants as they arrive from the server or a peer: whatever the bytes,
// unpacking refuses them or gives something whole, which packs again to bytes that read back the same.

#include "data/Packing.h"
#include "fuzz/FuzzInput.h"

#include <algorithm>
#include <cmath>

namespace {

/// Equal, a NaN read from the same bytes included.
bool sameValues(const NURData& a, const NURData& b)
{
    // The form of std::equal that takes both ends compares the lengths too, so a row with fewer
    // values is unequal and is not read past its end.
    return std::equal(a.values.begin(), a.values.end(), b.values.begin(), b.values.end(),
                      [](const NURVar& x, const NURVar& y) {
                          // A NaN is unequal to itself, so x == y alone would fail a value that
                          // both readers took from the same bytes.
                          return x.type() == y.type() && x.isNull() == y.isNull()
                                 && (x == y || (std::isnan(x.toDouble()) && std::isnan(y.toDouble())));
                      });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);

    CNUArray table;
    const bool unpacked = NUXArrayUnPack(table.handle, bytes) == NUOk;
    if (unpacked) {
        // The repacked bytes are not compared with the input, only with a second repacking: one
        // pass must reach a form that the next pass leaves as it is.
        const QByteArray packed = NUXArrayPack(table.handle);
        CNUArray again;
        fuzzExpect(NUXArrayUnPack(again.handle, packed) == NUOk, "a packed table reads back");
        fuzzExpect(NUXArrayPack(again.handle) == packed, "a table packs as it read");
    } else {
        fuzzExpect(table.size() == 0, "refused bytes leave the table empty");
    }
    CTableReader rows(bytes);
    int read = 0;
    while (const NURData* row = rows.next()) {
        // Bytes that unpacking refused may still give rows before the damage; there is no table
        // row to hold them against, so same stays null and the check passes.
        const NURData* same = unpacked ? table.at(read) : nullptr;
        fuzzExpect(!unpacked || (same && sameValues(*same, *row)), "a row read alone is the table's row");
        ++read;
    }
    // Asked only after next() has returned null, when the reader has gone as far as it can.
    fuzzExpect(rows.complete() == unpacked, "a table read row by row is whole where unpacking takes it");
    fuzzExpect(!unpacked || read == table.size(), "a whole table gives every row");

    NURType type;
    NURData rec;
    // The same bytes are tried again as a record and then as a variant, whatever the table made of
    // them.
    if (NURRecSet(&rec, &type, bytes) == NUOk) {
        const QByteArray packed = NURRecPack(&rec);
        NURType againType;
        NURData again;
        fuzzExpect(NURRecSet(&again, &againType, packed) == NUOk, "a packed record reads back");
        fuzzExpect(NURRecPack(&again) == packed, "a record packs as it read");
    }

    CVar var;
    if (CVarFromBuff(&var, bytes) == NUOk) {
        const QByteArray packed = CVarToBuff(var);
        CVar again;
        fuzzExpect(CVarFromBuff(&again, packed) == NUOk, "a packed variant reads back");
        fuzzExpect(CVarToBuff(again) == packed, "a variant packs as it read");
    }
    return 0;
}
