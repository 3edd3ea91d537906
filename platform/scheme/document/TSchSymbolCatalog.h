#pragma once

#include "scheme/document/TSchDocument.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVector>

/// How a symbol takes part in the network.
enum class TSchConductor {
    None, ///< a box with terminal points, or no terminals at all
    Node, ///< a polyline that is one connectivity node as a whole: wires and buses
    Ends, ///< a polyline with a node at each end and at each tapped corner: lines
};

/// What every drawing of one symbol shares: its class, its readable name and where its terminals are.
struct TSchSymbolInfo {
    QString name;
    TSchItemType type = TSchItemType::Symbol;
    int number = 0;
    QString typeName;
    QSizeF size; ///< default box of a box symbol
    /// Terminal points in the server's terminal order, relative to the centre of the default box,
    /// before mirroring and rotation.
    QVector<QPointF> terminals;
    TSchConductor conductor = TSchConductor::None;
    /// Bit 1: takes a shunt (switching devices); any bit of 0x8C6: conducts passively.
    int groupTypeId = 0;
    /// Power and voltage transformers report twice their terminals, the rest 0.
    bool doubledNodes = false;
};

/// The table of known symbols. Texts, captions, value displays and composites are element kinds
/// of the drawing and are listed here too, without terminals.
class TSchSymbolCatalog
{
public:
    static const QVector<TSchSymbolInfo>& all();
    /// Null for a name nobody knows; names are compared exactly.
    static const TSchSymbolInfo* find(const QString& name);
    /// Where terminal `index` of a box element lies in the scene, its size, mirror and turn applied.
    static QPointF terminalPoint(const TSchElement& element, const TSchSymbolInfo& symbol, int index);
};
