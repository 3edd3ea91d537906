#include "viewer/operator/CToolSchManualInputTest.h"

CToolSchManualInputTest::CToolSchManualInputTest(CVorCliMod* module) : CVorToolObject(module)
{
    setObjectName(QStringLiteral("manualinputtest"));
}

void CToolSchManualInputTest::run()
{
    const TRun frame(this);
    const auto reply = packet(QStringLiteral("CToolSchManualInputTest::run"), "MANUAL_INPUT_TEST",
                              QByteArray::number(measId));
    // The server allows with a text that starts with "1"; anything else, a refusal too, forbids.
    allowed = reply && reply->startsWith('1');
}
