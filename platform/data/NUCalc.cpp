/*
 * Puts a handle and a stack of slots in front of the script calculator. `NUCalcFun1` marks its
 * stack as the running one and calls a procedure; when the script calls a function added by
 * `NUCalcFunAdd`, control comes back into `serve`, which passes the arguments through that same
 * stack to the callback and takes the result from slot 0. A status from the callback is set aside
 * on the way, so that `NUCalcFun1` can answer with it.
 */
#include "data/NUCalc.h"

#include "data/Calculator.h"

#include <map>
#include <memory>

/// A calculator with the names that its caller holds: those of the functions it added, and those of the
/// procedures that it has looked up, which live as long as the calculator.
struct NUCalc {
    TResult<CVar> serve(NUCalcNameDef* function, std::span<const CVar> arguments);

    TCalculator calculator;
    NUCalcCallback callback = nullptr;
    void* userData = nullptr;
    // Held by pointer, so a definition keeps its address as the vector grows; callers and the
    // calculator's function objects refer to it.
    std::vector<std::unique_ptr<NUCalcNameDef>> functions;
    std::map<QByteArray, std::unique_ptr<NUCalcNameDef>> procedures;
    // The stack of the innermost `NUCalcFun1` under way; null between runs.
    NUCalcStack* running = nullptr;
    int callbackStatus = NUOk;
    QString error;
};

TResult<CVar> NUCalc::serve(NUCalcNameDef* function, std::span<const CVar> arguments)
{
    NUCalcStack* stack = running;
    if (!stack || !callback)
        return TFailure{QStringLiteral("функция вызвана вне процедуры")};
    if (arguments.size() > stack->vars.size())
        return TFailure{QStringLiteral("стек калькулятора переполнен")};
    // Overwrites the slots from 0 on, the procedure's own argument among them; `NUCalcFun1` has
    // copied that beforehand.
    std::copy(arguments.begin(), arguments.end(), stack->vars.begin());
    stack->called = function;
    stack->argumentCount = int(arguments.size());
    const int status = callback(stack);
    stack->called = nullptr;
    if (status != NUOk) {
        // The failure carries only a text, so the number is kept here for `NUCalcFun1`.
        callbackStatus = status;
        return TFailure{QStringLiteral("ошибка %1").arg(status)};
    }
    // A callback that leaves slot 0 alone thus returns the call's first argument.
    return stack->vars.empty() ? CVar() : stack->vars.front();
}

int NUCalcCreate(NUCalc** calc, NUCalcCallback callback, void* userData)
{
    if (!calc)
        return NUBadArgument;
    *calc = new NUCalc;
    (*calc)->callback = callback;
    (*calc)->userData = userData;
    return NUOk;
}

void NUCalcDestroy(NUCalc* calc)
{
    delete calc;
}

void NUCalcSetUserData(NUCalc* calc, void* userData)
{
    if (calc)
        calc->userData = userData;
}

void* NUCalcUserData(const NUCalc* calc)
{
    return calc ? calc->userData : nullptr;
}

int NUCalcNameCount(const NUCalc* calc)
{
    if (!calc)
        return 0;
    const TCalculator& calculator = calc->calculator;
    // With 3 procedures, a function count of 5 of which 2 were added by the caller, and 1
    // unresolved name, this gives 9 and `NUCalcBodyCount` gives 6.
    return calculator.procedureCount() + calculator.functionCount() + int(calculator.unresolved().size());
}

int NUCalcBodyCount(const NUCalc* calc)
{
    if (!calc)
        return 0;
    return calc->calculator.procedureCount() + calc->calculator.functionCount() - int(calc->functions.size());
}

QString NUCalcError(const NUCalc* calc)
{
    return calc ? calc->error : QString();
}

int NUCalcStackCreate(NUCalc* calc, NUCalcStack** stack, int size)
{
    // At least one slot is required because `NUCalcFun1` writes its result to the first without
    // asking.
    if (!calc || !stack || size < 1)
        return NUBadArgument;
    *stack = new NUCalcStack{calc, std::vector<CVar>(size_t(size))};
    return NUOk;
}

void NUCalcStackClear(NUCalcStack* stack)
{
    if (stack)
        std::fill(stack->vars.begin(), stack->vars.end(), CVar());
}

void NUCalcStackFree(NUCalcStack* stack)
{
    delete stack;
}

int NUCalcFunAdd(NUCalc* calc, const char* name, int argumentCount, NUCalcNameDef** definition)
{
    if (!calc || !name || !*name || calc->calculator.has(name))
        return NUBadArgument;
    auto function = std::make_unique<NUCalcNameDef>(NUCalcNameDef{name, argumentCount});
    NUCalcNameDef* added = function.get();
    calc->functions.push_back(std::move(function));
    // The plain pointers captured here stay good as long as the calculator, which is itself a part
    // of `calc`.
    calc->calculator.addFunction(name, argumentCount, [calc, added](std::span<const CVar> arguments) {
        return calc->serve(added, arguments);
    });
    if (definition)
        *definition = added;
    return NUOk;
}

int NUCalcFunAddI(NUCalc* calc, const QByteArray& source)
{
    if (!calc)
        return NUBadArgument;
    const TResult<> defined = calc->calculator.define(source);
    if (!defined) {
        // A later success does not clear the text, so it tells something only right after a
        // failure.
        calc->error = defined.error();
        return NUScriptError;
    }
    return NUOk;
}

NUCalcNameDef* NUCalcNameFind(NUCalc* calc, const QByteArray& utf8Name)
{
    if (!calc || !calc->calculator.has(utf8Name))
        return nullptr;
    for (const auto& function : calc->functions) {
        if (function->name == utf8Name)
            return function.get();
    }
    // The entry is made at the first lookup and reused, so the pointer and the caller's tag last;
    // the argument count is read anew each time.
    auto& procedure = calc->procedures[utf8Name];
    if (!procedure)
        procedure = std::make_unique<NUCalcNameDef>(NUCalcNameDef{utf8Name});
    procedure->argumentCount = calc->calculator.argumentCount(utf8Name);
    return procedure.get();
}

int NUCalcFun1(NUCalcStack* stack, const NUCalcNameDef* definition)
{
    if (!stack || !stack->calc || !definition)
        return NUBadArgument;
    NUCalc* calc = stack->calc;
    const int wanted = std::max(0, calc->calculator.argumentCount(definition->name));
    // Copied out since callbacks reuse the slots. A procedure that wants 3 arguments gets 1 from a
    // stack of one slot.
    const std::vector<CVar> arguments(stack->vars.begin(),
                                      stack->vars.begin() + std::min<qsizetype>(wanted, stack->vars.size()));
    // A callback may run another procedure on another stack; the outer one is put back afterwards,
    // so its further calls land in its own slots.
    NUCalcStack* outer = std::exchange(calc->running, stack);
    calc->callbackStatus = NUOk;
    TResult<CVar> result = calc->calculator.call(definition->name, arguments);
    calc->running = outer;
    if (!result) {
        calc->error = result.error();
        // The callback's own status goes before the calculator's, as it is the cause of the stop.
        return calc->callbackStatus != NUOk ? calc->callbackStatus : calc->calculator.lastStatus();
    }
    stack->vars.front() = std::move(*result);
    return NUOk;
}
