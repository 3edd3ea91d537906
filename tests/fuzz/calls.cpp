// The scheme's procedures call the viewer's functions, `_ParamGet` and its kin, with whatever
// arguments they like. The input is the function's number in one byte and then its arguments as one
// packed variant, an array for several. A wrong argument fails the call with an error; nothing else.

#include "binding/TSchCalcFunctions.h"
#include "data/NUCalc.h"
#include "data/Packing.h"
#include "fuzz/FuzzApplication.h"
#include "fuzz/FuzzBinding.h"
#include "fuzz/FuzzInput.h"

namespace {

/// The binding with its calculator and a value of each kind in its measurements; the functions only
/// read it while no scheme view is there to change.
TSchBind& calculatorBinding()
{
    static const std::unique_ptr<TSchBind> bind = [] {
        auto made = fuzzBinding();
        fuzzExpect(made->CalcPrepare() && !made->measByIndex.isEmpty(), "the bay's procedures compile");
        int n = 0;
        for (const auto& meas : made->meas) {
            meas->valueKind = quint8(MeasValueKind::Bool + n++ % 3);
            meas->value.asDouble = 110.5;
            meas->valueTime = 1.7e9;
        }
        return made;
    }();
    return *bind;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    CVar arguments;
    if (CVarFromBuff(&arguments, fuzzBytes(data + 1, size - 1)) != NUOk)
        return 0;
    TSchBind& bind = calculatorBinding();
    const NUCalcNameDef function{"fuzz", 3, qintptr(data[0] % 9)};
    NUCalcStack stack;
    stack.calc = bind.calc.get();
    stack.called = &function;
    stack.vars = arguments.type() == CVarType::Arr ? arguments.items() : CVar::Array{arguments};
    stack.vars.resize(std::max<size_t>(stack.vars.size(), 3));
    stack.argumentCount = int(stack.vars.size());
    _CalcFunCall(&stack);
    return 0;
}
