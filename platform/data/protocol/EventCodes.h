#pragma once

namespace EventCode {

// Alarms; the caption is "id=<measurement>,<text>".
constexpr int switchedOff = 201;
constexpr int switchedOn = 202;
constexpr int warningLow = 205;
constexpr int warningHigh = 206;
constexpr int alarmLow = 207;
constexpr int alarmHigh = 208;

constexpr bool isAlarm(int code)
{
    return code == 201 || code == 202 || (code >= 205 && code <= 208) || code == 211 || code == 212
           || (code >= 215 && code <= 222);
}

// Reference data; the caption is "tbl=<table>,", and the data is the packed row.
constexpr int rowInserted = 601;
constexpr int rowUpdated = 602;
constexpr int rowDeleted = 603;

constexpr bool isRowChange(int code)
{
    return code >= rowInserted && code <= rowDeleted;
}

constexpr int schemeChanged = 625; ///< The caption holds "file=<name>".

// Remote control; the caption is "id=<measurement>,val=<value>".
constexpr int controlStarted = 901;
constexpr int controlFailed = 902;
constexpr int controlDone = 903;
constexpr int controlTimedOut = 904;

constexpr int reloadValues = 1402;

// The video walls. A module asks with 5201, whose comment is a command in XML, "getstate" or "setstate";
// the server answers with 5202, whose comment is the wall's state.
constexpr int wallCommand = 5201;
constexpr int wallState = 5202;

} // namespace EventCode
