#pragma once

#include "server/TRequestContext.h"

#include <optional>
#include <unordered_map>
#include <vector>

class CSiteDatabase;
class TValueStore;

/// Signals that reach the site twice, over a second telemechanics channel. The table "Duplicate" names,
/// for a signal, each measurement that carries it again and the channel it comes by. The server shows a
/// signal with its duplicates, and a value measured for a signal is measured for its duplicates too.
/// Holds the database, the values and the ids of the duplicates, read when first needed.
class TDuplicates
{
public:
    TDuplicates(CSiteDatabase& db, TValueStore& values) : m_db(db), m_values(values) {}

    /// A signal's key, or the key of one of its duplicates -> a packed table of the signal, then its
    /// duplicates in channel order: KeyLink, name_, channel (empty for the signal itself), measClass,
    /// value (null when none), time. Refused for a key that is no measurement.
    TReply records(TRequestContext& context);
    /// The ids of the measurements that duplicate the one of `id`; none for most.
    const std::vector<int>& mirrorsOf(int id);
    /// The table of duplicates or the measurements may have changed.
    void forget() { m_mirrors.reset(); }

private:
    CSiteDatabase& m_db;
    TValueStore& m_values;
    std::optional<std::unordered_map<int, std::vector<int>>> m_mirrors;
};
