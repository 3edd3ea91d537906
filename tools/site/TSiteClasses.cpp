/*
 * Maps the name of an equipment class to the fixed facts the site builder and its drawings need:
 * its kind, its terminal range, the class it is bound as, its symbol and its readable name. The
 * rows live in one constant table, and the lookup goes through a hash from name to row that is
 * built on first use. The hash holds pointers into the table, so a result stays valid for the
 * whole run and callers share it. Rows that give no eighth value leave the trolley symbol null,
 * which callers test before using it.
 */
#include "site/TSiteClasses.h"

#include <QHash>

namespace {

using K = TSiteKind;

// clang-format off
const TSiteClass classes[] = {
    // class,                    kind,          terminals, bound as,               symbol,               readable name
    {"Breaker",                    K::Switch,      2, 2, "Breaker",              "breaker",            "Выключатель", "sliding_switch"},
    {"Disconnector",               K::Switch,      2, 2, "Disconnector",         "disconnector",       "Разъединитель", "sliding_disconnector"},
    {"Fuse",                       K::Switch,      2, 2, "Fuse",                 "fuse",               "Предохранитель", "fuse_trolley"},
    {"EmulatedSwitch",             K::Switch,      2, 2, "EmulatedSwitch",       "disconnector",       "Коммутационный аппарат"},
    {"GroundDisconnector",         K::Switch,      1, 1, "GroundDisconnector",   "groundDisconnector", "Заземляющий нож"},
    {"LoadBreakSwitch",            K::Switch,      2, 2, "Disconnector",         "loadBreakSwitch",    "Выключатель нагрузки"},
    {"Switch",                     K::Switch,      2, 2, "Disconnector",         "disconnector",       "Коммутационный аппарат"},
    {"ProtectedSwitch",            K::Switch,      2, 2, "Disconnector",         "automatic_power_unit", "Автоматический выключатель"},
    {"Recloser",                   K::Switch,      2, 2, "Disconnector",         "breaker",            "Реклоузер"},
    {"Sectionaliser",              K::Switch,      2, 2, "Disconnector",         "otdelitel",          "Отделитель"},
    {"DisconnectingCircuitBreaker", K::Switch,     2, 2, "Disconnector",         "breaker",            "Выключатель-разъединитель"},
    {"ACLineSegment",              K::Line,        2, 2, "ACLineSegment",        "air_line",           "Линия"},
    {"EquivalentBranch",           K::Line,        2, 2, "ACLineSegment",        "air_line",           "Эквивалентная ветвь"},
    {"SeriesCompensator",          K::Line,        2, 2, "ACLineSegment",        "reactor",            "Последовательный компенсатор"},
    {"PetersenCoil",               K::Other,       1, 2, "PetersenCoil",         "reactor",            "Дугогасящий реактор"},
    {"PowerTransformer",           K::Transformer, 2, 3, "PowerTransformer",     "transformer_power",  "Силовой трансформатор"},
    {"CurrentTransformer",         K::Other,       2, 2, "CurrentTransformer",   "current_transformer", "Трансформатор тока"},
    {"PotentialTransformer",       K::Other,       1, 1, "PotentialTransformer", "voltage_transformer", "Трансформатор напряжения"},
    {"BusbarSection",              K::Other,       1, 1, "BusbarSection",        "busExt",             "Система шин"},
    {"EnergyConsumer",             K::Other,       1, 1, "EnergyConsumer",       "load",               "Нагрузка"},
    {"ConformLoad",                K::Other,       1, 1, "ConformLoad",          "load",               "Нагрузка"},
    {"EnergySource",               K::Other,       1, 1, "EnergySource",         "generator",          "Источник"},
    {"ExternalNetworkInjection",   K::Other,       1, 1, "ExternalNetworkInjection", "generator",      "Внешняя сеть"},
    {"EquivalentInjection",        K::Other,       1, 1, "EquivalentInjection",  "generator",          "Эквивалент сети"},
    {"SynchronousMachine",         K::Other,       1, 1, "SynchronousMachine",   "generator",          "Генератор"},
    {"AsynchronousMachine",        K::Other,       1, 1, "AsynchronousMachine",  "generator",          "Асинхронная машина"},
    {"PowerElectronicsConnection", K::Other,       1, 1, "PowerElectronicsConnection", "generator",    "Инверторная установка"},
    {"LinearShuntCompensator",     K::Other,       1, 1, "LinearShuntCompensator", "capacitor",        "Шунтовой компенсатор"},
    {"StaticVarCompensator",       K::Other,       1, 1, "StaticVarCompensator", "capacitor",          "Статический компенсатор"},
};
// clang-format on

} // namespace

// The row keeps the looked-up class apart from what is shown for it: "Recloser" gives a row bound
// as "Disconnector" but drawn as "breaker". "recloser" gives null, since case counts.
const TSiteClass* SiteClasses::find(const QString& cimClass)
{
    // Being a local static, the index is filled once, by the first call, and initialisation is
    // thread-safe; later calls only read it.
    static const QHash<QString, const TSiteClass*> byName = [] {
        QHash<QString, const TSiteClass*> index;
        // Taken by reference because the address is stored: a copy would leave every entry
        // pointing at a dead loop variable. Names must be unique, as a repeated one would replace
        // the earlier row.
        for (const auto& c : classes)
            index.insert(QString::fromLatin1(c.cimClass), &c);
        return index;
    }();
    // A missing key yields a value-initialised pointer, hence null, and unlike operator[] on a
    // mutable hash this adds no entry.
    return byName.value(cimClass);
}
