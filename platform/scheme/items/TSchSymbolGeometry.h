#pragma once

#include <QPainterPath>
#include <QSizeF>
#include <QString>
#include <QVector>

/// The symbols the model draws. Switching devices are first, up to `GroundDisconnector`.
enum class TSchSymbolKind : quint8 {
    Breaker,
    WithdrawableBreaker,
    Automat,
    WithdrawableAutomat,
    Chassis,
    HalfChassis,
    Disconnector,
    WithdrawableDisconnector,
    LoadBreakSwitch,
    KnifeSwitch,
    KnifeSwitch3Bottom,
    KnifeSwitch3Top,
    ThreePosition,
    Starter,
    ReverseStarter,
    ShortCircuiter,
    UngroundedShortCircuiter,
    Isolator,
    DisconnectorFuse,
    Fuse,
    WithdrawableFuse,
    GroundDisconnector,
    PowerTransformer2,
    PowerTransformer3,
    CurrentTransformer,
    VoltageTransformer,
    Load,
    Generator,
    Capacitor,
    Reactor,
    Control,
    Generic,
};

enum class TSchSwitchPosition : quint8 { Open = 0, Closed = 1, Unknown = 2 };
enum class TSchTrolley : quint8 { Normal = 0, Repair = 1, Test = 2 };

/// One symbol in one position: the outline drawn with the item's pen and the parts filled with its
/// colour, in the item's coordinates (the box centred on the origin, terminals at the top and bottom).
struct TSchSymbolPaths {
    QPainterPath stroke;
    QPainterPath fill;
    /// A power transformer's windings with their leads, one for each terminal in terminal order, so
    /// that each can take the colour of its own voltage.
    QVector<QPainterPath> windings;
};

/// The shared geometry of the symbols: every item of one symbol, size and position paints the same
/// paths, built once on first use. A switching device's positions differ in shape, so that they read
/// apart without colour: an open blade is lifted, a closed breaker is filled, an unknown position
/// shows a cross where the moving part would be, and a rolled-out trolley leaves gaps at its contacts.
namespace TSchSymbolGeometry {

/// The symbol of a symbol name; `Generic` for names the library does not draw.
TSchSymbolKind kindOf(const QString& symbolName);
bool isSwitchingDevice(TSchSymbolKind kind);
bool isWithdrawable(TSchSymbolKind kind);
/// The symbol names of the switching devices, the ground disconnector last.
const QStringList& switchingDeviceNames();

/// Paths stay valid for the life of the program.
const TSchSymbolPaths& paths(TSchSymbolKind kind, TSchSwitchPosition position, TSchTrolley trolley,
                             QSizeF size);

} // namespace TSchSymbolGeometry
