#pragma once

#include "server/TRequestContext.h"

#include <functional>
#include <map>

class CSiteDatabase;

/// The packets of temporary equipment and of the terminals it is set at: the log's rows in place at a
/// time, the terminals at which two pieces of equipment meet, and the rows of a table that belong to an
/// object. Holds only the database.
class TTempEquipPackets
{
public:
    using Handler = std::function<TReply(TRequestContext&)>;

    explicit TTempEquipPackets(CSiteDatabase& db) : m_db(db) {}

    static void addTo(std::map<QByteArray, Handler>& packets, CSiteDatabase& db);

    /// "TemporaryElementsLog[:time]": the whole rows in place now, or at that time.
    TReply topologyData(TRequestContext& context);
    /// "equipment,neighbour;...": the terminals of each equipment that share a node with its neighbour.
    TReply topoLinks(TRequestContext& context);
    /// "Table;mode;keys;flags": the rows of these keys (mode 0) or that refer to them (mode 1).
    TReply recByKey(TRequestContext& context);

private:
    CSiteDatabase& m_db;
};
