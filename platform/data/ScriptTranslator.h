#pragma once

#include "data/TResult.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

/// A procedure of a script, made into a JavaScript function expression.
struct TScriptProcedure {
    QString name;
    QStringList parameters;
    QString function;    ///< "(function name(a, b) { ... })", line for line as the source.
    int line = 1;        ///< Of the header, counted from 1.
    QSet<QString> calls; ///< The names that the body calls, but not its methods or the language's words.
};

/// Reads the procedures `name(a, b) { ... }` of a script. Inside a body the words `result` (in any letter
/// case) and `exit` take their meaning; everything else is JavaScript and is left to the engine. Texts and
/// comments are skipped whole, so that a brace or a word in them means nothing.
TResult<std::vector<TScriptProcedure>> translateScript(const QString& source);

/// The variable that holds a procedure's answer inside its function.
inline constexpr char scriptResultVariable[] = "result$";
