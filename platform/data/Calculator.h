#pragma once

#include "data/CVar.h"
#include "data/TResult.h"

#include <functional>
#include <memory>
#include <span>

/// The script calculator: procedures written as JavaScript without the word `function`, run on a
/// `QJSEngine`. A procedure is `name(a, b) { ... }`; it answers by assigning `result` (in any letter case)
/// and may leave early with `exit`. Scripts reach only the functions and constants added here: no files,
/// no Qt objects, no network. One calculator belongs to one thread.
class TCalculator
{
public:
    /// A function offered to scripts. A failure stops the script that called it.
    using Function = std::function<TResult<CVar>(std::span<const CVar> arguments)>;

    TCalculator();
    ~TCalculator();
    TCalculator(const TCalculator&) = delete;
    TCalculator& operator=(const TCalculator&) = delete;

    /// `argumentCount` -1 takes any number.
    void addFunction(const QByteArray& name, int argumentCount, Function function);
    void addConstant(const QByteArray& name, const CVar& value);

    /// Compiles the procedures of a Windows-1251 source and keeps them, replacing any of the same name.
    TResult<> define(const QByteArray& source);
    void forget(const QByteArray& name);
    /// A procedure that is defined, or a function that is added.
    bool has(const QByteArray& name) const;
    int argumentCount(const QByteArray& name) const; ///< -1 when there is no such name.

    TResult<CVar> call(const QByteArray& name, std::span<const CVar> arguments = {});
    /// Defines the procedures of `source`, calls the first with `arguments`, and forgets them again.
    TResult<CVar> runScript(const QByteArray& source, std::span<const CVar> arguments = {});

    /// A call that runs longer is stopped and fails; endless recursion fails at once.
    void setTimeLimit(int milliseconds);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

/// Adds the functions and constants with which procedures read and build tables and records:
/// `type`, `len`, the `var_*` and `fld_*` constants, `CTbl*` and `CRec*`.
void addTableFunctions(TCalculator& calculator);
