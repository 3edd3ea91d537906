#pragma once

#include "server/TModelReader.h"
#include "server/TRequestContext.h"

#include <functional>
#include <map>

class CSiteDatabase;
class TPlacedTable;

/// The packets a scheme load asks of the stored model of equipment and measurements: states and classes
/// of equipment, properties of measurements, names, and the parameters of one measurement for the control
/// pop-ups. Each answers lists in request order, a row for each entry where the reader matches rows by
/// position. Holds only the database.
class TSchemePackets
{
public:
    using Handler = std::function<TReply(TRequestContext&)>;

    explicit TSchemePackets(CSiteDatabase& db) : m_reader(db) {}

    /// Adds these packets, and "ArchView", to a server's table of handlers.
    static void addTo(std::map<QByteArray, Handler>& packets, CSiteDatabase& db);

    /// Keys joined by ",": for each, the state measurement's id, the class, whether the equipment is in
    /// service, and whether its normal position may be set.
    TReply equiState(TRequestContext& context);
    /// int32 ids: for each, the properties of the measurement; an id that is no measurement's, 0 among
    /// them, gets a row of nulls.
    TReply formMeas(TRequestContext& context);
    /// Keys joined by ",": key and name of each that is found, repeats included.
    TReply objNames(TRequestContext& context);
    /// "locId=<id>": lines of "name=value" for the control pop-ups (see `Packet::measParams`).
    TReply measParams(TRequestContext& context);

private:
    /// The rows of "FormMeas" of a list short for the site, looked up each, and of one that asks for a good
    /// share of the measurements, read whole.
    TResult<> formMeasLookedUp(const std::vector<int>& ids, TPlacedTable& table);
    TResult<> formMeasWhole(const std::vector<int>& ids, TPlacedTable& table);

    TModelReader m_reader;
};
