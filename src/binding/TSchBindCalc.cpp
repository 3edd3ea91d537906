#include "binding/TSchBind.h"

// The bridge between the scheme's scripts and the calculator.

bool TSchBind::CalcPrepare()
{
    return false;
}

bool TSchBind::CalcExecute(NUCalcNameDef*)
{
    return false;
}

void TSchBind::CalcMeasChanged()
{
    changedMeas.clear();
}
