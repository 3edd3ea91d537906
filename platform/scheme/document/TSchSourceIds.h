#pragma once

#include "data/TResult.h"

struct TSchSourceDrawing;

/// The pass over a drawing just read, before its nodes: it ties captions to their elements, gives
/// ids to what the file left unbound, refuses equipment with nodes drawn twice and lists the
/// equipment inside each composite.
class TSchSourceIds
{
public:
    /// New ids count up from `largestId`, the largest id the file uses. The error names the line.
    static TResult<> complete(TSchSourceDrawing& drawing, int largestId);
};
