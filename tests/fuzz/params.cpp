// Parameter strings as hosts, commands and marks hand them over, "FILE=a.xsde_,scale=150": whatever
// the text, what is read is written back so that it reads the same again.

#include "client/CStringParams.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QChar separator = QLatin1Char(char(data[0] & 1 ? ';' : ','));
    const QString text = QString::fromUtf8(fuzzBytes(data + 1, size - 1));
    const CStringParams params(text, separator);
    const QString written = params.getParams(separator);
    const CStringParams again(written, separator);
    fuzzExpect(again.getKeys() == params.getKeys(), "the keys read back in their order");
    for (int i = 0; i < params.Count(); ++i) {
        const QString key = params.getKeys().at(i);
        fuzzExpect(again.getValue(key) == params.getValue(key), "every value reads back whole");
    }
    fuzzExpect(again.getParams(separator) == written, "what is written once is written so again");
    return 0;
}
