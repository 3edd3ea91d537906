#include "viewer/CVorSchemeView.h"

// Drawing the bound elements in the styles of their values, flags, alarms and topology.

void CVorSchemeView::doSdeView(TSchBindSde*) {}
