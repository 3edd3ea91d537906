/*
 * Runs the scripts of a scheme through the binding and judges them mainly by the lines they log. A
 * test reads a scheme, may then set values, and calls CalcPrepare, which compiles the scripts,
 * numbers the measurements and looks up the handlers; only then can a handler run. A failure in
 * preparation or in a handler takes the calculator, the handlers and the indices away together.
 * The log lines gather in the module, so tests clear them before the step they look at.
 */
#include "BindingReader.h"

#include "client/CVorCliMod.h"
#include "data/NUCalc.h"

#include <gtest/gtest.h>

namespace {

/// A module that keeps its log lines as "level source: text".
class TLogModule : public CVorCliMod
{
public:
    TLogModule() : CVorCliMod(nullptr) {}
    void LogFile(int level, const QString& source, const QString& text) override
    {
        // Source and text go in with one call, so a "%3" inside the source is not taken for a
        // place to fill.
        lines << QStringLiteral("%1 %2: %3").arg(level).arg(source, text);
    }
    QStringList lines;
};

/// An element with three measurements on two equipment objects, and one without any. Each test adds its
/// scripts and handler names.
QString scheme(const QString& attributes, const QString& scripts)
{
    // Element 10 has measurements 3, 4 and 5 over two equipment objects, and element 20 has none.
    // Measurement 6 is the aligned one. The handlers named here for the click and for measurement
    // 3 are reported as missing unless a test's script defines them.
    return QStringLiteral(R"(<drawing><scheme caption="Проба" %1/>
  <sdeobject rtid="10" onclick="Нажатие"/><techobject rtid="100" equip="kA"/>
    <meas id="3" prop="значение" ondata="Данные"/><meas id="4" prop="Положение"/>
    <techobject rtid="101" equip="kB"/><meas id="5" prop="текст"/>
  <sdeobject rtid="20"/><techobject rtid="200" equip=""/>
  <sdeobject rtid="30"/><techobject rtid="300" equip="kC"/><meas id="6" prop="значение" align="day"/>
  %2
</drawing>)")
        .arg(attributes, scripts);
}

QString script(const QString& source)
{
    // CDATA lets a script hold quotes, "<" and "&" unescaped.
    return QStringLiteral("<script><![CDATA[%1]]></script>").arg(source);
}

class BindCalc : public testing::Test
{
protected:
    // Stops short of CalcPrepare, for tests that set values or handler names first.
    void read(const QString& attributes, const QString& scripts)
    {
        readBinding(bind, scheme(attributes, scripts));
        bind.Prepare();
    }
    bool prepare(const QString& attributes, const QString& scripts)
    {
        read(attributes, scripts);
        return bind.CalcPrepare();
    }
    // The id must be one of the scheme's, as the result is dereferenced unchecked.
    TSchBindMeas& meas(int id) { return *bind.FindMeas(id); }
    /// Runs the scheme's load procedure and gives the lines it traced.
    QStringList traced()
    {
        module.lines.clear();
        EXPECT_TRUE(bind.CalcExecute(bind.onloadHandler));
        QStringList texts;
        // Drops level and source by cutting at the first ": "; a later one within the text stays.
        for (const QString& line : module.lines)
            texts << line.section(QStringLiteral(": "), 1);
        return texts;
    }

    // Declared before the binding, which holds a pointer to it, so that it is built first and
    // destroyed last.
    TLogModule module;
    TSchBind bind{&module};
};

} // namespace

// Having no scripts is no failure: the calculator exists, and running the empty load handler just
// gives false.
TEST_F(BindCalc, aSchemeWithoutScriptsPreparesACalculatorThatRunsNothing)
{
    ASSERT_TRUE(prepare({}, {}));
    EXPECT_TRUE(bind.calc);
    EXPECT_FALSE(bind.onloadHandler);
    EXPECT_FALSE(bind.CalcExecute(bind.onloadHandler));
    // Indices follow the live list, then the aligned one: every measurement has one.
    int index = 0;
    for (const auto* list : {&bind.meas, &bind.measAligned})
        for (const auto& m : *list) {
            // Counting starts at 1, which leaves 0 for a measurement without an index.
            // FindMeasById takes this index, whereas FindMeas takes the id from the file.
            EXPECT_EQ(m->calcIndex, ++index);
            EXPECT_EQ(bind.FindMeasById(index), m.get());
        }
    EXPECT_EQ(bind.measAligned.back()->calcIndex, index);
    // The two handlers named in the scheme are missing, each said once.
    EXPECT_EQ(module.lines, (QStringList{"2 TSchBind::CalcPrepare: Процедура не найдена Нажатие",
                                         "2 TSchBind::CalcPrepare: Процедура не найдена Данные"}));
}

TEST_F(BindCalc, preparationFailuresLeaveNoCalculator)
{
    const struct {
        const char* what;
        QString source;
        QString line;
    } cases[] = {
        {"an undefined function", "Загрузка() { НетТакой(1); }", "Нарушение целостности ссылок"},
        {"a syntax error", "Загрузка() { var ; ( }",
         "Синтаксическая ошибка в процедуре Загрузка() { var ; ( }"},
    };
    for (const auto& c : cases) {
        module.lines.clear();
        // The binding is shared by the rounds, so the scheme of the round before has to go first.
        bind.Clear();
        EXPECT_FALSE(prepare(QStringLiteral("onload=\"Загрузка\""), script(c.source))) << c.what;
        EXPECT_FALSE(bind.calc) << c.what;
        EXPECT_FALSE(bind.calcStack) << c.what;
        EXPECT_FALSE(bind.onloadHandler) << c.what;
        EXPECT_EQ(meas(3).calcIndex, 0) << c.what;
        // Exactly one line: the missing click and data handlers, which a successful preparation
        // reports, are not mentioned.
        EXPECT_EQ(module.lines, QStringList{"2 TSchBind::CalcPrepare: " + c.line}) << c.what;
    }
}

// Load and timer procedures take no parameter, click and data procedures one. A wrong count
// empties that handler alone, and preparation still succeeds.
TEST_F(BindCalc, handlersWithTheWrongParameterCountStayEmpty)
{
    ASSERT_TRUE(prepare(QStringLiteral("onload=\"Загрузка\" ontimer=\"Таймер\""),
                        script("Загрузка() { } Таймер(a, b) { } Нажатие(r) { } Данные(i) { }")));
    EXPECT_TRUE(bind.onloadHandler);
    EXPECT_FALSE(bind.ontimerHandler);
    EXPECT_TRUE(bind.FindSde(10)->onclickHandler);
    EXPECT_TRUE(meas(3).ondataHandler);
    EXPECT_EQ(module.lines,
              QStringList{"2 TSchBind::CalcPrepare: Недопустимое количество параметров в процедуре Таймер"});
}

TEST_F(BindCalc, measurementsAreReadByTheirIndex)
{
    // An index of -1 asks for all measurements of the element, a number for one by position, and a
    // text for one by its prop, in any letter case. What isn't found has type 0, as does the list
    // of an element without measurements.
    read(QStringLiteral("onload=\"Загрузка\""), script(R"(
Данные(i) { }
Загрузка() {
  var all, i;
  all = _SdeParam(10, -1);
  _FileTrace(len(all) + ":" + all[0] + "," + all[1] + "," + all[2]);
  _FileTrace(type(_SdeParam(10, 5)));
  _FileTrace(_SdeParam("10", 1) + "/" + _SdeParam(10, "положение") + "/" + type(_SdeParam(20, -1)));
  i = _SdeParam(10, "ПОЛОЖЕНИЕ");
  _FileTrace(_ParamGet(i, "vAlUe") + " " + type(_ParamGet(i, "DATA")) + " " + _ParamGet(i, "DATA"));
  _FileTrace(_ParamGet(i, "FLAG") + " " + _ParamGet(i, ["RTID", 0]) + " " + _ParamGet(i, "COUNT"));
  i = _SdeParam(10, 0);
  _FileTrace(_ParamGet(i, "VALUE") + " " + _ParamGet(i, "PROP") + " " + _ParamGet(i, "LOCID"));
  _FileTrace((_ParamGet(i, "TIMEHIGH") == _ParamGet(i, "TIME")) + " " + (_ParamGet(i, "TIMELOW") == 1780000000.5));
  _FileTrace(len(_ParamGet(i, "MEAS")) + " " + _ParamGet(i, "MEAS")[1]);
  i = _SdeParam(10, 2);
  _FileTrace("[" + _ParamGet(i, "VALUE") + "] " + type(_ParamGet(i, "DATA")) + " " + type(_ParamGet(i, "куда")));
  _FileTraceExt(0, "нет");
  _FileTraceExt(6, "нет");
  _FileTraceExt(3, "уровень 3");
}
)"));
    meas(3).valueKind = MeasValueKind::Double;
    // More digits than VALUE shows: it gives 1.23457, while the entry in MEAS keeps 1.23456789.
    meas(3).value.asDouble = 1.23456789;
    meas(3).valueTime = 1780000000.5;
    meas(4).valueKind = MeasValueKind::Int;
    meas(4).value.asInt = 300;
    // Read back by the script in decimal, 2048 + 1 = 2049.
    meas(4).valueFlags = 0x801;
    ASSERT_TRUE(bind.CalcPrepare());
    const QStringList lines = traced();
    // Measurement 5 was given no value, hence the empty brackets and type 0. The trace calls with
    // levels 0 and 6 leave no line; the one with level 3 does.
    EXPECT_EQ(lines,
              (QStringList{
                  "3:" + QString::number(meas(3).calcIndex) + "," + QString::number(meas(4).calcIndex) + ","
                      + QString::number(meas(5).calcIndex),
                  "0", QString::number(meas(4).calcIndex) + "/" + QString::number(meas(4).calcIndex) + "/0",
                  "300 1 300", "2049 10 2", "1.23457 значение 3", "true true", "4 1.23456789", "[] 0 0",
                  "уровень 3"}));
    EXPECT_TRUE(module.lines.last().startsWith("3 _FileTraceExt("));
}

// Index 0 belongs to no measurement, so the call fails and the trace after it is never reached.
// The function and the handler each log a line, and the handlers of other measurements are lost as
// well.
TEST_F(BindCalc, aFailingFunctionSwitchesTheScriptsOff)
{
    ASSERT_TRUE(
        prepare(QStringLiteral("onload=\"Загрузка\""),
                script("Загрузка() { _ParamGet(0, \"VALUE\"); _FileTrace(\"не дошло\"); } Данные(i) { }")));
    module.lines.clear();
    EXPECT_FALSE(bind.CalcExecute(bind.onloadHandler));
    EXPECT_EQ(module.lines,
              (QStringList{"2 _ParamGet(): Элемент измерения не найден",
                           "2 Calc.On_Load(): Ошибка выполнения функции-обработчика (err=-48)"}));
    EXPECT_FALSE(bind.calc);
    EXPECT_FALSE(meas(3).ondataHandler);
    EXPECT_EQ(meas(3).calcIndex, 0);
}

TEST_F(BindCalc, changedValuesRunTheirHandlersUntilOneFails)
{
    // The first handler fails and takes the calculator with it; the second must not run, nor may the
    // walk read the list that the failure emptied.
    readBinding(bind, scheme(QString(), script(R"(
Данные(i) { _FileTrace("первый"); _ParamGet(i, 5); }
Второй(i) { _FileTrace("второй"); }
)")));
    bind.Prepare();
    // The scheme names no data handler for measurement 4. The name must be set before CalcPrepare,
    // which resolves it.
    meas(4).ondata = QStringLiteral("Второй");
    for (const int id : {3, 4}) {
        meas(id).valueKind = MeasValueKind::Int;
        meas(id).value.asInt = id;
    }
    ASSERT_TRUE(bind.CalcPrepare());
    // Both must count as changed, or the silence of the second handler would prove nothing.
    ASSERT_TRUE(meas(3).dataChanged && meas(4).dataChanged);
    bind.changedMeas = {&meas(3), &meas(4)};
    module.lines.clear();
    bind.CalcMeasChanged();
    EXPECT_FALSE(bind.calc);
    EXPECT_TRUE(bind.changedMeas.isEmpty());
    // The first handler's trace, the function's error and one line more for the failed handler;
    // the second handler adds none.
    ASSERT_EQ(module.lines.size(), 3);
    EXPECT_TRUE(module.lines[0].endsWith(": первый"));
    EXPECT_EQ(module.lines[1], "2 _ParamGet(): Некорректные параметры");
}
