#pragma once

#include "data/CNUArray.h"

/// The three tables of the inventory request: the equipment the inventory is kept for, the inventory
/// items with their owners and whether each is in use, and the organisations they belong to.
struct TTempElementsData {
    CNUArray equipment;
    CNUArray items;
    CNUArray organizations;
};
