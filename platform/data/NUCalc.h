#pragma once

#include "data/CVar.h"

#include <QString>

#include <vector>

// The handle-style calculator of scheme scripts, over `TCalculator`. The calls answer NUOk or a status.
//
// Functions added with `NUCalcFunAdd` have no body: a call of one lands in the calculator's callback with
// its arguments in the first slots of the running stack, and the callback leaves the result in slot 0.

struct NUCalc;
struct NUCalcStack;

/// A name that the calculator knows: a function added by the caller, or a procedure.
struct NUCalcNameDef {
    QByteArray name; ///< UTF-8.
    int argumentCount = 0;
    qintptr tag = 0; ///< The caller's.
};

/// Answers NUOk, or a status (as NUCallFailed) that stops the procedure that called the function.
using NUCalcCallback = int (*)(NUCalcStack* stack);

/// The slots through which arguments and results pass. Slot 0 holds the argument of a procedure run by
/// `NUCalcFun1`; while the callback serves a call, the slots from 0 hold its arguments.
struct NUCalcStack {
    NUCalc* calc = nullptr;
    std::vector<CVar> vars;                ///< The slots.
    const NUCalcNameDef* called = nullptr; ///< The function that the callback serves.
    int argumentCount = 0;                 ///< Of that call.
};

int NUCalcCreate(NUCalc** calc, NUCalcCallback callback, void* userData);
void NUCalcDestroy(NUCalc* calc);
void NUCalcSetUserData(NUCalc* calc, void* userData);
void* NUCalcUserData(const NUCalc* calc);

/// The two counters of the check of references: every name known (procedures, functions, and names that
/// are only called), and the names with a body. They differ by the functions added with `NUCalcFunAdd`
/// and the names that nothing defines.
int NUCalcNameCount(const NUCalc* calc);
int NUCalcBodyCount(const NUCalc* calc);
/// Why the last call failed.
QString NUCalcError(const NUCalc* calc);

int NUCalcStackCreate(NUCalc* calc, NUCalcStack** stack, int size);
void NUCalcStackClear(NUCalcStack* stack); ///< Empties every slot.
void NUCalcStackFree(NUCalcStack* stack);

/// `definition` receives the new name, which the caller may tag; it belongs to the calculator.
int NUCalcFunAdd(NUCalc* calc, const char* name, int argumentCount, NUCalcNameDef** definition);
/// Compiles the procedures of a Windows-1251 source. A call of a name that nothing defines compiles too;
/// the counters tell of it.
int NUCalcFunAddI(NUCalc* calc, const QByteArray& source);
/// Null when the calculator does not know the name.
NUCalcNameDef* NUCalcNameFind(NUCalc* calc, const QByteArray& utf8Name);

/// Runs a procedure, with slot 0 as its argument when it takes one, and leaves its result in slot 0.
int NUCalcFun1(NUCalcStack* stack, const NUCalcNameDef* definition);
