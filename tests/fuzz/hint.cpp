// The server's hint XML of an element's equipment and measurements, as the viewer turns it into the
// rows of a hint over a bound scheme. Text that does not parse adds nothing.

#include "data/NuxTime.h"
#include "fuzz/FuzzBinding.h"
#include "fuzz/FuzzInput.h"
#include "viewer/hints/TSchHintContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto bind = fuzzBinding();
    TSchHintContent content(
        QString(), *bind, [](int rtid) { return QString::number(rtid); },
        [](double time) { return NuxTime_to_DateTime(time); });
    content.addObjectHint(fuzzBytes(data, size));
    content.addRequest(QString::fromUtf8(fuzzBytes(data, size)));
    return 0;
}
