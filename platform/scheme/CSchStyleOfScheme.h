#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <QVector>

/// What one selection style adds to an item that wears it. Every part is optional: a part is drawn
/// when its colour is valid. Parts of different kinds never cover each other, so that an item wearing
/// several styles still shows each of them.
struct TSchSelectionLook {
    QString name;
    QColor frame; ///< a frame around the symbol, each style on a ring of its own
    Qt::PenStyle dash = Qt::SolidLine;
    double width = 1.5;
    QColor halo;        ///< a soft wide glow behind the symbol
    QString badge;      ///< one or two letters in a badge above the symbol
    QColor badgeColor;  ///< the badge's fill; the letters are black or white, whichever reads better
    QColor hatch;       ///< diagonal hatching over the symbol's box
    QColor ground;      ///< a ground sign beside the symbol
    bool blink = false; ///< the frame alternates between bold and thin
};

/// The look of a scheme: colours by voltage, background and fonts (the scheme style, "*.zstyle"), and
/// the symbol library's parameters with the looks of the selection styles (the library, "*.sstl"). It
/// owns the looks; every item of the model reads them while painting. Built-in defaults stand until a
/// file replaces them, and a file that cannot be read changes nothing.
class CSchStyleOfScheme
{
public:
    CSchStyleOfScheme();

    /// Reads a scheme style file; false when it is missing or not a scheme style.
    bool load(const QString& fileName);
    /// Reads a symbol library file; false when it is missing or not a symbol library.
    bool loadLibrary(const QString& fileName);
    /// Back to the built-in style and library.
    void reset();

    /// The conductor colour of a base voltage in kV: the nearest level of the table; the foreground
    /// colour for 0 (no voltage).
    QColor voltageColor(double kv) const;
    struct VoltageLevel {
        double kv;
        QColor color;
    };
    const QVector<VoltageLevel>& voltageLevels() const { return m_voltages; }

    QColor background;
    QColor foreground; ///< conductors without a voltage, frames of texts
    QColor textColor;
    QFont textFont;    ///< pixel size in scene units
    QFont captionFont; ///< pixel size in scene units

    double lineWidth = 2;      ///< conductors and symbol strokes, in scene units
    double busWidth = 5;       ///< bus bars
    double detailScale = 0.35; ///< below this many pixels per scene unit a symbol is a plain box
    QColor selectionColor;     ///< the frame of a selected item

    /// The index of a selection style by name, or -1 for a name no file defines.
    int selectionIndex(const QString& name) const { return m_lookIndex.value(name, -1); }
    /// The index of a name, defining it with a plain dotted look when it is new; -1 when the table is full.
    int selectionIndexFor(const QString& name);
    const TSchSelectionLook& selectionLook(int index) const { return m_looks.at(index); }
    int selectionCount() const { return int(m_looks.size()); }
    /// Items keep the styles they wear as bits of a 64-bit word.
    static constexpr int maxSelectionStyles = 64;

private:
    void setLooks(QVector<TSchSelectionLook> looks);

    QVector<VoltageLevel> m_voltages;
    QVector<TSchSelectionLook> m_looks;
    QHash<QString, int> m_lookIndex;
};
