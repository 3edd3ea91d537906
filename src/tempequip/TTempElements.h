#pragma once

#include <QString>

/// The viewer's temporary elements. For now only what the passport needs: the names of their types.
class TTempElements
{
public:
    /// The name of a temporary element's type code, or a note that the code is unknown.
    static QString TempType(int typeTempElem);
};
