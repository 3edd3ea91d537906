/*
 * Carries out the user functions that a script calls through the calculator. `_CalcFunCall` checks
 * the call, wraps the stack and the binding in a `TCall` and picks the handler by the called
 * function's tag. Arguments arrive in the stack's slots from 0 on, and a result overwrites slot 0,
 * so a handler has to read its first argument before it answers. A handler that fails logs a line
 * and returns `NUCallFailed`.
 */
#include "binding/TSchCalcFunctions.h"

#include "binding/SchStaticTables.h"
#include "binding/TSchBind.h"
#include "client/CVorCliMod.h"
#include "data/NUCalc.h"
#include "data/NUStatus.h"
#include "scheme/CSchModel.h"
#include "viewer/CVorSchemeView.h"

#include <QTextCodec>

// The seven functions that scheme scripts call: traces, element properties, measurements and host
// commands. Texts come and go in the session's 8-bit encoding.

namespace {

// These are the tags of the calculator's functions, and each less one is the function's place in
// `USER_FUN_NAM`; the two must stay in step.
enum Function : int {
    FileTrace = 1,
    SdePropGet = 2,
    SdePropSet = 3,
    SdeParam = 4,
    ParamGet = 5,
    AppCommand = 6,
    FileTraceExt = 7,
};

constexpr int traceLevel = 5;
constexpr int errorLevel = 2;

/// One call of a user function: its arguments in the stack's slots, its result in the first.
class TCall
{
public:
    TCall(NUCalcStack& stack, TSchBind& bind, int function)
        : m_stack(stack), m_bind(bind), m_function(function)
    {}

    // Does not check the index. `_CalcFunCall` lets a call through only with at least three slots,
    // so 0 to 2 may be used.
    CVar& slot(int i) { return m_stack.vars[size_t(i)]; }
    QString text(int i)
    {
        // The cast changes the slot itself, so a type test made after this sees a text.
        CVarCast(&slot(i), CVarType::Str);
        return decoded(slot(i).toBytes());
    }
    QString decoded(const QByteArray& bytes) const { return m_bind.codec->toUnicode(bytes); }
    QByteArray encoded(const QString& text) const { return m_bind.codec->fromUnicode(text); }

    /// An int slot, or a text slot holding a decimal number; anything else names no element.
    int rtid(int i)
    {
        const CVar& var = slot(i);
        if (var.type() == CVarType::Int)
            return var.toInt();
        // A text " 42 " gives 42; "42a" does not convert and gives 0.
        return var.type() == CVarType::Str ? var.toBytes().trimmed().toInt() : 0;
    }
    /// The scheme model, when it has an item of the element.
    CSchModel* modelOf(int rtid) const
    {
        CSchModel* model = m_bind.view ? m_bind.view->model() : nullptr;
        return model && model->getZironItemFromId(rtid, 1, 1) ? model : nullptr;
    }
    /// A property name: a text slot, decoded; anything else names none.
    QString name(int i) { return slot(i).type() == CVarType::Str ? decoded(slot(i).toBytes()) : QString(); }
    TSchBind& bind() const { return m_bind; }

    // Without a module the line is dropped, yet `fail` still reports the failure to the
    // calculator.
    void log(int level, const QString& line) const
    {
        if (!m_bind.module)
            return;
        const QString scheme = m_bind.view ? m_bind.view->fileName() : QString();
        m_bind.module->LogFile(
            level, QStringLiteral("%1(%2)").arg(QLatin1String(USER_FUN_NAM[m_function - 1]), scheme), line);
    }
    // Returns the failure code so that a handler can log and leave in one statement.
    int fail(const QString& line) const
    {
        log(errorLevel, line);
        return NUCallFailed;
    }
    int noElement(int rtid) const
    {
        return fail(QStringLiteral("Не найден графический элемент схемы с RTID=%1").arg(rtid));
    }

private:
    NUCalcStack& m_stack;
    TSchBind& m_bind;
    int m_function;
};

int sdePropGet(TCall& call)
{
    const int rtid = call.rtid(0);
    CSchModel* model = call.modelOf(rtid);
    if (!model)
        return call.noElement(rtid);
    const QString name = call.name(1);
    // A name that is empty or no text answers an empty text and does not fail the call. `rtid` was
    // copied out earlier because this overwrites its slot.
    CVarSetStr(&call.slot(0), name.isEmpty() ? QByteArray() : call.encoded(model->propGet(rtid, 1, name)));
    return NUOk;
}

int sdePropSet(TCall& call)
{
    const int rtid = call.rtid(0);
    CSchModel* model = call.modelOf(rtid);
    if (!model)
        return call.noElement(rtid);
    // Without a usable name nothing is set and the call still succeeds. The value is cast to text,
    // so a script may pass a number.
    if (const QString name = call.name(1); !name.isEmpty())
        model->propSet(rtid, 1, name, call.text(2));
    return NUOk;
}

int sdeParam(TCall& call)
{
    const int rtid = call.rtid(0);
    // Looks in the binding, not in the scheme model as the property functions do: the element must
    // be bound, but no view is needed.
    const TSchBindSde* sde = call.bind().FindSde(rtid);
    if (!sde)
        return call.noElement(rtid);
    // Measurements are numbered through all equipment objects of the element, in file order: with
    // two objects of 2 and 3 measurements, number 3 is the second one of the second object.
    QVector<const TSchBindMeas*> measurements;
    for (const TSchBindTech* tech : sde->techs)
        for (const TSchBindMeas* meas : tech->meas)
            measurements.append(meas);

    // A reference into slot 1, which stays valid because the answers below go to slot 0.
    const CVar& which = call.slot(1);
    // Either -1 or an empty text asks for all measurements, so this test has to come before the
    // branches for a number and a name.
    const bool all = (which.type() == CVarType::Int && which.toInt() == -1)
                     || (which.type() == CVarType::Str && which.toBytes().isEmpty());
    if (all) {
        CVar::Array indexes;
        for (const TSchBindMeas* meas : measurements)
            indexes.emplace_back(meas->calcIndex);
        // An element without measurements answers an empty value, not an array of no items.
        if (indexes.empty())
            CVarSetEmpty(&call.slot(0));
        else
            CVarSetArr(&call.slot(0), std::move(indexes));
    } else if (which.type() == CVarType::Int) {
        const int n = which.toInt();
        // Negative numbers other than -1 end up here too and answer an empty value, as do numbers
        // past the end.
        if (n >= 0 && n < measurements.size())
            CVarSetInt(&call.slot(0), measurements[n]->calcIndex);
        else
            CVarSetEmpty(&call.slot(0));
    } else if (which.type() == CVarType::Str) {
        const QString prop = call.decoded(which.toBytes());
        // When several measurements drive the same property, the first in file order is answered.
        const auto found =
            std::find_if(measurements.begin(), measurements.end(), [&](const TSchBindMeas* meas) {
                return meas->prop.compare(prop, Qt::CaseInsensitive) == 0;
            });
        if (found != measurements.end())
            CVarSetInt(&call.slot(0), (*found)->calcIndex);
        else
            CVarSetEmpty(&call.slot(0));
    }
    return NUOk;
}

/// The value as a script reads it: an int for a bool and an int, a double for a double.
CVar valueOf(const TSchBindMeas& meas)
{
    // A measurement without a value gives a default-made `CVar`.
    switch (meas.valueKind) {
    case MeasValueKind::Bool:
        return CVar(meas.boolByte() != 0 ? 1 : 0);
    case MeasValueKind::Int:
        return CVar(int(meas.value.asInt));
    case MeasValueKind::Double:
        return CVar(meas.value.asDouble);
    default:
        return {};
    }
}

QString valueText(const TSchBindMeas& meas)
{
    switch (meas.valueKind) {
    case MeasValueKind::Bool:
        return meas.boolByte() != 0 ? QStringLiteral("true") : QStringLiteral("false");
    case MeasValueKind::Int:
        return QString::number(meas.value.asInt);
    case MeasValueKind::Double:
        // Six significant digits: 1234567.0 becomes "1.23457e+06". A script that needs the full
        // number reads DATA, not VALUE.
        return QString::number(meas.value.asDouble, 'g', 6);
    default:
        return {};
    }
}

/// A property of a measurement by key, as `_ParamGet` answers it.
CVar measProperty(const TCall& call, const TSchBindMeas& meas, const QString& key)
{
    // The keys tested before `known` is used are answered even while the measurement has no value;
    // VALUE is then an empty text. The keys after it need a value.
    const bool known = meas.valueKind != MeasValueKind::None;
    auto is = [&key](const char* name) { return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("RTID"))
        return CVar(meas.tech && meas.tech->sde ? meas.tech->sde->rtid : 0);
    if (is("PROP"))
        return CVar(call.encoded(meas.prop));
    if (is("VALUE"))
        return CVar(call.encoded(valueText(meas)));
    if (is("HINT"))
        return CVar(QByteArray());
    if (is("LOCID"))
        return CVar(int(meas.id));
    // Counts the measurements of the one equipment object, not of the whole element.
    if (is("COUNT"))
        return CVar(meas.tech ? int(meas.tech->meas.size()) : 0);
    if (!known)
        return {};
    // The order is fixed for scripts that index the array: time, value, flags, DTCP.
    if (is("MEAS"))
        return CVar(CVar::Array{CVar(meas.valueTime), valueOf(meas), CVar(int(meas.valueFlags)),
                                CVar(meas.valueDtcp)});
    if (is("DATA"))
        return valueOf(meas);
    if (is("TIME") || is("TIMEHIGH") || is("TIMELOW"))
        return CVar(meas.valueTime);
    if (is("FLAG"))
        return CVar(int(meas.valueFlags));
    if (is("DTCP"))
        return CVar(meas.valueDtcp);
    return {};
}

int paramGet(TCall& call)
{
    // An index that is not an int is looked up as 0; an index that is not in the table gives null
    // and fails the call.
    const int index = call.slot(0).type() == CVarType::Int ? call.slot(0).toInt() : 0;
    const TSchBindMeas* meas = call.bind().measByIndex.value(index);
    if (!meas)
        return call.fail(QStringLiteral("Элемент измерения не найден"));
    // The key is a text or an array of exactly a text and an int. The int must be there, but its
    // value is not used.
    const CVar& key = call.slot(1);
    QByteArray name;
    if (key.type() == CVarType::Str)
        name = key.toBytes();
    else if (key.type() == CVarType::Arr && key.items().size() == 2 && key.items()[0].type() == CVarType::Str
             && key.items()[1].type() == CVarType::Int)
        name = key.items()[0].toBytes();
    else
        return call.fail(QStringLiteral("Некорректные параметры"));
    // An unknown key answers an empty value and the call still succeeds.
    call.slot(0) = measProperty(call, *meas, call.decoded(name));
    return NUOk;
}

int appCommand(TCall& call)
{
    CVarCast(&call.slot(0), CVarType::Str);
    CVarCast(&call.slot(1), CVarType::Str);
    // The block takes raw pointers into these two arrays, so they must live until `doCall`
    // returns.
    QByteArray command = call.slot(0).toBytes();
    QByteArray data = call.slot(1).toBytes();
    TCliCallBlock block;
    block.command = command.data();
    block.data = data.data();
    if (call.bind().module)
        call.bind().module->doCall(CliCall::Run, &block);
    return NUOk;
}

} // namespace

int _CalcFunCall(NUCalcStack* stack)
{
    // A call that does not meet these conditions is passed over with `NUOk`, so the script runs
    // on.
    if (!stack || !stack->called || stack->vars.size() < 3)
        return NUOk;
    const int function = int(stack->called->tag);
    auto* bind = static_cast<TSchBind*>(NUCalcUserData(stack->calc));
    // Keeps the tag within 1 to 7, which `TCall::log` relies on when it indexes `USER_FUN_NAM`.
    if (function < FileTrace || function > FileTraceExt || !bind)
        return NUOk;
    TCall call(*stack, *bind, function);
    switch (function) {
    case FileTrace:
        call.log(traceLevel, call.text(0));
        return NUOk;
    case SdePropGet:
        return sdePropGet(call);
    case SdePropSet:
        return sdePropSet(call);
    case SdeParam:
        return sdeParam(call);
    case ParamGet:
        return paramGet(call);
    case AppCommand:
        return appCommand(call);
    case FileTraceExt:
        // The script picks the level itself; a level outside 1 to 5, or one that is not an int,
        // drops the line without failing the call.
        if (call.slot(0).type() == CVarType::Int && call.slot(0).toInt() >= 1 && call.slot(0).toInt() <= 5)
            call.log(call.slot(0).toInt(), call.text(1));
        return NUOk;
    }
    return NUOk;
}
