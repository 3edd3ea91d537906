#pragma once

#include "scheme/document/TSchDocument.h"

#include <QStringList>
#include <QVector>

/// Turns the geometry of a drawing into connectivity nodes.
///
/// Terminals, conductor ends and line corners that lie within `tolerance` of each other share a
/// node. A wire or a bus is one node as a whole, so whatever ends on it, anywhere along it, joins
/// that node (a T-join); wires that merely cross do not. A line has a node at each end and at each
/// corner where something ends. A terminal alone is not connected (node 0).
class TSchNodeResolver
{
public:
    static constexpr double tolerance = 1.0;

    struct Result {
        int nextNode = 1;
        /// Terminals and line ends that touch nothing, each with its source line.
        QStringList warnings;
    };

    /// Fills the `nodes` of every element, numbering from `firstNode` in drawing order.
    /// `lines` holds the source line of each element, for the warnings.
    static Result resolve(TSchDocument& document, const QVector<qint64>& lines, int firstNode);
};
