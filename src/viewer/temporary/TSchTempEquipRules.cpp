/*
 * Decides, from symbol names and topology states, which temporary-equipment entries a submenu
 * offers, whether each is enabled and which dialog mode an entry opens. The states are
 * three-valued, and the comparisons rely on that: `!= 0` also accepts the partial or unknown state
 * -1, while `== 1` demands a state that holds for the whole equipment. The entry functions take
 * plain names and numbers and the mode function a name and an action, so none of them touches the
 * binding. An action that the entry functions offer for a symbol has to be accepted by the mode
 * function too, so the symbol groups on both sides must change together.
 */
#include "viewer/temporary/TSchTempEquipRules.h"

#include "binding/SchStaticTables.h"
#include "binding/TSchBindMeas.h"
#include "binding/TSchBindTech.h"
#include "scheme/items/TSchSymbolGeometry.h"
#include "viewer/live/TSchTopologyStates.h"

#include <algorithm>

namespace {

using A = TSchTempAction::Action;

const QString busExt = QStringLiteral("busExt");
const QString airLine = QStringLiteral("air_line");
const QString cableLine = QStringLiteral("cable_line");
const QString busLine = QStringLiteral("bus_line");

// Without an equipment or a state measurement the flags are 0, so the topology rule is still
// asked, only with no bit set.
quint32 stateFlags(const TSchBindTech* tech)
{
    return tech && tech->stateMeas ? tech->stateMeas->valueFlags : 0;
}

bool isLine(const QString& symbol)
{
    return symbol == airLine || symbol == cableLine;
}

} // namespace

// `position` is matched against the table's mask values. Any other value gives -1, as does a null
// equipment, so a caller cannot tell these from a state that holds in part.
int tech_bits_test(const TSchBindTech* tech, int position)
{
    if (!tech)
        return -1;
    const TSchTopologyStates states = topologyStates(*tech, stateFlags(tech));
    if (position == SchSSLProp[SchSSLRow::DeEnergised].mask)
        return states.deEnergised;
    if (position == SchSSLProp[SchSSLRow::Grounded].mask)
        return states.grounded;
    return -1;
}

int techDeEnergised(const TSchBindTech* tech)
{
    return tech_bits_test(tech, SchSSLProp[SchSSLRow::DeEnergised].mask);
}

int techGrounded(const TSchBindTech* tech)
{
    return tech_bits_test(tech, SchSSLProp[SchSSLRow::Grounded].mask);
}

bool isSwitchingDeviceSymbol(const QString& symbol)
{
    const TSchSymbolKind kind = TSchSymbolGeometry::kindOf(symbol);
    return TSchSymbolGeometry::isSwitchingDevice(kind) && kind != TSchSymbolKind::GroundDisconnector;
}

QVector<TSchTempEntry> oneItemTempEntries(const QString& symbol, int dead, int grounded)
{
    QVector<TSchTempEntry> entries;
    // An action added again moves to the end of the menu and takes the later state, as a menu keeps
    // each action once.
    auto add = [&](int action, std::optional<bool> enabled) {
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [action](const TSchTempEntry& e) { return e.action == action; }),
                      entries.end());
        entries.append({action, enabled});
    };
    // The two entries part at -1: the ground stays enabled, the shunt is disabled.
    if (isSwitchingDeviceSymbol(symbol)) {
        add(A::PortableGround, dead != 0);
        add(A::Shunt, dead == 1);
    }
    // From here on, cable_line with dead = -1 collects the line cut with no state, the portable
    // ground and the bulch disabled, and the cap enabled.
    if (isLine(symbol)) {
        // Nothing disables the line cut: a cut may be recorded on a line still in service.
        add(A::LineCut, std::nullopt);
        add(A::PortableGround, dead == 1);
    }
    if (symbol == cableLine)
        add(A::LineBulch, dead == 1);
    if (symbol == QLatin1String("disconnector") || symbol == QLatin1String("sliding_disconnector")
        || symbol == cableLine)
        add(A::InsulatingCap, dead != 0);
    if (symbol == busExt) {
        add(A::PortableGround, dead != 0);
        // Grounded must be exactly 0 here, so an unknown grounding (-1) disables the generator
        // even where the portable ground above is enabled.
        add(A::PortableGenerator, dead != 0 && grounded == 0);
    }
    return entries;
}

std::optional<TSchTempEntry> twoItemTempEntry(const QString& symbol1, int dead1, const QString& symbol2,
                                              int dead2)
{
    // Only a definite 0 on either side disables the entry: -1 with 1 is enabled, 0 with 1 is not.
    const bool enabled = dead1 != 0 && dead2 != 0;
    // This group differs from isLine: it takes bus_line and leaves out air_line, so a cable line
    // pairs with a bus line, while two air lines get no entry from it.
    auto lineLike = [](const QString& s) { return s == cableLine || s == busLine; };
    if (isSwitchingDeviceSymbol(symbol1) && isSwitchingDeviceSymbol(symbol2))
        return TSchTempEntry{A::JumperSwitches, enabled};
    if (lineLike(symbol1) && lineLike(symbol2))
        return TSchTempEntry{A::JumperLines, enabled};
    if (symbol1 == busExt && symbol2 == busExt)
        return TSchTempEntry{A::JumperBuses, enabled};
    return std::nullopt;
}

std::optional<int> tempModeOf(int action, const QString& symbol)
{
    namespace M = TSchTempMode;
    switch (action) {
    case A::PortableGround:
        return symbol == busExt ? M::BusGround : M::PortableGround;
    case A::Shunt:
        return M::Shunt;
    case A::JumperSwitches:
        return M::JumperSwitches;
    case A::JumperBuses:
        return M::JumperBuses;
    case A::JumperLines:
        return M::JumperLines;
    case A::LineCut:
        // The explicit optional gives both branches a common type; a bare mode value and
        // std::nullopt have none.
        return isLine(symbol) ? std::optional<int>(M::LineCut) : std::nullopt;
    case A::LineBulch:
        return symbol == cableLine ? std::optional<int>(M::LineBulch) : std::nullopt;
    case A::InsulatingCap:
        // The menu offers the cap on a sliding disconnector too; its entry must act there.
        return symbol == QLatin1String("disconnector") || symbol == QLatin1String("sliding_disconnector")
                       || symbol == cableLine
                   ? std::optional<int>(M::InsulatingCap)
                   : std::nullopt;
    case A::PortableGenerator:
        return symbol == busExt ? std::optional<int>(M::PortableGenerator) : std::nullopt;
    }
    // Reached by `Count` and by any number outside the enumeration.
    return std::nullopt;
}
