#pragma once

#include <QByteArray>

#include <vector>

enum class RequestKind {
    Packet,     ///< name: one of `Packet`; payload: as that name says.
    MeasRead,   ///< payload: the entries to read; reply: the entries with their values.
    SqlRequest, ///< payload: a SELECT in UTF-8; reply: a packed table.
    SqlUpdate,  ///< name: the table; payload: the packed records with their flags and marks.
    CalcExec,   ///< name: a function or a whole script; payload and reply: a packed variant.
    EventNew,   ///< payload: a packed event record. The server gives it its key and user, and missing times.
    KwitEvent,  ///< payload: a packed table of one row: the event's key and its code.
    SubEvent,   ///< payload: int32 codes, which replace the subscriber's; none cancels.
    SubParam    ///< payload: int32 measurement ids, likewise.
};

struct TRequest {
    RequestKind kind = RequestKind::Packet;
    QByteArray name;
    QByteArray payload;
    int subscriber = 0; ///< Whose subscription this is; a session has one subscriber for each module.
};

enum ReplyCode : int { ReplyOk = 0, ReplyUnknown, ReplyMalformed, ReplyNotFound, ReplyRefused, ReplyFailed };

struct TReply {
    int code = ReplyOk;
    QByteArray text; ///< Why not, for the operator, in the server's encoding.
    QByteArray payload;
};

/// Requests that travel together and are carried out in one transaction. Each has a reply of its own, and a
/// refused request changes nothing but does not stop the rest.
struct TRequestBlock {
    quint64 id = 0;
    std::vector<TRequest> requests;
};

/// The names of packet requests. Payloads have no terminator; a table in a reply is packed.
namespace Packet {

/// Equipment keys joined by "," -> a row of state id and class for each.
constexpr char equiState[] = "EquiState";
/// int32 measurement ids -> a row of properties for each.
constexpr char formMeas[] = "FormMeas";
/// One key -> one row with all the object's fields, or no row.
constexpr char recByKeyLink[] = "RecByKeyLink";
/// "field,field;key,key" -> a row of those fields for each key that is found.
constexpr char recsByKeyLinks[] = "RecsByKeyLinks";
/// "Table,field,field" -> those fields of every row.
constexpr char tableRecords[] = "TableRecords";
/// Keys joined by "," -> rows of key and display name.
constexpr char objNames[] = "ObjNames";
/// Nothing -> a packed array of three tables: text groups, value texts and flag colours.
constexpr char archView[] = "ArchView";
/// "time;key,key" -> hint XML in UTF-8.
constexpr char objectHint[] = "ObjectHint";
/// Nothing -> the unacknowledged alarms, as a table of event records.
constexpr char alarms[] = "Alarms";
/// A path below the site's files, in UTF-8 -> the file's content.
constexpr char file[] = "File";

} // namespace Packet
