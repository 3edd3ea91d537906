#pragma once

#include "data/CNUArray.h"

#include <QSet>

class TSchBind;
class TSchBindSde;

/// The network trace shown on the scheme: the rows of the server's last trace and the bound elements
/// that wear the trace style for it. It owns its copy of the rows; the elements belong to the binding.
class TSchTrace
{
public:
    /// Ends the trace shown: its elements go to the binding's redraw, when one is given.
    void Clear(TSchBind* bind);
    /// Shows the rows of a trace in place of the one before: every bound line and busbar that a row
    /// names in field 0 is traced. Without rows the trace is shown all the same, with nothing in it.
    void Show(TSchBind& bind, const CNUArray* rows);

    CNUArray result;
    QSet<TSchBindSde*> traced;
    bool active = false;
};
