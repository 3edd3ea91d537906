#include "server/TRemoteControl.h"

#include "data/Keys.h"
#include "data/NuxTime.h"
#include "data/ServerText.h"
#include "data/protocol/EventCodes.h"
#include "server/CSiteDatabase.h"
#include "server/TEventJournal.h"
#include "server/TSession.h"
#include "server/TUserRights.h"
#include "server/TUserStore.h"
#include "server/TValueStore.h"

#include <QSqlQuery>

namespace {

/// The timer only looks at the clock this often; the answers keep the clock's pace.
constexpr int lookMs = 200;

constexpr int signalClass = 1;
constexpr int switchPosition = 1;

TReply refused(const QString& text)
{
    return refusal(ReplyRefused, text);
}

std::optional<int> idOf(const QByteArray& text)
{
    bool number = false;
    const int id = text.trimmed().toInt(&number);
    return number && id > 0 ? std::optional(id) : std::nullopt;
}

} // namespace

TRemoteControl::TRemoteControl(Services services) : m_services(std::move(services))
{
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { watch(); });
}

TReply TRemoteControl::test(TRequestContext& context)
{
    const auto id = idOf(context.request.payload);
    if (!id)
        return refusal(ReplyMalformed, "Проверка телеуправления: нужен номер измерения");
    const auto found = device(*id);
    if (!found)
        return refusal(ReplyNotFound, found.error());
    if (const auto why = refusedFor(context.session, *found))
        return refused(*why);
    const auto position = present(*id);
    return {ReplyOk, "value=" + (position ? QByteArray::number(int(*position)) : QByteArray()), {}};
}

TReply TRemoteControl::command(TRequestContext& context)
{
    const QByteArray& payload = context.request.payload;
    const int first = payload.indexOf(';');
    const int second = first < 0 ? -1 : payload.indexOf(';', first + 1);
    const auto id = first < 0 ? std::nullopt : idOf(payload.left(first));
    const QByteArray value = second < 0 ? QByteArray() : payload.mid(first + 1, second - first - 1);
    if (!id || (value != "0" && value != "1"))
        return refusal(ReplyMalformed, "Телеуправление: нужно \"измерение;0 или 1;пароль\"");
    const bool commanded = value == "1";

    const auto found = device(*id);
    if (!found)
        return refusal(ReplyNotFound, found.error());
    if (const auto why = refusedFor(context.session, *found))
        return refused(*why);
    // Checked after the rest, so that a wrong password tells nothing about the device.
    if (!m_services.users.check(context.session.login, QString::fromUtf8(payload.mid(second + 1))))
        return refused(QStringLiteral("Неверный пароль"));
    if (present(*id) == commanded)
        return refused(commanded ? QStringLiteral("Коммутационный аппарат уже включён")
                                 : QStringLiteral("Коммутационный аппарат уже отключён"));

    const Running running{*found, commanded, context.session.userKey, CTimeUTC()};
    auto started = m_services.journal.record(event(EventCode::controlStarted, running));
    if (!started)
        return refusal(ReplyFailed, started.error());
    context.outbox.add(std::move(*started));
    m_running[*id] = running;
    if (!m_timer.isActive())
        m_timer.start(lookMs);
    return answer();
}

TResult<TRemoteControl::Device> TRemoteControl::device(int id)
{
    auto query = m_services.db.run(
        "SELECT \"KeyLink\", \"PowerSystemResourceKey\", \"measClass\", \"signalKind\", \"controllable\", "
        "\"inService\" FROM \"Measurement\" WHERE \"locId\" = ? ORDER BY rowid LIMIT 1",
        {id});
    if (!query)
        return query.failure();
    if (!query->next())
        return TFailure{QString("Нет измерения %1").arg(id)};
    Device device;
    device.id = id;
    device.measurement = toServerText(query->value(0).toString());
    device.equipment = toServerText(query->value(1).toString());
    device.position = query->value(2).toInt() == signalClass && query->value(3).toInt() == switchPosition;
    device.controllable = query->value(4).toBool();
    device.inService = query->value(5).toBool();
    return device;
}

std::optional<QString> TRemoteControl::refusedFor(const TSession& session, const Device& device)
{
    if (!device.position || !device.controllable)
        return QStringLiteral("Аппарат не управляется телемеханикой");
    if (!device.inService)
        return QStringLiteral("Измерение выведено из работы");
    if (!m_services.rights.has(session.userKey, TUserRights::remoteControl))
        return QStringLiteral("Нет права на телеуправление");
    if (const auto running = m_running.find(device.id); running != m_running.end())
        return QStringLiteral("tuvalue=\"%1\"").arg(running->second.value ? "true" : "false");
    auto marked = m_services.db.run(
        "SELECT 1 FROM \"Mark\" m JOIN \"MarkType\" t ON t.\"KeyLink\" = m.\"MarkType\" "
        "WHERE m.\"Equip\" = ? AND t.\"offTU\" = 1 "
        "AND (m.\"TimeDestroy\" IS NULL OR m.\"TimeDestroy\" = 0 OR m.\"TimeDestroy\" > ?) LIMIT 1",
        {fromServerText(device.equipment), CTimeUTC()});
    if (!marked)
        return marked.error();
    if (marked->next())
        return QStringLiteral("Телеуправление запрещено плакатом");
    return std::nullopt;
}

std::optional<bool> TRemoteControl::present(int id)
{
    const auto value = m_services.values.valueAt(id, 0.0);
    if (!value || value->value.isNull())
        return std::nullopt;
    return value->value.toInt() != 0;
}

TRemoteControl::Answer TRemoteControl::answerOf(const QByteArray& equipment)
{
    const auto listed = [&](const char* setting) {
        auto query = m_services.db.run("SELECT \"SVALUE\" FROM \"Settings\" WHERE \"KeyLink\" = ?",
                                       {QString::fromLatin1(setting)});
        if (!query || !query->next())
            return false;
        for (const QString& entry : query->value(0).toString().split(',', Qt::SkipEmptyParts)) {
            const QString id = entry.trimmed();
            if (siteKey("equipment", id) == equipment || toServerText(id) == equipment)
                return true;
        }
        return false;
    };
    if (listed(silentSetting))
        return Answer::Silent;
    return listed(refusingSetting) ? Answer::Refuses : Answer::Moves;
}

TEvent TRemoteControl::event(int code, const Running& running) const
{
    TEvent event;
    event.code = code;
    event.obj = running.device.equipment;
    event.user = running.user;
    event.caption =
        "id=" + QByteArray::number(running.device.id) + ",val=" + QByteArray::number(int(running.value));
    return event;
}

void TRemoteControl::watch()
{
    const double now = CTimeUTC();
    for (auto it = m_running.begin(); it != m_running.end();) {
        const Running& running = it->second;
        const Answer answer = answerOf(running.device.equipment);
        const double waited = now - running.started;
        if (waited < (answer == Answer::Silent ? timeoutSeconds : travelSeconds)) {
            ++it;
            continue;
        }
        // The command ends before its answer goes out, so that the answer's listeners may command again.
        const Running ended = running;
        it = m_running.erase(it);
        if (answer == Answer::Moves)
            m_services.publish({ended.device.id, NURVar(ended.value), 0, now, now});
        const int code = answer == Answer::Moves     ? EventCode::controlDone
                         : answer == Answer::Refuses ? EventCode::controlFailed
                                                     : EventCode::controlTimedOut;
        m_services.raise(event(code, ended));
    }
    if (m_running.empty())
        m_timer.stop();
}
