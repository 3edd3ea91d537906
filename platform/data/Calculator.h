#pragma once

#include "data/CVar.h"
#include "data/TResult.h"

#include <functional>
#include <memory>
#include <span>

/// The script calculator: procedures written as JavaScript without the word `function`, run on a
/// `QJSEngine` that it owns. A procedure is `name(a, b) { ... }`; it answers by assigning `result` (in any
/// letter case) and may leave early with `exit`. Scripts reach only the language, the functions `type` and
/// `len`, the `var_*` constants and what is added here: no files, no Qt objects, no network, no code made
/// from text. One calculator belongs to one thread.
///
/// Values cross as `CVar`: texts are Windows-1251 in a variant and JavaScript strings inside; a number
/// that is whole and fits 32 bits comes back as an int, any other as a double, and a truth value as 0 or 1.
/// Names are UTF-8.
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
    int procedureCount() const;
    int functionCount() const;
    /// The names that the procedures call and that are neither defined, nor added, nor the language's.
    QList<QByteArray> unresolved() const;

    TResult<CVar> call(const QByteArray& name, std::span<const CVar> arguments = {});
    /// Defines the procedures of `source`, calls the first with `arguments`, and forgets them again.
    TResult<CVar> runScript(const QByteArray& source, std::span<const CVar> arguments = {});

    /// A call that runs longer is stopped and fails; endless recursion fails at once.
    void setTimeLimit(int milliseconds);
    /// Of the last call: NUOk, NUScriptError, NUScriptTimeout, or NUCallFailed when an added function
    /// failed.
    int lastStatus() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

/// Adds the functions and constants with which procedures read and build tables and records: the `fld_*`
/// constants, `CTbl*` and `CRec*`. A procedure fills only the records that it made itself and has not
/// posted yet, so that the tables it is given stay as they are.
void addTableFunctions(TCalculator& calculator);
