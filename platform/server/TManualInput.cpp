#include "server/TManualInput.h"

#include "data/ServerText.h"
#include "server/CSiteDatabase.h"
#include "server/TSession.h"
#include "server/TUserRights.h"

namespace {

constexpr int signalClass = 1;
constexpr int analogClass = 3;

} // namespace

TReply TManualInput::test(TRequestContext& context)
{
    bool number = false;
    const int id = context.request.payload.trimmed().toInt(&number);
    if (!number)
        return refusal(ReplyMalformed, "Проверка ручного ввода: нужен номер измерения");
    const auto target = allowed(context, id);
    if (!target)
        return {ReplyOk, toServerText(target.error()), "0"};
    return answer("1");
}

TResult<TMeasValue> TManualInput::value(const TRequestContext& context)
{
    const QByteArray& payload = context.request.payload;
    const int split = payload.indexOf(';');
    bool number = false;
    const int id = split < 0 ? 0 : payload.left(split).trimmed().toInt(&number);
    if (!number)
        return TFailure{QStringLiteral("Ручной ввод: нужно \"номер;значение\"")};
    const auto target = allowed(context, id);
    if (!target)
        return TFailure{target.error()};
    const QByteArray text = payload.mid(split + 1).trimmed();
    TMeasValue value;
    value.id = id;
    value.flags = ValueFlag::manualInput;
    if (target->measClass == signalClass) {
        // A signal has two values; anything else would be read by every workstation as it pleases.
        if (text != "0" && text != "1")
            return TFailure{QString("Ручной ввод измерения %1: нужно 0 или 1").arg(id)};
        value.value = NURVar(text == "1");
    } else {
        bool read = false;
        const double entered = text.toDouble(&read);
        if (!read || !qIsFinite(entered))
            return TFailure{QString("Ручной ввод измерения %1: нужно число").arg(id)};
        value.value = NURVar(entered);
    }
    return value;
}

TResult<TManualInput::Target> TManualInput::allowed(const TRequestContext& context, int id)
{
    auto row = m_db.run("SELECT \"measClass\", \"type_loc\", \"inService\" FROM \"Measurement\" "
                        "WHERE \"locId\" = ? LIMIT 1",
                        {id});
    if (!row)
        return TFailure{row.error()};
    if (id == 0 || !row->next())
        return TFailure{QString("Нет измерения %1").arg(id)};
    const int measClass = row->value(0).toInt();
    if (row->value(1).toString() == QLatin1String("state")
        || (measClass != signalClass && measClass != analogClass))
        return TFailure{QString("Измерение %1 не вводится вручную").arg(id)};
    if (!row->value(2).toBool())
        return TFailure{QString("Измерение %1 выведено из работы").arg(id)};
    if (!m_rights.has(context.session.userKey, TUserRights::manualInput))
        return TFailure{QStringLiteral("Нет права на ручной ввод")};
    return Target{id, measClass};
}
