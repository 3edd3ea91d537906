#pragma once

#include <QString>
#include <QVector>

/// A selection style of the scheme style files, and the bits of a state measurement's flag word that
/// select it.
struct TSchSSLItem {
    QString name;
    /// A mask of the flag word; in the per-terminal rows, the position of terminal 0's bit instead, the
    /// bits of terminals 1 to 3 following it.
    qint32 mask = 0;
};

/// The rows of `SchSSLProp`, by the state each one draws. Readers address the table by these numbers.
namespace SchSSLRow {
enum : int {
    Invalid = 0,
    InvalidTelemechanics = 1,
    InvalidSwitch = 2,
    InvalidRelay = 3,
    Manual = 4,
    ManualSwitch = 5,
    ManualExtra = 6,
    Stale = 7,
    EmergencyLimit = 8,
    WarningLimit = 9,
    Grounded = 10, ///< Per terminal.
    Normal = 11,
    DeEnergised = 12, ///< Per terminal.
    Uncertain = 13,
    Alarm = 14,
    Telemechanics = 15,
    TelemechanicsTrolley = 16,
    TelemechanicsSwitch = 17,
    TrolleyTest = 18,
    TrolleyRepair = 19,
    Trace = 20,
    Marked = 21,
    Zone = 22,
    InvalidTelemechanicsTrolley = 23,
    Count = 24
};
}

/// The state styles of scheme elements, built when the library is loaded and never changed.
extern const QVector<TSchSSLItem> SchSSLProp;

/// The calculator's user functions by number less one, and the parameters each takes. Function n is
/// registered under row n - 1 and marked with n, by which the calculator's call-back tells them apart.
constexpr int UserFunctionCount = 7;
extern const char* const USER_FUN_NAM[UserFunctionCount];
extern const qint32 USER_FUN_PRM[UserFunctionCount];
