/*
 * Reads what a scheme shows at one time, loadTime, in five steps run one after another:
 * measurement values, mark tables, the marks' creators, the temporary element log and the current
 * alarms. Replies are applied to or unpacked into objects the constructor was given by reference
 * or pointer, so those must outlive the run. Each step looks at active() before it asks for
 * anything. A failed read of values, marks or temporary elements calls fail, while missing
 * creators or alarms leave the load going.
 */
#include "viewer/loading/CToolSchLoadValues.h"

#include "binding/TSchBind.h"
#include "client/CVorCliSes.h"
#include "client/CVorToolRecByKeyLink.h"
#include "data/Packing.h"
#include "data/protocol/Requests.h"
#include "tempequip/TTempElements.h"
#include "viewer/loading/TSchMeasRead.h"
#include "viewer/loading/TSchToolRequest.h"
#include "viewer/marks/TSchMarks.h"

namespace {

// Origin texts handed to fail and LogFile, so that a report tells which step it came from.
const QString readSource = QStringLiteral("CToolSchLoadValues::LoadMeasValue _read_value");
const QString alarmsSource = QStringLiteral("CToolSchLoadValues::LoadHostAlarms");
const QString marksSource = QStringLiteral("CToolSchLoadValues::LoadMarks _sql_request");
const QString tempSource = QStringLiteral("CToolSchLoadValues::LoadTempElements");

} // namespace

CToolSchLoadValues::CToolSchLoadValues(CVorCliMod* module, TSchBind& bind, double loadTime, TSchMarks* marks,
                                       TTempElements* temps)
    : CVorToolObject(module), loadTime(loadTime), m_bind(bind), m_marks(marks), m_temps(temps)
{}

void CToolSchLoadValues::run()
{
    const TRun frame(this);
    LoadMeasValue();
    LoadMarks();
    // Takes its keys from the mark rows, so it has to follow LoadMarks.
    LoadUsers();
    LoadTempElements();
    LoadHostAlarms();
}

void CToolSchLoadValues::LoadMeasValue()
{
    if (!active())
        return;
    readList(m_bind.meas);
    // The aligned measurements go in a request of their own, sent only if the first list left the
    // tool active.
    if (active())
        readList(m_bind.measAligned);
}

void CToolSchLoadValues::readList(const std::vector<std::unique_ptr<TSchBindMeas>>& list)
{
    // An empty list is read all the same: a server that cannot answer it fails the load.
    const QByteArray entries = SchMeasRead::request(list, loadTime);
    // The lambda only borrows the bytes of `entries`, which stay alive as a local until the reply
    // is in.
    const auto reply =
        toolRequest(*this, {QStringLiteral("wait MeasRead"), QStringLiteral("wait MeasRead"), false},
                    [&](CVorCliSes& session, NUXCliParam** slot) {
                        return session.MeasRead(entries.constData(), int(entries.size()), slot);
                    });
    if (!reply)
        return fail(readSource, reply.error());
    // The reply is applied to the same list the request was built from; one that does not fit it
    // fails the load.
    if (!SchMeasRead::applyReply(*reply, list))
        fail(readSource, QStringLiteral("error data 1"));
}

void CToolSchLoadValues::LoadMarks()
{
    if (!active() || !m_marks)
        return;
    // A mark removed with the time 0 is as valid as one never removed.
    const QString time = QString::number(loadTime, 'f', 3);
    // Both ends of a mark's life count as inside it. With loadTime 1000.5 the text is 1000.500: a
    // mark created at 900 and removed at 1000.5 is read, one created at 1200 is not. The single
    // arg call fills both places of %1.
    const QString marks =
        loadTime == 0.0
            ? QStringLiteral("SELECT * FROM Mark WHERE (TimeDestroy IS NULL) OR (TimeDestroy = 0)")
            : QStringLiteral("SELECT * FROM Mark WHERE (TimeCreate<=%1) AND ((TimeDestroy IS NULL) OR "
                             "(TimeDestroy = 0) OR (TimeDestroy>=%1))")
                  .arg(time);
    // The chain stops at the first table that cannot be read, so no further request follows a
    // failure, and the class table gets its second, two-column key only when all four are in.
    if (readMarkTable(m_marks->groupRows, QStringLiteral("SELECT * FROM MarkGroup"))
        && readMarkTable(m_marks->typeRows, QStringLiteral("SELECT * FROM MarkType"))
        && readMarkTable(m_marks->classTypeRows, QStringLiteral("SELECT * FROM ClassNameMarkType"))
        && readMarkTable(m_marks->markRows, marks))
        m_marks->classTypeRows.KeyAdd("ClassName;MarkTypeKey", 8);
}

// Has already called fail when it returns false, so the caller only needs to stop.
bool CToolSchLoadValues::readMarkTable(CNUArray& rows, const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    const auto reply =
        toolRequest(*this, {QStringLiteral("wait SqlRequest"), QStringLiteral("wait SqlRequest")},
                    [&](CVorCliSes& session, NUXCliParam** slot) { return session.SqlRequest(text, slot); });
    if (!reply) {
        fail(marksSource, reply.error());
        return false;
    }
    // Even a table without rows is expected to come as a packed array; a reply of no bytes is an
    // error.
    if (reply->isEmpty()) {
        fail(marksSource, QStringLiteral("no data"));
        return false;
    }
    rows.status = NUXArrayUnPack(rows.handle, *reply);
    if (rows.status != NUOk) {
        fail(marksSource, QStringLiteral("no data"));
        return false;
    }
    TSchMarks::keyOnKeyLink(rows);
    return true;
}

void CToolSchLoadValues::LoadUsers()
{
    if (!active() || !m_marks)
        return;
    CVorToolRecByKeyLink users(module());
    users.setObjectName(QStringLiteral("RecByKeyLink"));
    // Run here and now: its end is no step of the load.
    disconnect(&users, &CVorToolObject::signal_synch_finished, nullptr, nullptr);
    users.followStop(this);
    // Marks whose creator is empty or not text are passed over. A creator of several marks is
    // appended once for each of them.
    for (const NURData* row : m_marks->markRows.records())
        if (const NURVar& creator = (*row)["Creator"]; creator.isText() && !creator.toBytes().isEmpty())
            users.keys.append(creator.toBytes());
    // With no creator named there is nothing to ask the server.
    if (users.keys.isEmpty())
        return;
    users.fields = {TSchMarks::userFields};
    users.Perform(false);
    // Creator details are an extra: when the lookup does not end well or brings no fields, the
    // step ends without fail and the marks already read stay.
    if (users.state() != CVorToolObject::Done || users.result.fieldCount() == 0)
        return;
    // The result belongs to the tool on this stack, so its records are copied before that tool
    // goes.
    m_marks->userRows.status = NUACopy(m_marks->userRows.handle, users.result.handle, NUACopyMode::Records);
    TSchMarks::keyOnKeyLink(m_marks->userRows);
}

void CToolSchLoadValues::LoadTempElements()
{
    if (!active() || !m_temps)
        return;
    // Real time sends the bare name; an archive time follows a colon with six decimals, so 1000.5
    // gives "TemporaryElementsLog:1000.500000".
    QByteArray query = QByteArrayLiteral("TemporaryElementsLog");
    if (loadTime != 0.0)
        query += ':' + QByteArray::number(loadTime, 'f', 6);
    const auto reply = toolRequest(
        *this, {QStringLiteral("wait PacketExec"), QStringLiteral("wait PacketExec")},
        [&](CVorCliSes& session, NUXCliParam** slot) {
            return session.PacketExec(Packet::topologyData, query.constData(), int(query.size()), slot);
        });
    if (!reply)
        return fail(tempSource, reply.error());
    if (reply->isEmpty())
        return fail(tempSource, QStringLiteral("no data"));
    CNUArray& log = m_temps->tempLog;
    log.status = NUXArrayUnPack(log.handle, *reply);
    if (log.status != NUOk)
        return fail(tempSource, QStringLiteral("no data"));
    TSchMarks::keyOnKeyLink(log);
}

void CToolSchLoadValues::LoadHostAlarms()
{
    // Read here rather than by the showing step, so that no wait for the server holds the window. The
    // archive keeps no alarm states: at an archive time there is nothing to read.
    if (!active() || loadTime != 0.0)
        return;
    const auto reply = toolRequest(*this, {QString(), QStringLiteral("wait PacketExec")},
                                   [](CVorCliSes& session, NUXCliParam** slot) {
                                       return session.PacketExec(Packet::alarms, nullptr, 0, slot);
                                   });
    // Without the list the alarms come only as events; the scheme loads all the same.
    if (!reply) {
        // An error without text leaves no log line; hostAlarms stays null in both cases.
        if (!reply.error().isEmpty())
            LogFile(2, alarmsSource, reply.error());
        return;
    }
    // Unpacked into a local array first, so that hostAlarms is either null or a list that unpacked
    // well.
    auto alarms = std::make_unique<CNUArray>();
    alarms->status = NUXArrayUnPack(alarms->handle, *reply);
    if (alarms->status != NUOk)
        return LogFile(2, alarmsSource, QStringLiteral("error data"));
    hostAlarms = std::move(alarms);
}
