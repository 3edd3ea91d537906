/*
 * Checks the script calculator: what procedures return, how they are defined and forgotten, and
 * how runs fail. Most tests go through run(), which hands over a source with its arguments and
 * turns the answer or the error into one line of text to compare. Others define procedures first
 * and call them by name, or add functions of their own that scripts can call. Several tests keep
 * one calculator through many scripts, so a failed or stopped run must not spoil the next one.
 */
#include "data/Calculator.h"
#include "data/ServerText.h"

#include <gtest/gtest.h>

namespace {

/// A variant as a test can write it down: "i:3", "d:2.5", "s:text", "[...]" or "" for empty.
std::string show(const CVar& var)
{
    switch (var.type()) {
    case CVarType::Empty:
        return "";
    case CVarType::Int:
        return "i:" + std::to_string(var.toInt());
    case CVarType::Dbl:
        return "d:" + QByteArray::number(var.toDouble()).toStdString();
    case CVarType::Str:
        return "s:" + var.toString().toStdString();
    case CVarType::Arr: {
        std::string text = "[";
        for (const CVar& item : var.items())
            text += (text.size() > 1 ? "," : "") + show(item);
        return text + "]";
    }
    default:
        return "table";
    }
}

// The source is converted to the server's encoding first, as the calculator expects. A failure
// starts with "failed: ", while a text made by a script starts with "s:", so the two cannot be
// confused.
std::string run(TCalculator& calculator, const QString& source, const std::vector<CVar>& arguments = {})
{
    const TResult<CVar> result = calculator.runScript(toServerText(source), arguments);
    return result ? show(*result) : "failed: " + result.error().toStdString();
}

} // namespace

TEST(Calculator, ProceduresAnswerThroughResult)
{
    struct Case {
        const char* name;
        const char* source;
        std::vector<CVar> arguments;
        const char* expected;
    };
    // A number's kind is chosen by its value on the way out: 2 * 1.25 gives the double 2.5, while
    // 4.0 gives the int 4. In the text case "Щи" has length 2 inside the script, which shows that
    // characters are counted there.
    const Case cases[] = {
        {"arithmetic", "f() { result = 1 + 2; }", {}, "i:3"},
        {"arguments, and Result in another case", "f(a, b) { Result = a * b; }", {2, 1.25}, "d:2.5"},
        {"a whole double comes back as an int", "f(a) { RESULT = a; }", {4.0}, "i:4"},
        {"== as a value", "f() { var a, b; a = 1; b = (a == 1); result = b; }", {}, "i:1"},
        {"exit leaves with what result holds", "f(x) { result = 1; if (x) exit; result = 2; }", {1}, "i:1"},
        {"exit not taken", "f(x) { result = 1; if (x) exit; result = 2; }", {0}, "i:2"},
        {"no result", "f() { var a; a = 1; }", {}, ""},
        {"texts are Windows-1251 outside",
         "f(s) { result = s + \"ъ\" + s.length; }",
         {CVar(QString::fromUtf8("Щи"))},
         "s:Щиъ2"},
        {"nested arrays", "f() { result = [1, \"a\", [2.5], []]; }", {}, "[i:1,s:a,[d:2.5],[]]"},
        {"element of an argument", "f(r) { result = r[1]; }", {CVar(CVar::Array{1, "b"})}, "s:b"},
        {"the first procedure runs and calls the others",
         "f() { result = g(1) + g(2); }\ng(x) { result = x * 10; }",
         {},
         "i:30"},
        {"a brace, result and exit in texts and comments mean nothing",
         "f() /* { */ { // }\n result = \"} exit result\"; /* } */ }",
         {},
         "s:} exit result"},
        {"a header with a blank and a line break before the brace",
         "fA1() \n{\n  var t;\n  t = 7;\n  result = t;\n}\n",
         {},
         "i:7"},
        {"loops and array building",
         "f(n) { var a = []; for (var i = 0; i < n; i++) a.push(i * i); result = a; }",
         {3},
         "[i:0,i:1,i:4]"},
        {"a member named result is left alone", "f() { var o = {result: 5}; result = o.result; }", {}, "i:5"},
        {"type and len",
         "f() { result = [type(), type(1), type(1.5), type(\"\"), type([]), len(\"abc\"), len([1, 2]), "
         "len(5)]; }",
         {},
         "[i:0,i:1,i:2,i:3,i:4,i:3,i:2,i:0]"},
        {"the var_ constants",
         "f() { result = [var_Int, var_Dbl, var_Str, var_Arr, var_Rec, var_Tbl]; }",
         {},
         "[i:1,i:2,i:3,i:4,i:8,i:9]"},
    };
    // One calculator serves all the cases. Many of them define f anew, so each run must use its
    // own source and not an earlier f.
    TCalculator calculator;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(run(calculator, QString::fromUtf8(test.source), test.arguments), test.expected);
    }
}

TEST(Calculator, DefinedProceduresStayUntilForgotten)
{
    TCalculator calculator;
    ASSERT_TRUE(calculator.define("twice(x) { result = x * 2; }\nnone() { }"));
    EXPECT_TRUE(calculator.has("twice"));
    EXPECT_EQ(calculator.argumentCount("twice"), 1);
    EXPECT_EQ(calculator.argumentCount("none"), 0);
    // -1 tells an unknown name from a procedure without arguments, which gives 0.
    EXPECT_EQ(calculator.argumentCount("other"), -1);
    const CVar three[] = {3};
    EXPECT_EQ(show(*calculator.call("twice", three)), "i:6");

    // A second definition under the same name replaces the first: 3 now gives 60 and not 6.
    ASSERT_TRUE(calculator.define("twice(x) { result = x * 20; }"));
    EXPECT_EQ(show(*calculator.call("twice", three)), "i:60");

    calculator.forget("twice");
    EXPECT_FALSE(calculator.has("twice"));
    EXPECT_FALSE(calculator.call("twice", three));
}

TEST(Calculator, BadScriptsFailAndDefineNothing)
{
    // The first three leave a brace, a text or a comment open. "f() { } g() { result = ( }" starts
    // with a good procedure, yet f must not stay behind when g is bad. The last three use the
    // names type, len and Math, which are already taken.
    const char* const sources[] = {
        "f() { result = 1;",
        "f() { result = \"open; }",
        "f() { /* open }",
        "f() { result = `x`; }",
        "f( { }",
        "{ result = 1; }",
        "f() { result = ; }",
        "f() { } g() { result = ( }",
        "type() { }",
        "f() { }\nlen() { }",
        "Math() { }",
    };
    TCalculator calculator;
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        EXPECT_FALSE(calculator.define(source));
        EXPECT_EQ(calculator.lastStatus(), NUScriptError);
        EXPECT_FALSE(calculator.has("f"));
    }
    // An unknown function is found only when the call is reached, so this script fails as it runs
    // and not as it is defined. The first 31 characters end right after the missing name.
    EXPECT_EQ(run(calculator, "f() { result = missing(1); }").substr(0, 31),
              "failed: ReferenceError: missing");
}

TEST(Calculator, AFailingFunctionStopsTheScriptWithItsText)
{
    TCalculator calculator;
    int calls = 0;
    // The counter is captured by reference, so the test can see whether a script got as far as
    // calling the function.
    calculator.addFunction("count", 0, [&](std::span<const CVar>) -> TResult<CVar> { return CVar(++calls); });
    calculator.addFunction("refuse", 1, [](std::span<const CVar> a) -> TResult<CVar> {
        return TFailure{QStringLiteral("отказ ") + a[0].toString()};
    });

    // The script catches the error, but a failed function still ends the whole run: count() after
    // the catch is never reached. The message puts the function's name before its own text.
    EXPECT_EQ(run(calculator, "f() { try { refuse(\"тут\"); } catch (e) { } count(); result = 1; }"),
              "failed: refuse: отказ тут");
    EXPECT_EQ(calculator.lastStatus(), NUCallFailed);
    EXPECT_EQ(calls, 0);
    // The number of arguments is checked before the function is entered. The next run proves it:
    // its first real call returns 1, so the counter had not moved.
    EXPECT_EQ(run(calculator, "f() { result = count(1); }"),
              "failed: count: ожидается аргументов: 0, передано: 1");
    EXPECT_EQ(run(calculator, "f() { result = count(); }"), "i:1");
    // A successful run also clears the status left by the failures.
    EXPECT_EQ(calculator.lastStatus(), NUOk);
}

TEST(Calculator, EndlessScriptsAreStoppedWithinTheLimit)
{
    // The second script catches errors inside its own loop, so the stop must not be something a
    // script can catch. The last two never loop but call themselves without end, and may fail by
    // the depth of calls before the time is up.
    const char* const sources[] = {
        "f() { for (;;) { } }",
        "f() { var a = 0; while (true) { try { a++; } catch (e) { } } }",
        "f() { result = g(1); }\ng(x) { result = g(x + 1); }",
        "f() { result = f(); }",
    };
    TCalculator calculator;
    calculator.setTimeLimit(300);
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        // Without the stop the run would never return, and the test would hit its time-out.
        EXPECT_EQ(run(calculator, source).substr(0, 7), "failed:");
        // The limit counts for each run anew: after a stop the same calculator still answers.
        EXPECT_EQ(run(calculator, "f() { result = 1; }"), "i:1");
    }
}

TEST(Calculator, ScriptsReachNothingButTheLanguageAndWhatIsAdded)
{
    // typeof gives "undefined" for a name that does not exist instead of raising an error, so each
    // line can be run as an ordinary script.
    const char* const unreachable[] = {
        "typeof Qt",   "typeof console",        "typeof print",    "typeof gc",
        "typeof qsTr", "typeof eval",           "typeof Function", "typeof Promise",
        "typeof this", "typeof XMLHttpRequest", "typeof require",  "typeof globalThis",
    };
    TCalculator calculator;
    for (const char* expression : unreachable) {
        SCOPED_TRACE(expression);
        EXPECT_EQ(run(calculator, QStringLiteral("f() { result = %1; }").arg(QLatin1String(expression))),
                  "s:undefined");
    }
    // The first two try to get at a function constructor, which builds code from a text, by way of
    // an existing function. The third assigns to a built-in name, and the fourth to a name that
    // was never declared, which must not create a global.
    const char* const escapes[] = {
        "f() { result = (function () { }).constructor(\"return this\")(); }",
        "f() { result = Object.getPrototypeOf(function* () { }).constructor(\"yield 1\"); }",
        "f() { type = 5; }",
        "f() { leaked = 5; }",
    };
    for (const char* source : escapes) {
        SCOPED_TRACE(source);
        EXPECT_EQ(run(calculator, source).substr(0, 7), "failed:");
    }
    // The attempt to overwrite type must have had no effect on the function.
    EXPECT_EQ(run(calculator, "f() { result = type(1); }"), "i:1");
}

TEST(Calculator, EndlessRecursionFailsOnAThreadOfItsOwnToo)
{
    std::string outcome;
    // The calculator is created, used and destroyed on the new thread. Such a thread may have a
    // smaller stack than the main one, so the limit on recursion has to fit the thread that runs
    // the script.
    std::unique_ptr<QThread> thread(QThread::create([&] {
        TCalculator calculator;
        outcome = run(calculator, "f() { result = g(1); }\ng(x) { result = [g(x + 1)]; }");
    }));
    thread->start();
    // Waiting for the thread to end comes before reading the outcome, which that thread writes
    // without a lock.
    ASSERT_TRUE(thread->wait(30000));
    // The error must be the engine's own RangeError for calls nested too deep, not a stop by the
    // time limit.
    EXPECT_EQ(outcome.substr(0, 19), "failed: RangeError:");
}
