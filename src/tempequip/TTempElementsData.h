#pragma once

#include "data/CNUArray.h"

#include <QString>

class CVorCliSes;

/// The three tables of the inventory request: the equipment the inventory is kept for, the inventory
/// items with their owners and whether each is in use, and the organisations they belong to.
struct TTempElementsData {
    CNUArray equipment;
    CNUArray items;
    CNUArray organizations;

    /// Asks the server's calculator for the inventory of a table for the equipment; false, the arrays
    /// empty, when the request failed or its answer has another shape.
    bool RequestData(CVorCliSes* session, const QString& equipmentKey, const QString& tableName);
};
