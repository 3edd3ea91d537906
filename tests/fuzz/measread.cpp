// The replies that fill the measurements of a bound scheme, as the binding and value tools read them.
// The first byte chooses the reply: a measurement read, whose entries are refused when cut or damaged
// and leave every measurement they do not answer without a value, the packed table of "EquiState"
// or of "FormMeas", whose rows answer the objects by position, or the archive view's three tables of
// value texts, which every measurement then reads through a text group. Then every element is drawn in the
// state that the reply left, on the bay's converted scheme.

#include "binding/TSchBindMeas.h"
#include "client/TToolArchView.h"
#include "data/Packing.h"
#include "fuzz/FuzzApplication.h"
#include "fuzz/FuzzBinding.h"
#include "fuzz/FuzzInput.h"
#include "viewer/loading/TSchLookupRows.h"
#include "viewer/loading/TSchMeasRead.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray reply = fuzzBytes(data + 1, size - 1);
    const auto bind = fuzzBinding();
    switch (data[0] % 4) {
    case 0:
        if (SchMeasRead::applyReply(reply, bind->meas))
            for (const auto& meas : bind->meas)
                fuzzExpect(meas->valueKind <= MeasValueKind::Double,
                           "a read value is of a kind the viewer shows");
        break;
    case 1: {
        // Taken as they are read, as the binding takes them.
        CTableReader rows(reply);
        for (const auto& tech : bind->techs)
            if (const NURData* row = tech->stateMeas ? rows.next() : nullptr)
                SchLookupRows::applyEquiState(*row, *tech);
        break;
    }
    case 2: {
        CTableReader rows(reply);
        for (const auto& meas : bind->meas)
            if (const NURData* row = rows.next())
                SchLookupRows::applyFormMeas(*row, *meas);
        bind->Prepare();
        break;
    }
    case 3: {
        CVar view;
        if (CVarFromBuff(&view, reply) != NUOk || view.type() != CVarType::Arr || view.items().size() != 3)
            break;
        const CVar::Array& tables = view.items();
        if (!tables[0].table() || !tables[1].table() || !tables[2].table())
            break;
        bind->archView = std::make_unique<TToolArchView>(tables[0].table()->copy(), tables[1].table()->copy(),
                                                         tables[2].table()->copy());
        for (const auto& meas : bind->meas) {
            meas->textGroup = "positions";
            meas->valueKind = MeasValueKind::Int;
            meas->value.asInt = 1;
        }
        break;
    }
    }

    drawBinding(*bind);
    return 0;
}
