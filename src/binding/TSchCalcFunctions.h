#pragma once

struct NUCalcStack;

/// The calculator's call-back for the user functions of scheme scripts. The calculator's user data is the
/// scheme's binding, through which the functions reach the viewer: its scheme model, the codec of texts
/// and the module log. It answers 0, or -48 after a log line, which stops the procedure.
int _CalcFunCall(NUCalcStack* stack);
