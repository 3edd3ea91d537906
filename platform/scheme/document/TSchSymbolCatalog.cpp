/*
 * Holds the fixed table of symbols and answers questions about it: lookup by name and the place of
 * a terminal on a drawn element. Terminals are stored relative to the centre of the symbol's own
 * box, unturned and at catalogue size; `terminalPoint()` carries them over to an element's size,
 * mirroring, rotation and position. The table is constant, and the pointers that `find()` gives
 * out lead straight into it.
 */
#include "scheme/document/TSchSymbolCatalog.h"

#include <QHash>
#include <QTransform>

namespace {

using T = TSchItemType;
using C = TSchConductor;

// A switching device is 20 x 40 with a terminal at the middle of each short side.
const QVector<QPointF> twoEnds = {{0, -20}, {0, 20}};
// Goes together with `twoEnds`: the terminals at y = -20 and 20 are half of the height 40.
// Changing one without the other would lift the terminals off the edge of the box, also on scaled
// elements.
const QSizeF switchBox(20, 40);

// Group elements are the symbols numbered 102, 103, 106 and 167; the others stay single.
const QVector<TSchSymbolInfo> symbols = {
    // name, type, number, readable name, box, terminals, conductor, group type, doubled nodes
    {"busExt", T::Bus, 1, "Система шин", {}, {}, C::Node, 0x04, false},
    {"wire", T::Line, 2, "Соединение", {}, {}, C::Node, 0x02, false},
    {"air_line", T::Line, 3, "Воздушная линия", {}, {}, C::Ends, 0x40, false},
    {"cable_line", T::Line, 4, "Кабельная линия", {}, {}, C::Ends, 0x40, false},
    {"bus_line", T::Line, 5, "Шинопровод", {}, {}, C::Ends, 0x40, false},

    {"breaker", T::SwitchingDevice, 102, "Выключатель", switchBox, twoEnds, C::None, 1, false},
    {"disconnector", T::SwitchingDevice, 103, "Разъединитель", switchBox, twoEnds, C::None, 1, false},
    {"groundDisconnector",
     T::SwitchingDevice,
     106,
     "Заземляющий нож",
     switchBox,
     {{0, -20}},
     C::None,
     1,
     false},
    {"chassis_3Phase", T::SwitchingDevice, 167, "Тележка трёхфазная", switchBox, twoEnds, C::None, 1, false},
    {"loadBreakSwitch", T::SwitchingDevice, 110, "Выключатель нагрузки", switchBox, twoEnds, C::None, 1,
     false},
    {"sliding_switch", T::SwitchingDevice, 111, "Выкатной выключатель", switchBox, twoEnds, C::None, 1,
     false},
    {"sliding_automat", T::SwitchingDevice, 112, "Выкатной автомат", switchBox, twoEnds, C::None, 1, false},
    {"half_chassis", T::SwitchingDevice, 113, "Полутележка", switchBox, twoEnds, C::None, 1, false},
    {"automatic_power_unit", T::SwitchingDevice, 114, "Автоматический выключатель", switchBox, twoEnds,
     C::None, 1, false},
    {"sliding_disconnector", T::SwitchingDevice, 115, "Выкатной разъединитель", switchBox, twoEnds, C::None,
     1, false},
    {"knife_switch", T::SwitchingDevice, 116, "Рубильник", switchBox, twoEnds, C::None, 1, false},
    {"_knife_switch_3", T::SwitchingDevice, 117, "Рубильник трёхполюсный", switchBox, twoEnds, C::None, 1,
     false},
    {"knife_switch_3", T::SwitchingDevice, 118, "Рубильник трёхпозиционный", switchBox, twoEnds, C::None, 1,
     false},
    {"3x_position_ca", T::SwitchingDevice, 119, "Трёхпозиционный коммутационный аппарат", switchBox, twoEnds,
     C::None, 1, false},
    {"reverse-starter", T::SwitchingDevice, 120, "Реверсивный пускатель", switchBox, twoEnds, C::None, 1,
     false},
    {"starter", T::SwitchingDevice, 121, "Пускатель", switchBox, twoEnds, C::None, 1, false},
    {"ungroundShortcup", T::SwitchingDevice, 122, "Короткозамыкатель без заземления", switchBox, twoEnds,
     C::None, 1, false},
    {"shortCircuitingSwitch",
     T::SwitchingDevice,
     123,
     "Короткозамыкатель",
     switchBox,
     {{0, -20}},
     C::None,
     1,
     false},
    {"otdelitel", T::SwitchingDevice, 124, "Отделитель", switchBox, twoEnds, C::None, 1, false},
    {"disconnectorFuse", T::SwitchingDevice, 125, "Разъединитель с предохранителем", switchBox, twoEnds,
     C::None, 1, false},
    {"fuse", T::SwitchingDevice, 126, "Предохранитель", switchBox, twoEnds, C::None, 1, false},
    {"fuse_trolley", T::SwitchingDevice, 127, "Выкатной предохранитель", switchBox, twoEnds, C::None, 1,
     false},

    {"transformer_power",
     T::Transformer,
     201,
     "Силовой трансформатор",
     {40, 70},
     {{0, -35}, {0, 35}},
     C::None,
     0,
     true},
    {"transformer_3w",
     T::Transformer,
     202,
     "Трёхобмоточный трансформатор",
     {60, 70},
     {{0, -35}, {-20, 35}, {20, 35}},
     C::None,
     0,
     true},
    {"current_transformer",
     T::InstrumentTransformer,
     211,
     "Трансформатор тока",
     {20, 20},
     {{0, -10}, {0, 10}},
     C::None,
     0x80,
     false},
    {"voltage_transformer",
     T::InstrumentTransformer,
     212,
     "Трансформатор напряжения",
     {30, 40},
     {{0, -20}},
     C::None,
     0,
     true},

    {"load", T::Symbol, 301, "Нагрузка", {20, 30}, {{0, -15}}, C::None, 0, false},
    {"generator", T::Symbol, 302, "Генератор", {40, 40}, {{0, -20}}, C::None, 0, false},
    {"capacitor", T::Symbol, 303, "Конденсаторная батарея", {20, 30}, {{0, -15}}, C::None, 0, false},
    {"reactor", T::Symbol, 304, "Реактор", {20, 40}, twoEnds, C::None, 0x800, false},

    {"composite_bay", T::Composite, 401, "Присоединение", {40, 80}, {}, C::None, 0, false},
    {"composite_substation", T::CompositeTP, 402, "Подстанция", {120, 80}, {}, C::None, 0, false},

    {"value", T::Digital, 501, "Значение", {60, 20}, {}, C::None, 0, false},
    {"histogram", T::Histogram, 502, "Гистограмма", {20, 60}, {}, C::None, 0, false},
    {"control", T::Control, 503, "Элемент управления", {40, 20}, {}, C::None, 0, false},
    {"text", T::Text, 504, "Текст", {}, {}, C::None, 0, false},
    {"caption", T::Caption, 505, "Подпись", {}, {}, C::None, 0, false},
};

} // namespace

// In table order, as a reference to the table itself and not a copy.
const QVector<TSchSymbolInfo>& TSchSymbolCatalog::all()
{
    return symbols;
}

const TSchSymbolInfo* TSchSymbolCatalog::find(const QString& name)
{
    // Built once, on the first call. That first call must not come from the initialiser of a
    // static object in another source file, as `symbols` might not be filled yet and the index
    // would stay empty.
    static const QHash<QString, const TSchSymbolInfo*> byName = [] {
        QHash<QString, const TSchSymbolInfo*> index;
        // Iterates by reference so that the stored addresses are those of the table's entries. A
        // repeated name would replace the earlier entry in the index.
        for (const TSchSymbolInfo& symbol : symbols)
            index.insert(symbol.name, &symbol);
        return index;
    }();
    // An unknown name gives a null pointer, which callers have to check.
    return byName.value(name);
}

// Scales, mirrors, turns and then moves the point. A `breaker` drawn 20 x 80 at (100, 100) with
// rotation 90: terminal 0 at (0, -20) is stretched to (0, -40), turned to (40, 0) and ends at
// (140, 100).
QPointF TSchSymbolCatalog::terminalPoint(const TSchElement& element, const TSchSymbolInfo& symbol, int index)
{
    // An index out of range gives (0, 0), and so the element's centre.
    QPointF point = symbol.terminals.value(index);
    // Without a box on either side there is no ratio to scale by, and the division could be by
    // zero; the point is then used as stored.
    if (!symbol.size.isEmpty() && !element.size.isEmpty())
        point = {point.x() * element.size.width() / symbol.size.width(),
                 point.y() * element.size.height() / symbol.size.height()};
    QTransform turn;
    turn.rotate(element.rotation);
    // `QTransform` applies the operation added last to the point first, so mirroring happens in
    // the symbol's own axes, before the turn. With rotation 90, terminal (-20, 35) of
    // `transformer_3w` is mirrored to (20, 35) and turned to (-35, 20); the other order would give
    // (35, -20).
    if (element.mirrored)
        turn.scale(-1, 1);
    return element.pos + turn.map(point);
}
