#pragma once

#include "site/TSiteDrawing.h"

#include <QStringList>

/// Every fault of a drawing that a reader would see: boxes on boxes, a conductor through a box or along
/// another conductor, and a terminal or a conductor's end that touches a node other than its own.
QStringList faultsOf(const TSiteDrawing& drawing);

/// Converts a written scheme and compares the converter's nodes with the drawing's: one node of the
/// converter for each node of the network, and each bound element on its own nodes. Also every loose
/// end that the converter warns of, when the drawing should have none.
QStringList conversionFaults(const TSiteDrawing& drawing, const QString& scheme, int looseEnds);
