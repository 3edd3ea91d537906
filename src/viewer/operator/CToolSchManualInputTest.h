#pragma once

#include "client/CVorToolObject.h"

/// Asks the server whether a measurement may be entered by hand now. It owns nothing; the result is
/// `allowed`, false also when the server refuses the question.
class CToolSchManualInputTest : public CVorToolObject
{
    Q_OBJECT

public:
    explicit CToolSchManualInputTest(CVorCliMod* module);

    qint32 measId = 0;
    bool allowed = false;

protected:
    void run() override;
};
