/*
 * Runs the requests of the attached sessions and sends values, events and acknowledgements to the
 * modules that take them. A block of requests runs in one transaction with a savepoint for each
 * request; a handler, found by kind or by packet name, returns a reply and may fill an outbox,
 * which goes out after the commit. Published values, raised events and recomputed network states
 * pass through the same delivery without waiting for a block. Settling the network and flushing
 * the archive are posted to the thread, so that a burst of changes shares one run, and are done
 * directly before a block and on closing.
 */
#include "server/CServerCore.h"

#include "data/Files.h"
#include "data/NuxTime.h"
#include "data/Packing.h"
#include "data/ServerText.h"
#include "data/protocol/EventCodes.h"
#include "server/CServerThread.h"
#include "server/CVorServer.h"
#include "server/TRemoteControl.h"
#include "server/TSchemePackets.h"
#include "server/TSession.h"
#include "server/TTempEquipPackets.h"
#include "server/simulation/CSimulationRun.h"

#include <QtEndian>

// The handler tables are filled before anything is started that can raise an event. The handlers
// keep the addresses of this object and of its members, so the core has to stay where it was
// built.
CServerCore::CServerCore(QString folder, std::unique_ptr<CSiteDatabase> db, CServerThread& thread)
    : m_folder(std::move(folder)), m_db(std::move(db)), m_thread(thread), m_records(*m_db), m_rights(*m_db),
      m_writer(*m_db, m_records, m_rights), m_journal(*m_db), m_values(*m_db), m_network(*m_db, m_values),
      m_limits(*m_db), m_calc(*m_db, m_records, m_network), m_users(*m_db), m_hint(*m_db, m_values),
      m_liteModel(m_records), m_rename(m_writer), m_manual(*m_db, m_rights, m_values),
      m_operLog(*m_db, m_rights), m_duplicates(*m_db, m_values), m_walls(*m_db)
{
    using std::bind_front;
    m_kinds = {
        {RequestKind::MeasRead, bind_front(&TValueStore::measRead, &m_values)},
        {RequestKind::SqlRequest, bind_front(&TRecordStore::sqlRequest, &m_records)},
        {RequestKind::SqlUpdate,
         [this](TRequestContext& context) {
             // A stored procedure is read again once its row may have changed.
             const TTableDef* table = SiteSchema::table(context.request.name);
             if (table == &SiteSchema::own(SiteSchema::calculations))
                 m_calc.forgetStored();
             // The tables are compared by address. The duplicates are told to forget before the
             // write and whatever its outcome.
             if (table == &SiteSchema::own("Duplicate") || table == &SiteSchema::own("Measurement"))
                 m_duplicates.forget();
             return m_writer.sqlUpdate(context);
         }},
        {RequestKind::CalcExec, bind_front(&TCalcService::calcExec, &m_calc)},
        {RequestKind::EventNew, bind_front(&CServerCore::eventNew, this)},
        {RequestKind::KwitEvent, bind_front(&TEventJournal::kwitEvent, &m_journal)},
        {RequestKind::SubEvent, bind_front(&CServerCore::subscribe, this)},
        {RequestKind::SubParam, bind_front(&CServerCore::subscribe, this)},
    };
    m_packets = {
        {Packet::file, bind_front(&CServerCore::file, this)},
        {Packet::alarms, bind_front(&TEventJournal::alarms, &m_journal)},
        {Packet::recByKeyLink, bind_front(&TRecordStore::recByKeyLink, &m_records)},
        {Packet::recsByKeyLinks, bind_front(&TRecordStore::recsByKeyLinks, &m_records)},
        {Packet::tableRecords, bind_front(&TRecordStore::tableRecords, &m_records)},
        {Packet::objectHint, bind_front(&TObjectHint::objectHint, &m_hint)},
        {Packet::liteModel, bind_front(&TLiteModel::liteModel, &m_liteModel)},
        {Packet::permission, bind_front(&TUserRights::permission, &m_rights)},
        {Packet::renameObject, bind_front(&TObjectRename::rename, &m_rename)},
        {Packet::manualInputTest, bind_front(&TManualInput::test, &m_manual)},
        {Packet::manualInput, bind_front(&CServerCore::manualInput, this)},
        {Packet::measAlarm, bind_front(&TManualInput::measAlarm, &m_manual)},
        {Packet::operLogRecord, bind_front(&TOperLog::add, &m_operLog)},
        {Packet::operLogRecords, bind_front(&TOperLog::records, &m_operLog)},
        {Packet::duplicates, bind_front(&TDuplicates::records, &m_duplicates)},
    };
    TSchemePackets::addTo(m_packets, *m_db);
    TTempEquipPackets::addTo(m_packets, *m_db);
    // Telecontrol: the device's answer comes later, on the server's own time.
    m_control = std::make_unique<TRemoteControl>(TRemoteControl::Services{
        *m_db, m_rights, m_users, m_values, m_journal, [this](const TMeasValue& value) { publish(value); },
        [this](TEvent event) { raise(std::move(event)); }});
    // The table keeps the bare pointer, so m_control must not be replaced or reset while these
    // handlers can still be called.
    m_packets[Packet::remoteControlTest] = bind_front(&TRemoteControl::test, m_control.get());
    m_packets[Packet::remoteControl] = bind_front(&TRemoteControl::command, m_control.get());
    // Every state is computed at once, and only those that differ from the archive's are published.
    settleNetwork();
    // A new version of a scheme form, and a clock that was set, each make the pictures of the
    // workstations out of date.
    m_forms = std::make_unique<TFormWatcher>(m_folder + "/" + CVorServer::filesFolder + "/forms/.xsde_",
                                             [this](const QString& name) {
                                                 TEvent event;
                                                 event.code = EventCode::schemeChanged;
                                                 event.caption = "file=" + toServerText(name);
                                                 raise(std::move(event));
                                             });
    m_clock = std::make_unique<TClockWatch>([this] {
        TEvent event;
        event.code = EventCode::reloadValues;
        event.caption = toServerText(QStringLiteral("Время сервера изменено"));
        raise(std::move(event));
    });
    // A simulation that cannot start is only logged; the server goes on without it.
    if (CSimulationRun::wanted(*m_db)) {
        auto simulation = CSimulationRun::start(*this, *m_db, m_values);
        if (simulation)
            m_simulation = std::move(*simulation);
        else
            qWarning("VorServer: the simulation does not start: %s", qPrintable(simulation.error()));
    }
}

CServerCore::~CServerCore() = default;

// The session is shared between the caller and m_sessions, which holds it until forget() or
// close(). A login attached twice gets two sessions, each with its own subscriptions.
TResult<std::shared_ptr<TSession>> CServerCore::attach(const QByteArray& login)
{
    const auto key = m_users.keyOf(login);
    if (!key)
        return TFailure{QString("Нет пользователя %1").arg(fromServerText(login))};
    m_sessions.push_back(std::make_shared<TSession>(login, *key));
    return m_sessions.back();
}

void CServerCore::forget(const std::shared_ptr<TSession>& session)
{
    std::erase(m_sessions, session);
}

// The order matters. The simulation and the watchers go first, so that they bring nothing new; the
// network is settled before the flush, because settling publishes states that the flush has to
// write; the sessions are told last, so that they still receive those states.
void CServerCore::close()
{
    m_simulation.reset();
    m_forms.reset();
    m_clock.reset();
    settleNetwork();
    flushValues();
    for (const auto& session : m_sessions)
        session->lost();
    m_sessions.clear();
}

// Gives one reply to each request, in the order of the block. A refused request does not stop the
// others: if the second of three fails, it alone is rolled back and the first and third are
// committed. If the transaction cannot begin, no handler runs and every request is answered with
// that error.
void CServerCore::serve(const std::shared_ptr<TSession>& session, const TRequestBlock& block)
{
    // So that an archive read in the block sees every value published before it, the states too.
    settleNetwork();
    flushValues();
    std::vector<TReply> replies;
    TOutbox sent;
    const auto begun = m_db->begin();
    for (const auto& request : block.requests) {
        session->subscribers[request.subscriber]; // the module is known from now on
        if (!begun) {
            replies.push_back(refusal(ReplyFailed, begun.error()));
            continue;
        }
        // Each request fills an outbox of its own, joined to the block's only if the reply is
        // ReplyOk, so that a refused request announces nothing.
        TOutbox outbox;
        TRequestContext context{*session, request, outbox};
        auto reply = [&] {
            if (auto saved = m_db->exec("SAVEPOINT request"); !saved)
                return refusal(ReplyFailed, saved.error());
            auto reply = dispatch(context);
            if (reply.code != ReplyOk)
                (void)m_db->exec("ROLLBACK TO request");
            // Rolling back to a savepoint leaves it open, so it is released after a failure too. A
            // failed release replaces only a good reply; a refusal keeps its own reason.
            if (auto released = m_db->exec("RELEASE request"); !released && reply.code == ReplyOk)
                return refusal(ReplyFailed, released.error());
            return reply;
        }();
        if (reply.code == ReplyOk)
            sent.append(std::move(outbox));
        replies.push_back(std::move(reply));
    }
    if (begun) {
        // A value entered in the block is archived with it, so that a value confirmed is on the disk.
        auto committed = m_values.write();
        if (committed)
            committed = m_db->commit();
        if (committed) {
            // Told only after the commit, since a rollback would also undo what write() has put
            // into the transaction.
            m_values.written();
        } else {
            // The rollback undoes the whole block, including requests already answered well. Their
            // replies turn into failures, earlier refusals keep their reasons, and the outbox is
            // emptied so that nobody hears of a change that was undone.
            m_db->rollback();
            for (auto& reply : replies)
                if (reply.code == ReplyOk)
                    reply = refusal(ReplyFailed, committed.error());
            sent = {};
        }
    }
    for (const auto& item : sent.items()) {
        const auto* event = std::get_if<TEvent>(&item);
        if (!event || !EventCode::isRowChange(event->code))
            continue;
        // Done after the commit, when the changed rows are final. Settling is posted rather than
        // run here, so that many changed rows in a block lead to one solution of the network.
        m_limits.forgetLimits();
        if (m_network.rowChanged(*event))
            postSettle();
    }
    // The changes are handed out before the replies, so a session has been given the events of its
    // own block by the time it is given the answers.
    deliver(sent);
    session->replied(block.id, std::move(replies));
}

// Packets are told apart by name, everything else by kind. An unknown request is refused like any
// other failure, so serve() rolls back its savepoint and goes on with the next.
TReply CServerCore::dispatch(TRequestContext& context)
{
    const auto& request = context.request;
    if (request.kind == RequestKind::Packet) {
        const auto handler = m_packets.find(request.name);
        if (handler == m_packets.end())
            return refusal(ReplyUnknown, QString("Неизвестный запрос %1").arg(fromServerText(request.name)));
        return handler->second(context);
    }
    const auto handler = m_kinds.find(request.kind);
    if (handler == m_kinds.end())
        return refusal(ReplyUnknown, QString("Неизвестный вид запроса %1").arg(int(request.kind)));
    return handler->second(context);
}

// The payload is the file's name in UTF-8, relative to the files folder. The path is checked
// before the disk is read, and any failure to read is answered as ReplyNotFound.
TReply CServerCore::file(TRequestContext& context)
{
    const auto name = QString::fromUtf8(context.request.payload);
    const auto path = pathInside(m_folder + '/' + CVorServer::filesFolder, name);
    if (!path)
        return refusal(ReplyRefused, QString("Файл вне папки файлов площадки: %1").arg(name));
    auto content = readFile(*path);
    if (!content)
        return refusal(ReplyNotFound, QString("Нет файла %1").arg(name));
    return answer(std::move(*content));
}

// The payload is a row of little-endian 32-bit numbers: the bytes 05 00 00 00 0A 00 00 00 give 5
// and 10, and a payload of 6 bytes is refused. The new set replaces the old one rather than adding
// to it, so an empty payload ends the subscription. Event codes and value ids are kept apart, and
// renewing one leaves the other as it was.
TReply CServerCore::subscribe(TRequestContext& context)
{
    const auto& payload = context.request.payload;
    if (payload.size() % 4 != 0)
        return refusal(ReplyMalformed, "Подписка: номера должны быть по 4 байта");
    QSet<int> numbers;
    for (int at = 0; at < payload.size(); at += 4)
        numbers.insert(qFromLittleEndian<qint32>(payload.constData() + at));
    auto& subscriber = context.session.subscribers[context.request.subscriber];
    (context.request.kind == RequestKind::SubEvent ? subscriber.codes : subscriber.ids) = numbers;
    return answer();
}

TReply CServerCore::manualInput(TRequestContext& context)
{
    const auto value = m_manual.value(context);
    if (!value)
        return refusal(ReplyRefused, value.error());
    // A value entered by hand is published as one from the field is, with its limits watched, so that
    // every workstation shows it, and its alarms, alike.
    publish(*value);
    return answer();
}

void CServerCore::publish(const TMeasValue& value, bool raiseAlarms)
{
    TOutbox outbox;
    // The limits are given both the value held so far and the new one, so this has to come before
    // m_values.publish().
    const auto alarms = m_limits.update(m_values.valueAt(value.id, 0.0), value, raiseAlarms);
    outbox.add(m_values.publish(value));
    // The second channel of a duplicated signal measures what the first does.
    for (const int mirror : m_duplicates.mirrorsOf(value.id)) {
        // The copy differs only in its id: a value of signal 7 mirrored by 9 goes out twice, as 7
        // and as 9.
        TMeasValue copy = value;
        copy.id = mirror;
        outbox.add(m_values.publish(copy));
    }
    // Alarms follow the values in the outbox, so a module that takes both finds the value first.
    // An alarm the journal did not record is logged and not sent.
    for (auto event : alarms) {
        auto recorded = m_journal.record(std::move(event));
        if (recorded)
            outbox.add(std::move(*recorded));
        else
            qWarning("VorServer: a limit alarm is not journaled: %s", qPrintable(recorded.error()));
    }
    deliver(outbox);
    if (m_network.valueChanged(value.id))
        postSettle();
    postFlush();
}

// The flag lets a hundred values published in a row share one flush. It takes the result of
// post(), so if the thread did not accept the task the next call tries again.
void CServerCore::postFlush()
{
    if (!m_flushPosted)
        m_flushPosted = m_thread.post([this] { flushValues(); });
}

void CServerCore::postSettle()
{
    if (!m_settlePosted)
        m_settlePosted = m_thread.post([this] { settleNetwork(); });
}

void CServerCore::settleNetwork()
{
    // Cleared before anything else, also when called directly, so that a later change can post
    // again. A task still waiting from before then simply finds nothing unsettled.
    m_settlePosted = false;
    if (!m_network.isUnsettled())
        return;
    auto states = m_network.settle(CTimeUTC());
    if (!states) {
        qWarning("VorServer: the network is not solved: %s", qPrintable(states.error()));
        return;
    }
    TOutbox outbox;
    // The states go straight to m_values and not through publish(), so they pass no limits or
    // mirrors and are not reported back to the network as changed values, which could make it
    // settle over and over.
    for (auto& state : *states)
        outbox.add(m_values.publish(std::move(state)));
    deliver(outbox);
    postFlush();
}

// Journals first and sends the event as the journal returned it. An event that cannot be recorded
// is dropped with a warning, so modules are not told of something the journal lacks.
void CServerCore::raise(TEvent event)
{
    auto recorded = m_journal.record(std::move(event));
    if (!recorded) {
        qWarning("VorServer: an event is not journaled: %s", qPrintable(recorded.error()));
        return;
    }
    TOutbox outbox;
    outbox.add(std::move(*recorded));
    deliver(outbox);
}

void CServerCore::flushValues()
{
    // Cleared before the write, so that a failed flush does not keep the next one from being
    // posted.
    m_flushPosted = false;
    if (auto flushed = m_values.flush(); !flushed)
        qWarning("VorServer: the value archive is not written: %s", qPrintable(flushed.error()));
}

TReply CServerCore::eventNew(TRequestContext& context)
{
    TReply reply = m_journal.eventNew(context);
    if (reply.code != ReplyOk)
        return reply;
    // A wall command is journaled like any event, and answered by the wall's state.
    NURType type;
    NURData rec;
    // The event is already journaled here, so a payload that does not read as a wall command
    // simply keeps the journal's good reply.
    if (NURRecSet(&rec, &type, context.request.payload) != NUOk)
        return reply;
    const auto event = readEvent(rec);
    if (!event || event->code != EventCode::wallCommand)
        return reply;
    QString why;
    auto state = m_walls.command(context.session, *event, why);
    // A command the walls do not carry out is only logged: its event stays in the journal and the
    // sender still gets the good reply.
    if (!state) {
        qWarning("VorServer: %s", qPrintable(why));
        return reply;
    }
    auto recorded = m_journal.record(std::move(*state));
    // The refusal makes serve() roll back the savepoint, which takes the command's own journal
    // entry with it, so no command stays recorded without its state. A recorded state goes through
    // the request's outbox and waits for the commit.
    if (!recorded)
        return refusal(ReplyFailed, recorded.error());
    context.outbox.add(std::move(*recorded));
    return reply;
}

// Messages and walls run parallel to the items of the outbox: index i means the same item in all
// three, so each list needs an entry for every item, even an empty one.
void CServerCore::deliver(const TOutbox& outbox)
{
    if (outbox.isEmpty())
        return;
    // Each message is made once and shared by every module that takes it. A refresh of the network may
    // send the states of tens of thousands of elements at once: the lists take their room once.
    std::vector<NUXCliParam> messages;
    messages.reserve(outbox.items().size());
    for (const auto& item : outbox.items())
        messages.push_back(std::visit(
            [](const auto& it) {
                using T = std::decay_t<decltype(it)>;
                if constexpr (std::is_same_v<T, TEvent>)
                    return eventMessage(it);
                else if constexpr (std::is_same_v<T, TMeasValue>)
                    return valueMessage(it);
                else
                    return kwitMessage(it.eventKey);
            },
            item));
    // A wall's state reaches only the sessions that speak of that wall.
    std::vector<QString> walls;
    walls.reserve(outbox.items().size());
    for (const auto& item : outbox.items()) {
        const auto* event = std::get_if<TEvent>(&item);
        walls.push_back(event && event->code == EventCode::wallState ? TVideoWalls::wallOf(*event)
                                                                     : QString());
    }
    const auto takes = [&](const TSession& session, const TSubscriber& subscriber, std::size_t i) {
        const TOutbox::Item& item = outbox.items()[i];
        // A wall's state needs both a subscription to its code and the wall among those of the
        // session; for other events the code alone decides.
        if (const auto* event = std::get_if<TEvent>(&item))
            return subscriber.takesEvent(event->code)
                   && (event->code != EventCode::wallState || session.walls.contains(walls[i]));
        if (const auto* value = std::get_if<TMeasValue>(&item))
            return subscriber.ids.contains(value->id);
        return true; // an acknowledgement reaches every module
    };
    for (const auto& session : m_sessions)
        for (const auto& [number, subscriber] : session->subscribers) {
            // A module gets what it takes as one batch in the order of the outbox, or no call at
            // all. With values 7 and 9 and an acknowledgement, a module subscribed to value 7
            // alone receives two messages: value 7 and the acknowledgement.
            std::vector<NUXCliParam> batch;
            for (std::size_t i = 0; i < messages.size(); ++i)
                if (takes(*session, subscriber, i))
                    batch.push_back(messages[i]);
            if (!batch.empty())
                session->received(number, std::move(batch));
        }
}
