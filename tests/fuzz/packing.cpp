// Packed tables, records and variants as they arrive from the server or a peer: whatever the bytes,
// unpacking refuses them or gives something whole, which packs again to bytes that read back the same.

#include "data/Packing.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);

    CNUArray table;
    if (NUXArrayUnPack(table.handle, bytes) == NUOk) {
        const QByteArray packed = NUXArrayPack(table.handle);
        CNUArray again;
        fuzzExpect(NUXArrayUnPack(again.handle, packed) == NUOk, "a packed table reads back");
        fuzzExpect(NUXArrayPack(again.handle) == packed, "a table packs as it read");
    } else {
        fuzzExpect(table.size() == 0, "refused bytes leave the table empty");
    }

    NURType type;
    NURData rec;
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
