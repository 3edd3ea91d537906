/*
 * Packs each kind of request into bytes and passes it to submit, so open blocks, reply slots and a
 * lost session are treated alike for all of them. EventNew and KwitEvent pass no slot, so their
 * result tells only that the request was sent or queued. The subscriber table used by received is
 * kept here under its own lock, and TCliReply reads the fields that Pending::fill wrote.
 */
#include "client/CVorCliSes.h"

#include "client/CVorCliAbo.h"
#include "data/NuxTime.h"
#include "data/Packing.h"
#include "data/ServerText.h"
#include "data/protocol/Messages.h"

#include <QtEndian>

// The requests of the session, each packed as the server reads it, and what the session tells of itself.

namespace {

QByteArray packInts(const int* values, int count)
{
    // Left uninitialised because the loop writes every byte, four per value with the lowest first:
    // 258 becomes 02 01 00 00.
    QByteArray bytes(count * 4, Qt::Uninitialized);
    for (int i = 0; i < count; ++i)
        qToLittleEndian<qint32>(values[i], bytes.data() + 4 * qsizetype(i));
    return bytes;
}

} // namespace

bool CVorCliSes::PacketExec(const char* name, const char* data, int length, NUXCliParam** result)
{
    // Null data gives an empty payload whatever length says. With a negative length QByteArray
    // takes data as zero-terminated text.
    return submit({RequestKind::Packet, name, QByteArray(data, data ? length : 0)}, result);
}

bool CVorCliSes::SqlRequest(const QByteArray& sql, NUXCliParam** result)
{
    return submit({RequestKind::SqlRequest, {}, sql}, result);
}

bool CVorCliSes::SqlUpdate(const QByteArray& table, const NUArray* array, bool, NUXCliParam** result)
{
    // submit is not reached on this path, so the slot has to be nulled here.
    if (!array) {
        if (result)
            *result = nullptr;
        return false;
    }
    return submit({RequestKind::SqlUpdate, table, NUXArrayPack(array)}, result);
}

bool CVorCliSes::CalcExec(const QByteArray& text, const CVar* args, NUXCliParam** result)
{
    // Without arguments a default CVar is packed, so the payload still holds a packed value.
    return submit({RequestKind::CalcExec, text, CVarToBuff(args ? *args : CVar())}, result);
}

bool CVorCliSes::MeasRead(const char* data, int length, NUXCliParam** result)
{
    // The final true selects the one-field reply type.
    return submit({RequestKind::MeasRead, {}, QByteArray(data, data ? length : 0)}, result, true);
}

bool CVorCliSes::EventNew(double time1, double time2, int code, const QByteArray& key,
                          const QByteArray& text1, const QByteArray& text2, const char* data, int length,
                          const QByteArray& text3)
{
    TEvent event;
    event.dt = time1;
    event.dtcp = time2;
    event.code = code;
    event.obj = key;
    event.caption = text1;
    event.comment = text2;
    event.data = QByteArray(data, data ? length : 0);
    event.templateText = text3;
    const NUXCliParam message = eventMessage(event);
    return submit({RequestKind::EventNew, {}, NURRecPack(&message.rec)}, nullptr);
}

bool CVorCliSes::KwitEvent(const QByteArray& key, int code)
{
    CNUArray kwit{{"KeyLink", NURFieldType::Char, 32}, {"code", NURFieldType::Int32}};
    kwit.append({NURVar(key), NURVar(code)});
    return submit({RequestKind::KwitEvent, {}, NUXArrayPack(kwit.handle)}, nullptr);
}

QTextCodec* CVorCliSes::codec() const
{
    return serverCodec();
}

double CVorCliSes::GetNuxTime() const
{
    return CTimeUTC();
}

QDateTime CVorCliSes::NuxTimeToSesTime() const
{
    return NuxTimeToSesTime(GetNuxTime());
}

QDateTime CVorCliSes::NuxTimeToSesTime(double time) const
{
    return NuxTime_to_DateTime(time, localOffset);
}

int CVorCliSes::addSubscriber(CVorCliAbo* abo)
{
    const std::lock_guard lock(m_subscriberMutex);
    // Numbers start at 1 and are not reused, so a late message for a removed subscriber cannot
    // reach a newer one.
    m_subscribers.emplace(++m_lastSubscriber, abo);
    return m_lastSubscriber;
}

void CVorCliSes::removeSubscriber(int subscriber)
{
    const std::lock_guard lock(m_subscriberMutex);
    m_subscribers.erase(subscriber);
}

bool CVorCliSes::sendSubscription(RequestKind kind, int subscriber, const int* values, int count,
                                  NUXCliParam** result)
{
    TRequest request{kind, {}, packInts(values, values ? count : 0), subscriber};
    return submit(std::move(request), result);
}

int TCliReply::code() const
{
    // An empty slot reads as a failure. code and text are for three-field replies only: a MeasRead
    // reply has its bytes in field 0 and no field 1.
    return m_prm ? m_prm->rec[CVorCliSes::ReplyCode].toInt() : ReplyFailed;
}

QByteArray TCliReply::text() const
{
    return m_prm ? m_prm->rec[CVorCliSes::ReplyText].toBytes() : QByteArray();
}

QByteArray TCliReply::payload() const
{
    if (!m_prm)
        return {};
    const bool measRead = m_prm->type->fields.size() == 1;
    return m_prm->rec[measRead ? 0 : CVorCliSes::ReplyPayload].toBytes();
}
