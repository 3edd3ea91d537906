/*
 * Checks requests to enter a value by hand and reports the accident flags that belong to a set of
 * objects. `test` and `value` both go through `allowed`, so the answer to a trial question and the
 * real entry follow the same rules. `value` only builds the value and stores nothing itself.
 * `measAlarm` maps the requested keys to their owners with `flagOwner`, then joins the flags'
 * database rows with their current values.
 */
#include "server/TManualInput.h"

#include "data/Packing.h"
#include "data/ServerText.h"
#include "server/CSiteDatabase.h"
#include "server/TSession.h"
#include "server/TUserRights.h"
#include "server/TValueStore.h"

#include <QSet>

namespace {

// `allowed` admits just these two classes; `value` takes 0 or 1 for the first and a finite number
// for the second.
constexpr int signalClass = 1;
constexpr int analogClass = 3;
constexpr char lineClass[] = "ACLineSegment";

// The row built in `measAlarm` must list its values in this order and with these types.
const NURField measAlarmFields[] = {
    {"locId", NURFieldType::Int32, 0, 0},   {"VAL", NURFieldType::Int32, 0, 1},
    {"FLG", NURFieldType::Int32, 0, 2},     {"_is_edit_", NURFieldType::Bool, 0, 3},
    {"objClass", NURFieldType::Memo, 0, 4}, {"objName", NURFieldType::Memo, 0, 5},
};

} // namespace

TReply TManualInput::test(TRequestContext& context)
{
    bool number = false;
    const int id = context.request.payload.trimmed().toInt(&number);
    if (!number)
        return refusal(ReplyMalformed, "Проверка ручного ввода: нужен номер измерения");
    const auto target = allowed(context, id);
    // A denial is still a successful reply: "0" is the answer and the reason goes in the text.
    // Only a payload that is no number is refused.
    if (!target)
        return {ReplyOk, toServerText(target.error()), "0"};
    return answer("1");
}

TResult<TMeasValue> TManualInput::value(const TRequestContext& context)
{
    const QByteArray& payload = context.request.payload;
    const int split = payload.indexOf(';');
    bool number = false;
    // Without a ';' `number` stays false, so a missing separator and a bad id end in the same
    // failure.
    const int id = split < 0 ? 0 : payload.left(split).trimmed().toInt(&number);
    if (!number)
        return TFailure{QStringLiteral("Ручной ввод: нужно \"номер;значение\"")};
    const auto target = allowed(context, id);
    if (!target)
        return TFailure{target.error()};
    // Only the first ';' separates: "17;3.5" gives id 17 and text "3.5", while "17;3;5" leaves
    // "3;5", which is rejected as a value.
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

// The measurement is checked before the user's right, so a user without the right still learns
// first that an id is unknown, not enterable or out of service.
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

// Accepts the key of a measurement or of an object: a measurement is first replaced by its
// equipment, and a key that matches no measurement is taken as the object itself.
QByteArray TManualInput::flagOwner(const QByteArray& key)
{
    QByteArray equipment = key;
    if (auto meas = m_db.run("SELECT \"PowerSystemResourceKey\" FROM \"Measurement\" WHERE \"KeyLink\" = ?",
                             {fromServerText(key)});
        meas && meas->next())
        equipment = toServerText(meas->value(0).toString());
    // The left join keeps an object that has no "Equipment" row; its container then reads as null
    // and the result is empty.
    auto object =
        m_db.run("SELECT i.\"ClassName\", e.\"EquipmentContainerKey\" FROM \"IdentifiedObject\" i "
                 "LEFT JOIN \"Equipment\" e ON e.\"KeyLink\" = i.\"KeyLink\" WHERE i.\"KeyLink\" = ?",
                 {fromServerText(equipment)});
    if (!object || !object->next())
        return {};
    // A line has a flag of its own; anything else answers with that of its substation.
    if (object->value(0).toString() == QLatin1String(lineClass))
        return equipment;
    return toServerText(object->value(1).toString());
}

TReply TManualInput::measAlarm(TRequestContext& context)
{
    const bool mayEdit = m_rights.has(context.session.userKey, TUserRights::manualInput);
    CTablePacker packer(measAlarmFields);
    // Several keys can lead to one owner, for example two devices of the same substation; its
    // flags are listed once, at the first of them.
    QSet<QByteArray> owners;
    for (const QByteArray& key : context.request.payload.split(',')) {
        const QByteArray owner = flagOwner(key.trimmed());
        if (owner.isEmpty() || owners.contains(owner))
            continue;
        owners.insert(owner);
        auto flags = m_db.run("SELECT m.\"locId\", m.\"inService\", i.\"ClassName\", i.\"name_\" "
                              "FROM \"Measurement\" m JOIN \"IdentifiedObject\" i "
                              "ON i.\"KeyLink\" = m.\"PowerSystemResourceKey\" "
                              "WHERE m.\"PowerSystemResourceKey\" = ? AND m.\"type_loc\" = 'accident' "
                              "ORDER BY m.\"locId\"",
                              {fromServerText(owner)});
        // A failed query refuses the whole request, and the rows packed so far are dropped.
        if (!flags)
            return refusal(ReplyFailed, flags.error());
        while (flags->next()) {
            const int id = flags->value(0).toInt();
            const auto current = m_values.valueAt(id, 0.0);
            // A flag with no current value, or with a null one, is reported as not raised.
            const bool raised = current && !current->value.isNull() && current->value.toDouble() != 0;
            const bool line = flags->value(2).toString() == QLatin1String(lineClass);
            // Editable needs both the user's right and a flag in service, as `allowed` demands, so
            // the offer to edit agrees with those two checks.
            const NURVar row[] = {NURVar(id),
                                  NURVar(int(raised)),
                                  NURVar(int(current ? current->flags : 0)),
                                  NURVar(mayEdit && flags->value(1).toBool()),
                                  NURVar(line ? "Line" : "Substation"),
                                  NURVar(flags->value(3).toString())};
            packer.append(row);
        }
    }
    return answer(packer.finish());
}
