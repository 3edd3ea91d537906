#pragma once

#include "client/CVorToolObject.h"
#include "data/CVar.h"

/// Runs one function of the server's calculator: the function's name in `text`, its arguments in `args`;
/// once the tool is done, `result` holds what the function returned (a text, a number or a table).
class CVorToolCalcExec : public CVorToolObject
{
    Q_OBJECT

public:
    explicit CVorToolCalcExec(CVorCliMod* module);

    QString text;
    CVar args;
    CVar result;

protected:
    void run() override;

private:
    void Calculate();
};
