#pragma once

#include <QByteArray>

/// What the solver needs to know of a CIM class: whether it switches, whether it grounds when closed,
/// and whether a ground passes through it.
struct TEquipmentClass {
    bool switching = false;
    bool grounding = false;
    /// A metal path from terminal to terminal. A ground spreads only along such paths: a transformer,
    /// a load or an equivalent joins its nodes for energy, but grounding one side grounds nothing else.
    bool galvanic = false;

    /// Classes are matched exactly, as the site's tables name them.
    static TEquipmentClass of(const QByteArray& className);
};
