#pragma once

#include <QPainterPath>

#include "scheme/document/TSchDocument.h"
#include "scheme/items/TSchSelectionDecorations.h"

#include <QColor>
#include <QGraphicsItem>
#include <QHash>
#include <QStringList>

#include <array>

class CSchModel;
class CSchStyleOfScheme;

/// One drawn element of a scheme: a symbol, a conductor, a text or a value display. It owns what the
/// element shows (its ids, names, nodes, parameters, properties and the selection styles it wears) and
/// paints itself from that and the model's style. A change repaints only the item's own rectangle,
/// and not before the model resumes repainting.
class CSchZironBaseItem : public QGraphicsItem
{
public:
    /// Bits of `getGroupTypeId()`: a switching device takes a shunt; a passive conductor has no state
    /// of its own.
    static constexpr int takesShunt = 0x1;
    static constexpr int conductsPassively = 0x8C6;

    explicit CSchZironBaseItem(const TSchElement& element);

    /// Qt's type for `qgraphicsitem_cast`: the user range plus the item type code.
    int type() const override { return UserType + m_itemType; }
    int getItemType() const { return m_itemType; }

    int getRTID() const { return m_id; }
    QString getRTIDText() const { return QString::number(m_id); }
    int getRTID_Tech() const { return m_equipmentId; }

    const QString& getName() const { return m_name; }
    /// The name lists and hints show: the equipment's name once the binding gave one, else the own name.
    const QString& getDispName() const { return m_dispName.isEmpty() ? m_name : m_dispName; }
    const QString& getSymbolName() const { return m_symbolName; }
    int getSymbolTypeNumber() const { return m_symbolNumber; }
    const QString& getTypeName() const { return m_typeName; }
    QString getHeading(int i) const { return i >= 0 && i < 3 ? m_headings[size_t(i)] : QString(); }
    /// The element's centre in scene coordinates.
    QPointF getAnchorPoint() const { return scenePos(); }
    QSizeF getSize() const { return m_size; }
    int getRotation() const { return m_rotation; }
    bool isMirrored() const { return m_mirrored; }
    double getVoltage() const { return m_voltage; }
    const QString& getDetailLevelCode() const { return m_levelCode; }
    int getPage() const { return m_page; }

    int getNumberOfNodes() const { return int(m_nodes.size()); }
    int getNode(int i) const { return i >= 0 && i < m_nodes.size() ? m_nodes[i] : 0; }
    const QVector<int>& getNodes() const { return m_nodes; }
    /// The symbol table's group type of the item's symbol.
    int getGroupTypeId() const { return m_groupTypeId; }

    virtual bool isComposite() const { return false; }
    virtual bool isCompositeTP() const { return false; }
    virtual QVector<int> getCompositeEquipment() const { return {}; }

    /// The binding tells whether the element is bound; unbound items keep their drawn look.
    virtual void setBound(bool bound);
    bool isBound() const { return m_bound; }
    bool getDefaultBound() const { return false; }

    /// Hidden by the binding or the operator; no detail level shows it again.
    void setItemVisible(bool visible);
    bool isItemVisible() const { return m_itemVisible; }
    /// The model's detail levels and pages show or hide the item on top of `setItemVisible`.
    void setShownByModel(bool levelShown, bool pageShown);

    /// Items with equipment show its name once the binding hands it over ("DispName").
    bool getDispNameFlag() const { return m_equipmentId != 0; }
    int getDispNameRTID() const { return m_equipmentId; }

    /// Drawn inside a dialog (a composite window); repaints.
    void setInDialog(bool inDialog);
    bool isInDialog() const { return m_inDialog; }

    /// Named attributes: "DispName" with a text (`isText` true), "fontColor", "bgColor" and
    /// "podpis_color" with a colour "rgb(r,g,b)". False for a name the item does not know or a colour
    /// it cannot read.
    virtual bool setAttribute(const QString& name, const QString& value, bool isText);

    /// Numbered display parameters: 0 the plain value or a time text, 1 the switch position (of a group
    /// element the group value), 2 the trolley position, 3 the value text. Any overload reaches slots 0
    /// to 2; false when the item has no such slot.
    virtual bool setParam(int slot, int value);
    virtual bool setParam(int slot, float value, int decimals);
    virtual bool setParam(int slot, const QString& text);

    /// Named properties of the element (level 1) or its equipment (level 2), written by the binding and
    /// scripts; colours, texts, values and positions among them change the picture.
    virtual void propSet(int level, const QString& name, const QString& text);
    QString propGet(int level, const QString& name) const { return m_props[level == 1].value(name); }

    /// The selection styles worn, as bits of the style table's indexes.
    quint64 getSelectionStyles() const { return m_styles; }
    QStringList getSelectionStyleNames() const;
    /// Set by the model, which also keeps the highlight groups.
    void setSelectionStyles(quint64 styles);

    /// A found object is framed in the finder's colour until it is unselected.
    void setFoundColor(const QColor& color);

    /// Where the item may draw: its symbol with the room it keeps for decorations.
    QRectF boundingRect() const override;
    /// Where it draws now, which is what a click hits.
    QPainterPath shape() const override;
    /// The symbol with the decorations it wears now, in scene coordinates: what windows opened at the
    /// item stand beside.
    QRectF sceneDrawnRect() const;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    /// Parses "rgb(r,g,b)", also any name or "#rrggbb" Qt knows; invalid otherwise.
    static QColor colorFromText(const QString& text);

    /// Takes the model's style anew: colours, fonts, line widths and the room its decorations need.
    void styleChanged();

protected:
    /// The symbol itself, in local coordinates; `detailed` is false at small scales.
    virtual void paintSymbol(QPainter* painter, bool detailed) = 0;
    /// Called when the item enters a model, whose style may differ from the built-in one, and when the
    /// model's style changes.
    virtual void refreshStyle() {}
    /// The box the symbol and its selection styles are drawn around.
    virtual QRectF symbolRect() const;
    /// Where a hatching style lies: empty for the symbol's box.
    virtual QPainterPath hatchArea() const { return {}; }
    /// The colour of the conductor: a colour property, else the voltage's colour of the style.
    QColor conductorColor() const;
    const CSchStyleOfScheme& style() const;
    CSchModel* model() const;
    /// Repaints now, or when the model resumes repainting.
    void changed();

    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

    QColor m_colorOverride;
    QColor m_fontColor;
    QColor m_bgColor;

private:
    QRectF decoratedRect() const;
    QRectF reachOf(const TSchDecorationExtent& extent) const;
    void updateExtent();

    int m_itemType;
    int m_id;
    int m_equipmentId;
    QString m_name;
    QString m_dispName;
    QString m_symbolName;
    int m_symbolNumber;
    int m_groupTypeId;
    QString m_typeName;
    std::array<QString, 3> m_headings;
    QSizeF m_size;
    int m_rotation;
    bool m_mirrored;
    double m_voltage;
    QVector<int> m_nodes;
    QString m_levelCode;
    int m_page;
    QHash<QString, QString> m_props[2];

    quint64 m_styles = 0;
    QColor m_voltageColor;
    QColor m_foundColor;
    TSchDecorationExtent m_extent;
    bool m_roomKept = false; ///< Since it first wore decorations.
    bool m_bound = false;
    bool m_itemVisible = true;
    bool m_levelShown = true;
    bool m_pageShown = true;
    bool m_inDialog = false;
};

Q_DECLARE_METATYPE(CSchZironBaseItem*)
