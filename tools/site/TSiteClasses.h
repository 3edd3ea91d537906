#pragma once

#include <QString>

/// What a class of equipment is to the site and to its picture.
enum class TSiteKind { Switch, Line, Transformer, Other };

/// A CIM class the builder knows: how many terminals it may have, the class the viewer is given for it,
/// its symbol and its readable name.
struct TSiteClass {
    const char* cimClass;
    TSiteKind kind;
    int minTerminals;
    int maxTerminals;
    /// The class stored for the server and the viewer: the viewer's topology knows only a few switch and
    /// line classes, so the others are told as the nearest one it knows.
    const char* boundClass;
    const char* symbol;
    const char* typeName;
    const char* withdrawableSymbol = nullptr; ///< of a device on a trolley, when it has one
};

namespace SiteClasses {

/// Null for a class that no entry names; names are compared exactly.
const TSiteClass* find(const QString& cimClass);

} // namespace SiteClasses
