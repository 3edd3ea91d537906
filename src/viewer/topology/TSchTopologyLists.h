#pragma once

#include <QString>

#include <span>

/// A topology list of one piece of equipment, as its menu entry and its window name it, and the
/// server function that fills it.
struct TSchTopologyList {
    const char* entry;
    /// Under ":/res/" with ".svg".
    const char* icon;
    const char* title;
    const char* function;
};

/// Grounds, sources and the switch-off contour, in the order of their menu entries; the data of an
/// entry is its index plus one.
std::span<const TSchTopologyList> topologyLists();

/// The data of the list that a server function fills, 1 to 3, its name compared without regard to
/// case; 0 for any other function.
int topologyListKind(const QString& function);
