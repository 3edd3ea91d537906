// A repair request that the outside request system keeps on a mark: its XML and the pairs of its
// comment. Reading stops at the first fault and keeps what came before it.

#include "fuzz/FuzzInput.h"
#include "viewer/hints/TSchHintContent.h"
#include "viewer/marks/TSchRequestPassport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(fuzzBytes(data, size));
    const auto passport = TSchRequestPassport::read(text, QStringLiteral("В-110 Т1"));
    for (const auto& row : passport.rows)
        fuzzExpect(!row.caption.isEmpty(), "every row says what it is");
    TSchRequestPassport::workContent(text);
    TSchRequestPassport::date(text);
    return 0;
}
