#pragma once

/// What the handle-style calls of the data library return.
enum NUStatus : int {
    NUOk = 0,
    NUBadArgument = -1, ///< A null handle, an unknown field or key, a record of another array.
    NUBadType = -2,     ///< The value cannot be converted to the type that is asked for.
    NUNoSource = -3,
    NUBadData = -4, ///< Packed bytes are cut or damaged.
    NUScriptError = -5,
    NUScriptTimeout = -6,
    NUCallFailed = -48 ///< A user function stopped the script.
};
