/*
 * Answers a calculation request by unpacking its arguments and running either a script sent whole
 * or a procedure known by name. A name the calculator lacks is looked up in "Calculations" and
 * defined there and then, and noted in m_stored. forgetStored drops just those noted names, so the
 * functions registered by the constructor stay.
 */
#include "server/TCalcService.h"

#include "data/Packing.h"
#include "data/ServerText.h"
#include "server/CSiteDatabase.h"
#include "server/TGraphFunctions.h"
#include "server/TRecordStore.h"
#include "server/TTemplateParams.h"

#include <QTextCodec>

namespace {

/// Scripts arrive in UTF-8 or in the server's encoding; the calculator reads the latter.
QByteArray scriptText(const QByteArray& text)
{
    // Bytes that are not valid UTF-8 are taken to be in the server's encoding already and pass
    // unchanged: 0xCF followed by 0xF0 is such a pair.
    QTextCodec::ConverterState state;
    const auto decoded = QTextCodec::codecForName("UTF-8")->toUnicode(text.constData(), text.size(), &state);
    return state.invalidChars == 0 ? toServerText(decoded) : text;
}

// The brace is the whole test: text with a `{` is run, anything else is looked up as a name.
bool isScript(const QByteArray& name)
{
    return name.contains('{');
}

} // namespace

TCalcService::TCalcService(CSiteDatabase& db, TRecordStore& store, const TLiveNetwork& network)
    : m_db(db), m_store(store)
{
    addTableFunctions(m_calculator);
    addGraphFunctions(m_calculator, network, m_db);
    addTemplateFunctions(m_calculator, m_db);
    // The function keeps `this`, so the service must stay at one address while its calculator is
    // in use.
    m_calculator.addFunction("_ModelTableByName", 1,
                             [this](std::span<const CVar> arguments) -> TResult<CVar> {
                                 auto table = m_store.modelTable(arguments[0].toBytes());
                                 if (!table)
                                     return CVar(); // scripts test the type of what they get
                                 return CVar(std::move(*table));
                             });
    m_calculator.setTimeLimit(timeLimitMs);
}

TReply TCalcService::calcExec(TRequestContext& context)
{
    CVar given;
    if (!context.request.payload.isEmpty() && CVarFromBuff(&given, context.request.payload) != NUOk)
        return refusal(ReplyMalformed, "Аргументы вычисления повреждены");
    // An array carries the arguments one by one; any other variant is the only one.
    CVar::Array arguments;
    // To pass one array as the only argument, a caller wraps it in another: [[1, 2]] gives one
    // argument, [1, 2] gives two. An empty payload leaves `given` empty and gives none.
    if (given.type() == CVarType::Arr)
        arguments = given.items();
    else if (given.type() != CVarType::Empty)
        arguments.push_back(given);

    const auto& name = context.request.name;
    TResult<CVar> result = TFailure{};
    if (isScript(name)) {
        result = m_calculator.runScript(scriptText(name), arguments);
    } else {
        // A name already defined is not read from the database again, so an edited procedure takes
        // effect only after forgetStored.
        if (!m_calculator.has(name))
            if (auto defined = defineStored(name); !defined)
                return refusal(ReplyNotFound, defined.error());
        result = m_calculator.call(name, arguments);
    }
    if (!result)
        return refusal(ReplyFailed, "Вычисление не выполнено: " + result.error());
    return answer(CVarToBuff(*result));
}

TResult<> TCalcService::defineStored(const QByteArray& name)
{
    auto found =
        m_db.run("SELECT \"source\" FROM \"Calculations\" WHERE \"name\" = ?", {fromServerText(name)});
    if (!found)
        return found.failure();
    if (!found->next())
        return TFailure{QString("Нет вычисления %1").arg(fromServerText(name))};
    const auto source = toServerText(found->value(0).toString());
    if (auto defined = m_calculator.define(source); !defined)
        return TFailure{
            QString("Вычисление %1 не компилируется: %2").arg(fromServerText(name), defined.error())};
    // A source may compile and yet define some other name; without this test the call that follows
    // would ask for a function that is not there.
    if (!m_calculator.has(name))
        return TFailure{QString("Текст вычисления %1 не определяет его").arg(fromServerText(name))};
    m_stored.insert(name);
    return {};
}

// Each noted name leaves the calculator, so the next call finds `has` false and goes back to the
// table.
void TCalcService::forgetStored()
{
    for (const auto& name : std::as_const(m_stored))
        m_calculator.forget(name);
    m_stored.clear();
}
