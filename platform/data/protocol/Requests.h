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

/// Equipment keys joined by "," -> for each, by position: the state measurement's id, the class, whether in
/// service, whether the normal position may be set.
constexpr char equiState[] = "EquiState";
/// int32 measurement ids -> a row of properties for each, by position; "KeyLink" is field 14.
constexpr char formMeas[] = "FormMeas";
/// "locId=<id>" -> in field 2, lines "name=value" ending in "\n", texts in the server's encoding, bools as
/// 0 and 1, an empty value for none: locId, KeyLink, name, measClass, measType, signalKind, telemechanics,
/// controllable, textGroup, equipment (its key), equipmentName, equipmentClass, and auto, which is 1 for a
/// switch position: a value of two states, which a pop-up may toggle without asking for one. A reader
/// looks lines up by name, so lines may be added.
constexpr char measParams[] = "MeasParams";
/// One key -> one row with all the object's fields, or no row.
constexpr char recByKeyLink[] = "RecByKeyLink";
/// "field,field;key,key" -> a row of those fields for each key that is found.
constexpr char recsByKeyLinks[] = "RecsByKeyLinks";
/// "Table,field,field" -> those fields of every row.
constexpr char tableRecords[] = "TableRecords";
/// "Table;mode;key,key;flags" -> the rows of the table: mode 0 those with these keys, mode 1 those that
/// refer to one of them in a key column of theirs. The flags are six "0" or "1"; only the first, the
/// rows' own fields, is served.
constexpr char recByKey[] = "RecByKey";
/// "equipment,neighbour;equipment,neighbour" (keys) -> for each pair, each terminal of the equipment
/// whose connectivity node a terminal of the neighbour shares: EquipmentKey, NeighbourKey, KeyLink (of
/// the terminal), sequencenumber (int32).
constexpr char topoLinks[] = "TopoLinks";
/// "TemporaryElementsLog", or that, ":" and a time with six decimals -> the whole rows of the temporary
/// elements in place now, or at that time.
constexpr char topologyData[] = "TopologyData";
/// Keys joined by "," -> rows of key and display name.
constexpr char objNames[] = "ObjNames";
/// Nothing -> a packed variant, an array of three tables: the text groups (KeyLink, name_), the texts of
/// their values (GroupKey, value, text_, color) and their flags 14 to 17 (GroupKey, flag, color, text_).
/// A colour is 0xRRGGBB, null for none; a flag of no group serves every group without its own.
constexpr char archView[] = "ArchView";
/// "time;key,key" -> hint XML in UTF-8.
constexpr char objectHint[] = "ObjectHint";
/// Keys joined by "," -> a packed variant: an array of pairs of a table's name and the objects' rows in it.
constexpr char liteModel[] = "LiteModel";
/// "key;name", the name in the server's encoding -> nothing. Needs the right to rename.
constexpr char renameObject[] = "RenameObject";
/// "user;right;key", the user empty for the session's own -> "1" when the right is granted, else "0".
constexpr char permission[] = "Permission";
/// Nothing -> the unacknowledged alarms, as a table of event records.
constexpr char alarms[] = "Alarms";
/// A path below the site's files, in UTF-8 -> the file's content.
constexpr char file[] = "File";

// Manual input.
/// A measurement id in decimal -> "1" when the session may enter its value by hand now, else "0" with
/// the reason in the reply's text.
constexpr char manualInputTest[] = "MANUAL_INPUT_TEST";
/// "<id>;<value>", the value "0" or "1" for a signal and a decimal number for an analog -> nothing. The
/// value is published with the manual-input flag; refused where the test above says "0".
constexpr char manualInput[] = "ManualInput";
/// Equipment and measurement keys joined by "," -> a packed table of the accident flags of their lines
/// and substations, each once: locId, VAL (int32), FLG (int32), _is_edit_ (bool: the session may enter it),
/// objClass ("Line" or "Substation"), objName. A flag is a measurement entered by hand.
constexpr char measAlarm[] = "MeasAlarm";

// The operational log.
/// "key;text", the text in the server's encoding -> nothing. Needs the right to write in the log; the
/// server adds the author and the time.
constexpr char operLogRecord[] = "OperLogRecord";
/// An object's key -> a packed table of its log records, the newest first: TimeCreate (double), author,
/// text_.
constexpr char operLogRecords[] = "OperLogRecords";

// Duplicated signals.
/// A signal's key, or a duplicate's -> a packed table of the signal and then its duplicates: KeyLink,
/// name_, channel (empty for the signal itself), measClass (int32), value (double, null when none), time.
constexpr char duplicates[] = "Duplicates";

// Telecontrol of switch positions.
/// A measurement id as decimal text -> code 0 when the position may be commanded now, its present position
/// ("value=1" closed, "value=0" open, "value=" none) as the text; otherwise why not as the text, which is
/// 'tuvalue="true"' or 'tuvalue="false"', the commanded position, while a command of that measurement runs.
constexpr char remoteControlTest[] = "REMOTE_CONTROL_TEST";
/// "<id>;<commanded 0 or 1>;<the user's password in UTF-8>" -> nothing when the command is under way; its
/// course then arrives as events 901 to 904. Checked again like the test, and for the password.
constexpr char remoteControl[] = "RemoteControl";

} // namespace Packet
