#pragma once

#include <QColor>
#include <QHash>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVector>

#include <array>
#include <utility>
#include <vector>

/// Item type codes of the scheme model. The plug-in dispatches on the codes from 9 up; the codes
/// below 9 sort the drawing's own symbols.
enum class TSchItemType : int {
    Symbol = 1,                ///< loads, generators, capacitors, reactors: any symbol not below
    SwitchingDevice = 2,       ///< the switching devices and the ground disconnector
    Bus = 3,                   ///< busExt: one node
    Line = 4,                  ///< air, cable and bus lines, and plain wires
    Transformer = 5,           ///< power transformers of two and three windings
    InstrumentTransformer = 6, ///< current and voltage transformers
    Composite = 7,             ///< a bay drawn as one symbol, its sub-scheme inside
    CompositeTP = 8,           ///< a substation drawn as one symbol, its sub-scheme inside
    Digital = 9,
    Text = 11,
    Caption = 12,
    Mark = 26,
    Control = 29,
    TempEquip = 31,
    Histogram = 34,
};

/// Ids and node numbers stay below this: the topology tags its nodes with the top four bits.
inline constexpr int SchMaxId = 0x10000000;

/// One page of the drawing.
struct TSchPage {
    QSizeF size;
    QColor background;
};

/// A detail level. The level with code "0" comes first and cannot be switched off.
struct TSchDetailLevel {
    QString name;
    QString code;
    bool visible = true;
};

/// One drawn element: a symbol, a conductor, a text, a caption, a value display or a composite.
///
/// Geometry is in scene units. `pos` is the centre of the element's box and the item's local
/// origin; `size` is the box before rotation. A mirrored element is flipped left to right
/// (x to -x) before it is turned clockwise by `rotation`. Conductors carry their polyline in
/// `points` (scene coordinates) and have the bounding box of it as `pos` and `size`.
struct TSchElement {
    int id = 0;          ///< level 1: the element id, the `sdeobject` rtid when bound
    int equipmentId = 0; ///< level 2: the `techobject` rtid; every element with nodes has one
    TSchItemType type = TSchItemType::Symbol;
    QString symbol; ///< symbol name, e.g. "breaker", "air_line", "transformer_power"
    int symbolNumber = 0;
    QString typeName; ///< readable type name, e.g. "Выключатель"
    QString name;     ///< the element's own name, shown in lists and hints
    std::array<QString, 3> headings;

    QPointF pos;
    QSizeF size{0, 0};
    int rotation = 0; ///< 0, 90, 180 or 270, clockwise
    bool mirrored = false;
    QVector<QPointF> points;

    /// Node numbers in the server's terminal order; 0 = not connected. Lines list their ends
    /// first and last, taps between; transformers list twice their terminals, the rest 0.
    QVector<int> nodes;
    double voltage = 0; ///< base voltage in kV, 0 = none

    QString text;        ///< of texts, captions and value displays
    double fontSize = 0; ///< 0: the style's size
    int owner = 0;       ///< a caption's element id

    int page = 0;
    QString level = QStringLiteral("0"); ///< code of its detail level
    bool visible = true;

    QString subScheme;           ///< a composite's sub-scheme, a whole converted document
    QVector<int> innerEquipment; ///< the equipment ids drawn in that sub-scheme

    bool isConductor() const { return !points.isEmpty(); }
};
// Its members move with their bytes, as Qt's own types do: the elements of a large scheme grow and shrink
// without copying each one.
Q_DECLARE_TYPEINFO(TSchElement, Q_MOVABLE_TYPE);

/// The plain data of one converted scheme: pages, detail levels and elements in drawing order.
/// After changing `elements`, call `buildIndex()` before looking elements up.
class TSchDocument
{
public:
    /// The format version the converter writes; a converted file of another version is stale.
    static constexpr int currentVersion = 1;

    QVector<TSchPage> pages;
    QVector<TSchDetailLevel> levels;
    QVector<TSchElement> elements;

    void buildIndex();
    /// By element id (level 1) or equipment id (level 2); null when none. Where several elements
    /// show one equipment, the one with nodes answers, then the first drawn, then the composite
    /// whose sub-scheme draws it.
    const TSchElement* element(int id) const;
    const TSchElement* equipment(int equipmentId) const;
    /// The captions tied to an element, in drawing order.
    QVector<const TSchElement*> captionsOf(int id) const;
    /// The largest element or equipment id in use; ids above it are free for marks and the like.
    int largestId() const { return m_largestId; }

private:
    /// Pairs of an id and a row of `elements`, sorted by id. The document stands beside the items built
    /// of it, and a hundred thousand ids take a fifth of the room they would in hashes.
    using TRows = std::vector<std::pair<int, int>>;

    TRows m_byId;
    TRows m_byEquipment;
    TRows m_captions; ///< Rows of one owner in drawing order.
    int m_largestId = 0;
};
