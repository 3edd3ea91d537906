#include "server/TValueStore.h"

#include "data/NuxTime.h"
#include "server/CSiteDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtEndian>

#include <cstring>

#include <limits>

namespace {

constexpr int requestEntry = 13;
constexpr char requestTag = 11;
constexpr int replyEntry = requestEntry + 1 + 8 + 4 + 8 + 8;

/// The kind byte of a read entry, which also tells the archive what a number was. A missing value is
/// a text of no characters, never kind 0, which a reader takes for damage.
enum ValueKind : quint8 { NoKind = 0, BoolKind = 1, IntKind = 2, DoubleKind = 3, TextKind = 4 };

ValueKind kindOf(const NURVar& value)
{
    if (value.isNull())
        return NoKind;
    switch (value.type()) {
    case NURFieldType::Bool:
        return BoolKind;
    case NURFieldType::Byte:
    case NURFieldType::Int32:
        return IntKind;
    default:
        return DoubleKind;
    }
}

NURVar valueOf(ValueKind kind, const QVariant& stored)
{
    switch (kind) {
    case BoolKind:
        return NURVar(stored.toLongLong() != 0);
    case IntKind:
        return NURVar(int(stored.toLongLong()));
    case DoubleKind:
        return NURVar(stored.toDouble());
    default:
        return {};
    }
}

/// Writes the entry of a reply at `out`, and gives where the next begins: the request's entry, the kind,
/// the time, the flags, the time of the source and eight bytes of the value. A scheme reads the values of
/// a hundred thousand measurements at once.
char* writeEntry(char* out, const char* request, const std::optional<TMeasValue>& value)
{
    std::memcpy(out, request, requestEntry);
    out += requestEntry;
    const auto kind = value ? kindOf(value->value) : NoKind;
    *out++ = char(kind == NoKind ? TextKind : kind);
    qToLittleEndian(value ? value->time : 0.0, out);
    qToLittleEndian(value ? value->flags : quint32(0), out + 8);
    qToLittleEndian(value ? value->dtcp : 0.0, out + 12);
    out += 20;
    std::memset(out, 0, 8);
    switch (kind) {
    case BoolKind:
        *out = char(value->value.toBool());
        break;
    case IntKind:
        qToLittleEndian(qint32(value->value.toInt()), out);
        break;
    case DoubleKind:
        qToLittleEndian(value->value.toDouble(), out);
        break;
    default:
        break; // a text of length 0
    }
    return out + 8;
}

} // namespace

TValueStore::TValueStore(CSiteDatabase& db) : m_db(db) {}

TValueStore::~TValueStore() = default;

TMeasValue TValueStore::publish(TMeasValue value)
{
    if (value.time == 0)
        value.time = CTimeUTC();
    // A late value goes to the archive but does not replace a newer current one.
    m_neverPublished.erase(value.id);
    if (auto [current, added] = m_current.try_emplace(value.id, value);
        !added && current->second.time <= value.time)
        current->second = value;
    m_pending.push_back(value);
    return value;
}

TResult<> TValueStore::flush()
{
    if (m_pending.empty())
        return {};
    if (auto begun = m_db.begin(); !begun)
        return begun;
    if (auto inserted = write(); !inserted) {
        m_db.rollback();
        return inserted;
    }
    auto committed = m_db.commit();
    if (committed)
        written();
    return committed;
}

TResult<> TValueStore::write()
{
    if (m_pending.empty())
        return {};
    // One statement for the whole burst: opening a site can publish a state for every equipment.
    const QString insert = "INSERT INTO \"ValueArchive\" (\"id\", \"time\", \"kind\", \"value\", \"flags\", "
                           "\"dtcp\") VALUES (?, ?, ?, ?, ?, ?)";
    QSqlQuery query(m_db.writer());
    if (!query.prepare(insert))
        return databaseFailure(insert, query.lastError());
    for (const auto& value : m_pending) {
        const auto kind = kindOf(value.value);
        const QVariantList values{value.id,
                                  value.time,
                                  int(kind),
                                  kind == NoKind ? QVariant() : value.value.toDouble(),
                                  double(value.flags),
                                  value.dtcp};
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values[i]);
        if (!query.exec()) {
            const auto failure = databaseFailure(insert, query.lastError());
            query.finish();
            return failure;
        }
    }
    query.finish();
    return {};
}

std::optional<TMeasValue> TValueStore::valueAt(int id, double time)
{
    if (time == 0) {
        if (const auto current = m_current.find(id); current != m_current.end())
            return current->second;
        if (m_neverPublished.contains(id))
            return std::nullopt;
    }
    if (!m_lastAt) {
        m_lastAt = std::make_unique<QSqlQuery>(m_db.writer());
        m_lastAt->setForwardOnly(true);
        if (!m_lastAt->prepare(
                "SELECT \"time\", \"kind\", \"value\", \"flags\", \"dtcp\" FROM \"ValueArchive\" "
                "WHERE \"id\" = ? AND \"time\" <= ? ORDER BY \"time\" DESC, rowid DESC LIMIT 1")) {
            m_lastAt.reset();
            return std::nullopt;
        }
    }
    auto& query = *m_lastAt;
    query.bindValue(0, id);
    query.bindValue(1, time == 0 ? std::numeric_limits<double>::max() : time);
    const bool ran = query.exec();
    if (!ran || !query.next()) {
        query.finish();
        if (ran && time == 0)
            m_neverPublished.insert(id);
        return std::nullopt;
    }
    TMeasValue value;
    value.id = id;
    value.time = query.value(0).toDouble();
    value.value = valueOf(ValueKind(query.value(1).toInt()), query.value(2));
    value.flags = quint32(query.value(3).toLongLong());
    value.dtcp = query.value(4).toDouble();
    query.finish(); // so that the statement holds no read on the archive
    if (time == 0)
        m_current[id] = value;
    return value;
}

TReply TValueStore::measRead(TRequestContext& context)
{
    const auto& payload = context.request.payload;
    if (payload.size() % requestEntry != 0)
        return refusal(ReplyMalformed, "Запрос значений: записи должны быть по 13 байт");
    QByteArray reply(payload.size() / requestEntry * replyEntry, Qt::Uninitialized);
    char* out = reply.data();
    for (int at = 0; at < payload.size(); at += requestEntry) {
        const char* request = payload.constData() + at;
        if (request[0] != requestTag)
            return refusal(ReplyMalformed, "Запрос значений: неизвестная метка записи");
        const int id = qFromLittleEndian<qint32>(request + 1);
        const double time = qFromLittleEndian<double>(request + 5);
        out = writeEntry(out, request, valueAt(id, time));
    }
    return answer(reply);
}
