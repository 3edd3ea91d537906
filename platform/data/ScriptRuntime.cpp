/*
 * Runs script code in a QJSEngine that a prelude has stripped and extended, and carries values
 * between CVar and QJSValue. A script's call to an added function goes from the prelude's closure
 * through the bridge to `callFromScript`, which converts the arguments, runs the function and
 * converts its result. `guard` brackets a run: the outermost one arms the watchdog, and at its end
 * drops the handles made meanwhile and sets the last status. Scripts get arrays as copies, but
 * tables and records as handle objects that carry an index into `m_handles`.
 */
#include "data/ScriptRuntime.h"

#include "data/ServerText.h"

#include <cmath>

/// Lets the functions that the prelude makes reach the runtime. Only the prelude's closures hold it, so no
/// script can name it.
class TScriptBridge : public QObject
{
    Q_OBJECT

public:
    explicit TScriptBridge(TScriptRuntime* runtime) : m_runtime(runtime) {}

    Q_INVOKABLE QJSValue call(int index, const QJSValue& arguments)
    {
        return m_runtime->callFromScript(index, arguments);
    }
    Q_INVOKABLE int kindOf(const QJSValue& value) const { return m_runtime->kindOf(value); }
    Q_INVOKABLE int lengthOf(const QJSValue& value) const { return m_runtime->lengthOf(value); }

private:
    // Not owned. The bridge is a child of the engine, which is a member of the runtime, so it goes
    // when the runtime goes.
    TScriptRuntime* m_runtime;
};

namespace {

// The outermost array has depth 0, so 64 levels convert and a 65th fails. The limit also ends the
// recursion for an array that contains itself.
constexpr int deepestValue = 64;
// Not a name that a script can write as a word, and not one that the language uses.
const QString handleKey = QStringLiteral("\u0001");

// Run once on a fresh engine. It takes away every way of making code from text, and the promises, whose
// reactions would run after the watched call; then it gives the language `type` and `len`, and hands back
// the means of defining the rest.
const char prelude[] = R"JS(
(function (global, bridge) {
    "use strict";
    var blocked = function () { throw new TypeError("code made from text is not part of the language"); };
    [Object.getPrototypeOf(function () {}), Object.getPrototypeOf(function* () {})].forEach(function (p) {
        Object.defineProperty(p, "constructor", {value: blocked});
    });
    ["eval", "Function", "Promise", "SharedArrayBuffer", "Atomics"].forEach(function (name) {
        delete global[name];
    });
    var define = function (name, value) {
        Object.defineProperty(global, name, {value: value, enumerable: true});
    };
    define("type", function (x) {
        if (x === undefined || x === null)
            return 0;
        switch (typeof x) {
        case "boolean": return 1;
        case "number": return (x | 0) === x ? 1 : 2;
        case "string": return 3;
        }
        return Array.isArray(x) ? 4 : bridge.kindOf(x);
    });
    define("len", function (x) {
        if (typeof x === "string" || Array.isArray(x))
            return x.length;
        return typeof x === "object" && x !== null ? bridge.lengthOf(x) : 0;
    });
    return {
        define: define,
        wrap: function (index) {
            return function () { return bridge.call(index, Array.prototype.slice.call(arguments)); };
        }
    };
})
)JS";

// The prelude's `type` returns its own literals for numbers, text and arrays, and `kindOf` returns
// the value of the enum. A change to the values of CVarType therefore needs the same change in the
// prelude, or scripts would compare `type(x)` with the wrong constant.
const struct {
    const char* name;
    CVarType type;
} typeConstants[] = {
    {"var_Int", CVarType::Int}, {"var_Dbl", CVarType::Dbl}, {"var_Str", CVarType::Str},
    {"var_Arr", CVarType::Arr}, {"var_Rec", CVarType::Rec}, {"var_Tbl", CVarType::Tbl},
};

QString errorText(const QJSValue& error)
{
    return QStringLiteral("%1 (%2, строка %3)")
        .arg(error.toString(), error.property(QStringLiteral("fileName")).toString())
        .arg(error.property(QStringLiteral("lineNumber")).toInt());
}

} // namespace

TScriptRuntime::TScriptRuntime() : m_bridge(new TScriptBridge(this))
{
    // Must come before `newQObject`, which would leave an object without a parent to the garbage
    // collector.
    m_bridge->setParent(&m_engine);
    const QJSValue bridge = m_engine.newQObject(m_bridge);
    // The prelude evaluates to a function; calling it with the global object and the bridge does
    // the stripping and returns `define` and `wrap`.
    const QJSValue made =
        m_engine.evaluate(QString::fromLatin1(prelude)).call({m_engine.globalObject(), bridge});
    Q_ASSERT(!made.isError());
    m_define = made.property(QStringLiteral("define"));
    m_wrap = made.property(QStringLiteral("wrap"));
    for (const auto& constant : typeConstants)
        addConstant(constant.name, int(constant.type));
}

TScriptRuntime::~TScriptRuntime() = default;

void TScriptRuntime::addFunction(const QByteArray& name, int argumentCount, TCalculator::Function function)
{
    // Stored first, because the script function keeps the position as its index. Functions are not
    // removed, so the index stays right.
    m_functions.push_back({name, argumentCount, std::move(function)});
    m_define.call({QString::fromUtf8(name), m_wrap.call({int(m_functions.size() - 1)})});
}

void TScriptRuntime::addConstant(const QByteArray& name, const CVar& value)
{
    m_define.call({QString::fromUtf8(name), toScript(value)});
    // Outside a run, all handles made so far become lasting, including those inside an array
    // constant. Within a run the mark stays, and a new handle goes when the outermost run ends.
    if (m_depth == 0)
        m_lastingHandles = m_handles.size();
}

// The pointer that it gives holds only until the next `addFunction`, which may move the stored
// functions.
const TCalculator::Function* TScriptRuntime::function(const QByteArray& name, int* argumentCount) const
{
    for (const TFunction& function : m_functions) {
        if (function.name == name) {
            if (argumentCount)
                *argumentCount = function.argumentCount;
            return &function.function;
        }
    }
    return nullptr;
}

bool TScriptRuntime::isGlobal(const QString& name) const
{
    return m_engine.globalObject().hasProperty(name);
}

TResult<CVar> TScriptRuntime::guard(const std::function<QJSValue()>& run)
{
    // A script may call an added function that enters `guard` again. That inner run sees a depth
    // above 0, so it neither restarts the time limit nor clears a failure already noted.
    if (m_depth++ == 0) {
        m_functionFailure.reset();
        m_watchdog.arm(m_timeLimit);
    }
    const QJSValue outcome = run();
    // Converted while still watched: a getter in the result is script code too.
    const std::optional<CVar> value = outcome.isError() ? std::nullopt : fromScript(outcome);
    const std::optional<QString> failure = m_functionFailure;
    // An inner run leaves the handles, the watch and the last status to the outermost. It also
    // leaves `m_functionFailure` set, so the outer run fails with the same text.
    if (--m_depth > 0) {
        if (failure || outcome.isError() || !value)
            return TFailure{failure ? *failure : outcome.isError() ? errorText(outcome) : QString()};
        return *value;
    }
    const bool timedOut = m_watchdog.disarm();
    // The result is already a variant, so it does not need its handle. Both containers are cut at
    // the same index: with two lasting handles, 0 and 1 stay and the rest go. A map entry left
    // behind would give a wrong index to a later table at the same address.
    m_handles.resize(m_lastingHandles);
    std::erase_if(m_handleOf, [this](const auto& entry) { return size_t(entry.second) >= m_lastingHandles; });
    m_functionFailure.reset();
    // Tested before the timeout and the engine's error, because a failing function also interrupts
    // the script and would otherwise be reported as something else.
    if (failure) {
        m_lastStatus = NUCallFailed;
        return TFailure{*failure};
    }
    if (timedOut) {
        m_lastStatus = NUScriptTimeout;
        return TFailure{
            QStringLiteral("выполнение прервано: превышено время %1 мс").arg(m_timeLimit.count())};
    }
    // Both failures below share this status; success replaces it.
    m_lastStatus = NUScriptError;
    if (outcome.isError())
        return TFailure{errorText(outcome)};
    if (!value)
        return TFailure{QStringLiteral("результат не может быть значением калькулятора")};
    m_lastStatus = NUOk;
    return *value;
}

QJSValue TScriptRuntime::toScript(const CVar& value)
{
    switch (value.type()) {
    case CVarType::Empty:
        return QJSValue();
    case CVarType::Int:
        return value.toInt();
    case CVarType::Dbl:
        return value.toDouble();
    case CVarType::Str:
        return fromServerText(value.toBytes());
    case CVarType::Arr: {
        const CVar::Array& items = value.items();
        QJSValue array = m_engine.newArray(uint(items.size()));
        for (size_t i = 0; i < items.size(); ++i)
            array.setProperty(quint32(i), toScript(items[i]));
        return array;
    }
    case CVarType::Tbl:
    case CVarType::Rec:
        break;
    }
    const void* held =
        value.type() == CVarType::Rec ? static_cast<const void*>(value.record()) : value.table();
    // The address is the identity, so a table passed twice within a run gives the same script
    // object, and `===` holds between the two. A new entry takes the position that its handle is
    // about to get.
    const auto [at, isNew] = m_handleOf.try_emplace(held, int(m_handles.size()));
    if (isNew) {
        QJSValue object = m_engine.newObject();
        object.setProperty(handleKey, at->second);
        m_handles.push_back({object, value});
    }
    return m_handles[at->second].object;
}

std::optional<CVar> TScriptRuntime::fromScript(const QJSValue& value, int depth) const
{
    if (value.isUndefined() || value.isNull())
        return CVar();
    if (value.isBool())
        return CVar(int(value.toBool()));
    if (value.isNumber()) {
        const double number = value.toNumber();
        // A script has one kind of number, so the value decides: 3.0 becomes Int 3, while 2.5 and
        // 2147483648 stay Dbl. NaN is not equal to itself and infinity is out of range, so they
        // stay Dbl too.
        const bool whole = std::trunc(number) == number && number >= -2147483648.0 && number <= 2147483647.0;
        return whole ? CVar(int(number)) : CVar(number);
    }
    if (value.isString())
        return CVar(toServerText(value.toString()));
    if (value.isArray() && depth < deepestValue) {
        CVar::Array items;
        const quint32 count = value.property(QStringLiteral("length")).toUInt();
        for (quint32 i = 0; i < count; ++i) {
            std::optional<CVar> item = fromScript(value.property(i), depth + 1);
            // One item that cannot be converted fails the whole array, at every level above it.
            if (!item)
                return std::nullopt;
            items.push_back(std::move(*item));
        }
        return CVar(std::move(items));
    }
    // An array at the depth limit also arrives here and, being no handle, gives nothing.
    if (const CVar* held = handleValue(value))
        return *held;
    return std::nullopt;
}

QJSValue TScriptRuntime::callFromScript(int index, const QJSValue& arguments)
{
    // After one failure, further calls do nothing until the outermost run ends, so the first
    // failure is the one reported.
    if (m_functionFailure || index < 0 || index >= int(m_functions.size()))
        return QJSValue();
    const TFunction& function = m_functions[size_t(index)];
    const auto fail = [&](const QString& text) {
        m_functionFailure = QStringLiteral("%1: %2").arg(QString::fromUtf8(function.name), text);
        // The interruption stops the script even where it catches the error.
        m_engine.setInterrupted(true);
        m_engine.throwError(*m_functionFailure);
        return QJSValue();
    };
    const int count = arguments.property(QStringLiteral("length")).toInt();
    // A negative count accepts any number of arguments. Otherwise the check comes before any
    // conversion: three arguments to a function of two fail at once.
    if (function.argumentCount >= 0 && count != function.argumentCount)
        return fail(
            QStringLiteral("ожидается аргументов: %1, передано: %2").arg(function.argumentCount).arg(count));
    std::vector<CVar> values;
    for (int i = 0; i < count; ++i) {
        std::optional<CVar> value = fromScript(arguments.property(quint32(i)));
        if (!value)
            return fail(QStringLiteral("недопустимое значение аргумента %1").arg(i + 1));
        values.push_back(std::move(*value));
    }
    TResult<CVar> result = function.function(values);
    if (!result)
        return fail(result.error());
    return toScript(*result);
}

// The pointer leads into `m_handles` and holds only until that vector changes, so the callers read
// or copy the value at once.
const CVar* TScriptRuntime::handleValue(const QJSValue& value) const
{
    if (!value.isObject())
        return nullptr;
    const QJSValue index = value.property(handleKey);
    if (!index.isNumber())
        return nullptr;
    const int at = index.toInt();
    // A copy of the key on another object is no handle.
    if (at < 0 || size_t(at) >= m_handles.size() || !m_handles[size_t(at)].object.strictlyEquals(value))
        return nullptr;
    return &m_handles[size_t(at)].value;
}

int TScriptRuntime::kindOf(const QJSValue& value) const
{
    const CVar* held = handleValue(value);
    // 0 is also what `type` gives for undefined and null, so a plain object or a function looks
    // the same to a script.
    return held ? int(held->type()) : 0;
}

int TScriptRuntime::lengthOf(const QJSValue& value) const
{
    const CVar* held = handleValue(value);
    if (!held)
        return 0;
    if (held->type() == CVarType::Rec)
        return int(held->record()->values.size());
    // `toScript` makes handles only for records and tables, so what is no record here is a table.
    return held->table()->size();
}

#include "ScriptRuntime.moc"
