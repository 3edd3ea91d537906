/*
 * Compiles the scheme's scripts into a calculator, binds procedure names to handlers and runs
 * them. `CalcPrepare` starts from a cleared state, registers the user functions, adds the scripts,
 * checks their references, and only then resolves handlers and numbers the measurements. A handler
 * that fails in `CalcExecute` ends the calculator for the whole scheme, so a caller that goes on
 * must test `calc` again, as `CalcMeasChanged` does.
 */
#include "binding/TSchBind.h"

#include "binding/SchStaticTables.h"
#include "binding/TSchCalcFunctions.h"
#include "client/CVorCliMod.h"
#include "data/NUCalc.h"
#include "data/NUStatus.h"
#include "viewer/CVorSchemeView.h"

#include <QTextCodec>

// The bridge between the scheme's scripts and the calculator.

namespace {

const QString prepareSource = QStringLiteral("TSchBind::CalcPrepare");
constexpr int stackSize = 512;
/// Procedure names and sources are quoted this far in the log.
constexpr int quoted = 32;

} // namespace

// False means that no calculator is left. A handler name that cannot be resolved is milder: it is
// logged, its handler stays null and the result is still true.
bool TSchBind::CalcPrepare()
{
    CalcClear();
    auto logError = [this](const QString& text) {
        if (module)
            module->LogFile(2, prepareSource, text);
    };

    NUCalc* created = nullptr;
    if (NUCalcCreate(&created, _CalcFunCall, this) != NUOk || !created) {
        logError(QStringLiteral("Ошибка создания калькулятора"));
        return false;
    }
    calc.reset(created);
    NUCalcStack* stack = nullptr;
    if (NUCalcStackCreate(calc.get(), &stack, stackSize) != NUOk || !stack) {
        logError(QStringLiteral("Ошибка создания стека калькулятора"));
        CalcClear();
        return false;
    }
    calcStack.reset(stack);

    for (int i = 0; i < UserFunctionCount; ++i) {
        NUCalcNameDef* definition = nullptr;
        if (NUCalcFunAdd(calc.get(), USER_FUN_NAM[i], USER_FUN_PRM[i], &definition) != NUOk || !definition) {
            logError(QStringLiteral("Ошибка добавления функции %1").arg(QLatin1String(USER_FUN_NAM[i])));
            CalcClear();
            return false;
        }
        // The tag is the function's place in the tables counted from 1, so reordering them changes
        // it; names and parameters must stay in step.
        definition->tag = i + 1;
    }
    for (const auto& script : scripts)
        if (NUCalcFunAddI(calc.get(), codec->fromUnicode(script->source)) != NUOk) {
            logError(QStringLiteral("Синтаксическая ошибка в процедуре %1").arg(script->source.left(quoted)));
            CalcClear();
            return false;
        }
    // Every name that the procedures call and do not define must be one of the user functions.
    if (NUCalcNameCount(calc.get()) - NUCalcBodyCount(calc.get()) != UserFunctionCount) {
        // With 40 user functions and 3 script procedures, 43 names less 3 bodies leave 40. One
        // call to an undefined name makes it 44 less 3, which is 41, and the scripts are refused.
        logError(QStringLiteral("Нарушение целостности ссылок"));
        CalcClear();
        return false;
    }

    // An empty name means that no handler is wanted and is not logged. The argument count is
    // checked here because `CalcExecute` does not check it.
    auto resolve = [&](const QString& name, int argumentCount) -> NUCalcNameDef* {
        if (name.isEmpty())
            return nullptr;
        NUCalcNameDef* found = NUCalcNameFind(calc.get(), name.toUtf8());
        if (!found) {
            logError(QStringLiteral("Процедура не найдена %1").arg(name.left(quoted)));
            return nullptr;
        }
        if (found->argumentCount != argumentCount) {
            logError(
                QStringLiteral("Недопустимое количество параметров в процедуре %1").arg(name.left(quoted)));
            return nullptr;
        }
        return found;
    };
    onloadHandler = resolve(onload, 0);
    ontimerHandler = resolve(ontimer, 1);
    onclickHandler = resolve(onclick, 1);
    for (const auto& sde : sdes) {
        sde->onclickHandler = resolve(sde->onclick, 1);
        sde->onhintHandler = resolve(sde->onhint, 1);
    }
    measByIndex.clear();
    measByIndex.reserve(int(meas.size() + measAligned.size()));
    // Numbering runs on across both lists: 3 live and 2 aligned measurements get 1 to 3 and 4 to
    // 5. `CalcMeasChanged` passes this number to the handler, and `FindMeasById` turns it back
    // into the object.
    int index = 0;
    for (const auto* list : {&meas, &measAligned})
        for (const auto& m : *list) {
            m->ondataHandler = resolve(m->ondata, 1);
            // A value that is already there is news to the handler.
            if (m->ondataHandler && m->valueKind != MeasValueKind::None)
                m->dataChanged = true;
            m->calcIndex = ++index;
            measByIndex.insert(index, m.get());
        }
    for (const auto& time : times)
        time->ondataHandler = resolve(time->ondata, 1);
    return true;
}

bool TSchBind::CalcExecute(NUCalcNameDef* handler)
{
    if (!handler || !calcStack)
        return false;
    const int result = NUCalcFun1(calcStack.get(), handler);
    // Should the run itself have led to `CalcClear`, the stack is gone by now. Otherwise it is
    // emptied after success and failure alike, before the next handler uses it.
    if (calcStack)
        NUCalcStackClear(calcStack.get());
    if (result == NUOk)
        return true;
    if (module)
        module->LogFile(2, QStringLiteral("Calc.On_Load(%1)").arg(view ? view->fileName() : QString()),
                        QStringLiteral("Ошибка выполнения функции-обработчика (err=%1)").arg(result));
    // A script that failed once would fail on every tick: the scheme runs none until it is prepared anew.
    CalcClear();
    return false;
}

bool TSchBind::CalcExecute(NUCalcNameDef* handler, int argument)
{
    if (!handler || !calcStack)
        return false;
    // The argument has to be written right before the run, since the stack is cleared after each
    // one.
    CVarSetInt(&calcStack->vars.front(), argument);
    return CalcExecute(handler);
}

void TSchBind::CalcMeasChanged()
{
    if (!calc || changedMeas.isEmpty())
        return;
    // A failing handler clears the calculator and this list with it; the walk goes over a copy.
    const QVector<TSchBindMeas*> changed = std::exchange(changedMeas, {});
    for (TSchBindMeas* m : changed) {
        // If the second of three handlers fails, `CalcClear` has reset `calc` and the third is not
        // run.
        if (!calc)
            break;
        if (m->ondataHandler)
            CalcExecute(m->ondataHandler, m->calcIndex);
    }
    // Entries queued while the handlers ran are dropped here, not kept for the next call.
    changedMeas.clear();
}
