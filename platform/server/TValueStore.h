#pragma once

#include "data/TResult.h"
#include "server/TRequestContext.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

class CSiteDatabase;
class QSqlQuery;

/// The values of the measurements: the current one of each, and the archive of every value published.
/// Archive rows wait in memory until `flush`, so that a burst of values costs one transaction.
class TValueStore
{
public:
    explicit TValueStore(CSiteDatabase& db);
    ~TValueStore();

    /// Keeps the value, with the server's time when it has none, and gives it back as kept.
    TMeasValue publish(TMeasValue value);
    bool hasPending() const { return !m_pending.empty(); }
    TResult<> flush();
    /// Writes the waiting rows inside the caller's transaction; they wait on until `written` says that
    /// the transaction has committed.
    TResult<> write();
    void written() { m_pending.clear(); }

    /// 13-byte entries in, 42-byte entries out, by position.
    TReply measRead(TRequestContext& context);
    /// The value current at `time`, 0.0 for now: the last archived at or before it.
    std::optional<TMeasValue> valueAt(int id, double time);

private:
    CSiteDatabase& m_db;
    std::unordered_map<int, TMeasValue> m_current;
    std::unordered_set<int> m_neverPublished; ///< Asked for now, and found nowhere in the archive.
    std::vector<TMeasValue> m_pending;
    /// Prepared once: opening a site reads the current value of every measurement of its network.
    std::unique_ptr<QSqlQuery> m_lastAt;
};
