/*
 * Turns script text into callable procedures and runs them, beside functions supplied from C++, in
 * one script engine. Source is translated, each procedure is evaluated to a function object, and
 * that object becomes a property of the engine's global object, while a map records its argument
 * count and the names it calls. Both stores are changed together on defining and forgetting. The
 * runtime holds the status of the latest operation, which is why the methods here set it or leave
 * it alone with care.
 */
#include "data/Calculator.h"

#include "data/ScriptRuntime.h"
#include "data/ScriptTranslator.h"
#include "data/ServerText.h"

#include <map>

/// The runtime and the procedures defined in it, each with what it calls, for the check of references.
struct TCalculator::Private {
    struct TProcedure {
        int argumentCount;
        QSet<QString> calls;
    };

    TResult<QList<QByteArray>> define(const QByteArray& source);
    TResult<QList<QByteArray>> compile(const QByteArray& source);

    TScriptRuntime runtime;
    // Keyed by the UTF-8 name, while the engine and `calls` use QString, hence the conversions
    // wherever the two meet.
    std::map<QByteArray, TProcedure> procedures;
};

TResult<QList<QByteArray>> TCalculator::Private::define(const QByteArray& source)
{
    // Cleared first, so that a timeout left by an earlier run is not taken for one of this
    // compilation.
    runtime.setLastStatus(NUOk);
    auto names = compile(source);
    // A compilation that ran over its time says so; any other failure is an error of the script.
    if (!names && runtime.lastStatus() == NUOk)
        runtime.setLastStatus(NUScriptError);
    return names;
}

TResult<QList<QByteArray>> TCalculator::Private::compile(const QByteArray& source)
{
    auto translated = translateScript(fromServerText(source));
    if (!translated)
        return translated.failure();
    struct TCompiled {
        QByteArray name;
        QJSValue function;
    };
    // Nothing is installed until every procedure has compiled: if the third of three fails, the
    // first two are dropped and earlier definitions stay in force.
    std::vector<TCompiled> compiled;
    for (const TScriptProcedure& procedure : *translated) {
        const QByteArray name = procedure.name.toUtf8();
        // A defined procedure is itself a global, so the map is asked first; otherwise defining
        // the same name again would be refused. The name of an added function is refused in either
        // case.
        if (runtime.function(name) || (!procedures.contains(name) && runtime.isGlobal(procedure.name)))
            return TFailure{
                QStringLiteral("строка %1: имя %2 уже занято").arg(procedure.line).arg(procedure.name)};
        QJSValue function;
        // Watched as any run: what the engine makes of the text must not outrun the limit either.
        const TResult<CVar> outcome = runtime.guard([&] {
            // The function leaves through the captured variable, because `guard` answers with a
            // CVar. Only an error is returned to it, to become the failure; success returns an
            // undefined value. The name and line let script errors point into the source.
            function = runtime.engine().evaluate(procedure.function, procedure.name, procedure.line);
            return function.isError() ? function : QJSValue();
        });
        if (!outcome)
            return outcome.failure();
        if (!function.isCallable())
            return TFailure{
                QStringLiteral("строка %1: ошибка в процедуре %2").arg(procedure.line).arg(procedure.name)};
        compiled.push_back({name, function});
    }
    QList<QByteArray> names;
    // `compiled` and `translated` run in step, one entry per procedure, so one index serves both
    // and the names come out in source order.
    for (size_t i = 0; i < compiled.size(); ++i) {
        const TScriptProcedure& procedure = (*translated)[i];
        runtime.engine().globalObject().setProperty(procedure.name, compiled[i].function);
        procedures[compiled[i].name] = {int(procedure.parameters.size()), procedure.calls};
        names.append(compiled[i].name);
    }
    return names;
}

TCalculator::TCalculator() : d(std::make_unique<Private>()) {}

TCalculator::~TCalculator() = default;

void TCalculator::addFunction(const QByteArray& name, int argumentCount, Function function)
{
    d->runtime.addFunction(name, argumentCount, std::move(function));
}

void TCalculator::addConstant(const QByteArray& name, const CVar& value)
{
    d->runtime.addConstant(name, value);
}

TResult<> TCalculator::define(const QByteArray& source)
{
    const auto names = d->define(source);
    if (!names)
        return names.failure();
    return {};
}

void TCalculator::forget(const QByteArray& name)
{
    // The global is deleted only if the name was in the map, so asking to forget an added function
    // or a global of the language removes nothing.
    if (d->procedures.erase(name))
        d->runtime.engine().globalObject().deleteProperty(QString::fromUtf8(name));
}

bool TCalculator::has(const QByteArray& name) const
{
    return d->procedures.contains(name) || d->runtime.function(name);
}

int TCalculator::argumentCount(const QByteArray& name) const
{
    if (const auto at = d->procedures.find(name); at != d->procedures.end())
        return at->second.argumentCount;
    int count = -1;
    d->runtime.function(name, &count);
    return count;
}

int TCalculator::procedureCount() const
{
    return int(d->procedures.size());
}

int TCalculator::functionCount() const
{
    return d->runtime.functionCount();
}

QList<QByteArray> TCalculator::unresolved() const
{
    // A set, so that a name called from several procedures is reported once; sorting then makes
    // the order repeatable.
    QSet<QByteArray> names;
    for (const auto& [name, procedure] : d->procedures) {
        for (const QString& called : procedure.calls) {
            const QByteArray calledName = called.toUtf8();
            if (!has(calledName) && !d->runtime.isGlobal(called))
                names.insert(calledName);
        }
    }
    QList<QByteArray> sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

TResult<CVar> TCalculator::call(const QByteArray& name, std::span<const CVar> arguments)
{
    // An added function is called directly, without conversion to script values or `guard`, so its
    // status has to be set here.
    if (const Function* function = d->runtime.function(name)) {
        TResult<CVar> result = (*function)(arguments);
        d->runtime.setLastStatus(result ? NUOk : NUCallFailed);
        return result;
    }
    if (!d->procedures.contains(name)) {
        d->runtime.setLastStatus(NUScriptError);
        return TFailure{QStringLiteral("процедура %1 не найдена").arg(QString::fromUtf8(name))};
    }
    TScriptRuntime& runtime = d->runtime;
    return runtime.guard([&] {
        // Arguments are converted inside the guarded lambda, so this work is part of the watched
        // run too.
        QJSValueList values;
        for (const CVar& argument : arguments)
            values.append(runtime.toScript(argument));
        // Without an instance, so that `this` is nothing rather than the global object.
        return runtime.engine()
            .globalObject()
            .property(QString::fromUtf8(name))
            .callWithInstance(QJSValue(), values);
    });
}

TResult<CVar> TCalculator::runScript(const QByteArray& source, std::span<const CVar> arguments)
{
    const auto names = d->define(source);
    if (!names)
        return names.failure();
    if (names->isEmpty())
        return TFailure{QStringLiteral("в тексте нет процедуры")};
    // The result is kept while the procedures are forgotten, which happens whether the call
    // succeeded or failed. Forgetting does not touch the status, so `lastStatus` still tells of
    // the call.
    TResult<CVar> result = call(names->first(), arguments);
    for (const QByteArray& name : *names)
        forget(name);
    return result;
}

void TCalculator::setTimeLimit(int milliseconds)
{
    d->runtime.setTimeLimit(milliseconds);
}

int TCalculator::lastStatus() const
{
    return d->runtime.lastStatus();
}
