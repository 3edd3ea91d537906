#pragma once

#include "data/Calculator.h"
#include "data/ScriptWatchdog.h"

#include <QJSEngine>

#include <optional>
#include <unordered_map>

class TScriptBridge;

/// The engine of a calculator, stripped to the language and what the calculator adds, and the crossing of
/// values between variants and scripts. It owns the engine, the added functions and the handles by which
/// scripts hold tables and records.
class TScriptRuntime
{
public:
    TScriptRuntime();
    ~TScriptRuntime();

    QJSEngine& engine() { return m_engine; }

    void addFunction(const QByteArray& name, int argumentCount, TCalculator::Function function);
    void addConstant(const QByteArray& name, const CVar& value);
    const TCalculator::Function* function(const QByteArray& name, int* argumentCount = nullptr) const;
    int functionCount() const { return int(m_functions.size()); }
    /// A name that the engine knows without any procedure: the language's or an added one.
    bool isGlobal(const QString& name) const;

    /// Runs `run` within the time limit and makes a variant of what it gives. An error that it gives, an
    /// added function that fails and a run that is stopped give a failure. Runs nest; the outermost keeps
    /// the watch and forgets the handles that were made for the run.
    TResult<CVar> guard(const std::function<QJSValue()>& run);
    void setTimeLimit(int milliseconds) { m_timeLimit = std::chrono::milliseconds(milliseconds); }
    int lastStatus() const { return m_lastStatus; }
    void setLastStatus(int status) { m_lastStatus = status; }

    QJSValue toScript(const CVar& value);
    /// Nothing for a value that a variant cannot hold: a function, an object that is no handle, an array
    /// nested too deep.
    std::optional<CVar> fromScript(const QJSValue& value, int depth = 0) const;

    // What the bridge serves.
    QJSValue callFromScript(int index, const QJSValue& arguments);
    int kindOf(const QJSValue& value) const;
    int lengthOf(const QJSValue& value) const;

private:
    struct TFunction {
        QByteArray name;
        int argumentCount;
        TCalculator::Function function;
    };
    struct THandle {
        QJSValue object;
        CVar value;
    };

    const CVar* handleValue(const QJSValue& value) const;

    QJSEngine m_engine;
    TScriptBridge* m_bridge; ///< A child of the engine, so that the engine leaves it to C++.
    QJSValue m_define;       ///< Defines a global that scripts cannot change.
    QJSValue m_wrap;         ///< Makes the script function that calls an added one.
    std::vector<TFunction> m_functions;
    std::vector<THandle> m_handles;
    std::unordered_map<const void*, int> m_handleOf; ///< By the table or the record held.
    size_t m_lastingHandles = 0;                     ///< Those of constants, which outlive a run.
    TScriptWatchdog m_watchdog{&m_engine};
    std::chrono::milliseconds m_timeLimit{5000};
    int m_depth = 0;
    std::optional<QString> m_functionFailure;
    int m_lastStatus = NUOk;
};
