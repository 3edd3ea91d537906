#pragma once

#include "scheme/marks/TempEquip_struct.h"

#include <QString>
#include <QVector>

#include <optional>

class TSchBindTech;

/// The set-temporary-equipment entries of the viewer, in the order their dialog modes are numbered.
namespace TSchTempAction {
enum Action : int {
    PortableGround,
    Shunt,
    JumperSwitches,
    JumperBuses,
    JumperLines,
    LineCut,
    LineBulch,
    InsulatingCap,
    PortableGenerator,
    Count
};
}

/// What the set dialog is opened for: a record of one of the kinds, or a portable ground on a bus, which
/// is written as a record of the portable ground's kind.
namespace TSchTempMode {
using enum TempEquip_struct::Kind;
constexpr int BusGround = 10;
} // namespace TSchTempMode

/// One entry of a temporary-equipment submenu, and the enabled state it is given; none leaves the
/// action as it was.
struct TSchTempEntry {
    int action = 0;
    std::optional<bool> enabled;

    bool operator==(const TSchTempEntry&) const = default;
};

/// 1 when the topology bit at `position` (24 de-energised, 18 grounded) holds for the whole equipment,
/// 0 when it does not, -1 when it holds in part or is unknown: the rule of the topology colouring.
int tech_bits_test(const TSchBindTech* tech, int position);
/// The de-energised and grounded states of an equipment, as `tech_bits_test` gives them.
int techDeEnergised(const TSchBindTech* tech);
int techGrounded(const TSchBindTech* tech);

/// True when the symbol type name is one of the switching devices; a ground disconnector is not one.
bool isSwitchingDeviceSymbol(const QString& symbol);

/// The entries of one item's submenu, in menu order, for its symbol and its de-energised (`dead`) and
/// grounded states. An item that matches no group gets none.
QVector<TSchTempEntry> oneItemTempEntries(const QString& symbol, int dead, int grounded);
/// The entry of two items' submenu, if any.
std::optional<TSchTempEntry> twoItemTempEntry(const QString& symbol1, int dead1, const QString& symbol2,
                                              int dead2);
/// The dialog mode the slot of an entry opens for the context item's symbol; none when the slot
/// refuses that symbol.
std::optional<int> tempModeOf(int action, const QString& symbol);
