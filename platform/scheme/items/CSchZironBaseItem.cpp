/*
 * Keeps what one scheme element shows and paints it, leaving the symbol itself to the subclass
 * through paintSymbol. Values arrive through setAttribute, setParam and propSet and land in fields
 * or in the model's captions; changed() then asks the model whether to repaint now, later or not
 * at all. Selection styles take another path: they are measured into m_extent, from which the
 * bounding box, the click area and the decorations are derived. The scene is the model, and
 * entering one makes the item take up that model's style; outside a scene a built-in style serves.
 */
#include "scheme/items/CSchZironBaseItem.h"

#include "scheme/CSchModel.h"
#include "scheme/CSchStyleOfScheme.h"
#include "scheme/document/TSchSymbolCatalog.h"
#include "scheme/items/LevelOfDetail.h"
#include "scheme/items/TSchSelectionDecorations.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionGraphicsItem>

// A symbol missing from the catalogue gets group type 0, so no group bit tests true for it.
CSchZironBaseItem::CSchZironBaseItem(const TSchElement& element)
    : m_itemType(int(element.type)), m_id(element.id), m_equipmentId(element.equipmentId),
      m_name(element.name), m_symbolName(element.symbol), m_symbolNumber(element.symbolNumber),
      m_groupTypeId(
          TSchSymbolCatalog::find(element.symbol) ? TSchSymbolCatalog::find(element.symbol)->groupTypeId : 0),
      m_typeName(element.typeName), m_headings(element.headings), m_size(element.size),
      m_rotation(element.rotation), m_mirrored(element.mirrored), m_voltage(element.voltage),
      m_nodes(element.nodes), m_levelCode(element.level), m_page(element.page), m_itemVisible(element.visible)
{
    setFlag(ItemIsSelectable);
    setPos(element.pos);
    // The left factor applies first, so the symbol is mirrored in its own axes and then turned. A
    // conductor gets no transform, even if it carries a rotation.
    if (!element.isConductor() && (element.rotation != 0 || element.mirrored))
        setTransform(QTransform::fromScale(element.mirrored ? -1 : 1, 1)
                     * QTransform().rotate(element.rotation));
    setVisible(m_itemVisible);
}

void CSchZironBaseItem::setBound(bool bound)
{
    m_bound = bound;
}

// The reasons to hide are kept apart and combined anew here and in setShownByModel, so lifting one
// cannot undo another: while m_pageShown is false, setItemVisible(true) leaves the item hidden
// until its page is shown.
void CSchZironBaseItem::setItemVisible(bool visible)
{
    m_itemVisible = visible;
    setVisible(m_itemVisible && m_levelShown && m_pageShown);
}

void CSchZironBaseItem::setShownByModel(bool levelShown, bool pageShown)
{
    m_levelShown = levelShown;
    m_pageShown = pageShown;
    setVisible(m_itemVisible && m_levelShown && m_pageShown);
}

void CSchZironBaseItem::setInDialog(bool inDialog)
{
    m_inDialog = inDialog;
    update();
}

QColor CSchZironBaseItem::colorFromText(const QString& text)
{
    static const QRegularExpression rgb(
        QStringLiteral(R"(^\s*rgb\s*\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*\)\s*$)"));
    if (const auto match = rgb.match(text); match.hasMatch()) {
        const int r = match.captured(1).toInt(), g = match.captured(2).toInt(), b = match.captured(3).toInt();
        // A component above 255 makes the whole colour invalid: "rgb(300,0,0)" is neither clamped
        // nor tried as a colour name.
        return r <= 255 && g <= 255 && b <= 255 ? QColor(r, g, b) : QColor();
    }
    return QColor(text.trimmed());
}

bool CSchZironBaseItem::setAttribute(const QString& name, const QString& value, bool isText)
{
    if (name == QLatin1String("DispName")) {
        m_dispName = value;
        changed();
        return true;
    }
    Q_UNUSED(isText)
    const QColor color = colorFromText(value);
    // Every name from here on takes a colour, so an unreadable value is refused before any field
    // changes and the old colour stays.
    if (!color.isValid())
        return false;
    if (name == QLatin1String("fontColor"))
        m_fontColor = color;
    else if (name == QLatin1String("bgColor"))
        m_bgColor = color;
    else if (name == QLatin1String("podpis_color"))
        return model() && model()->setCaptionColor(m_id, color);
    else
        return false;
    changed();
    return true;
}

bool CSchZironBaseItem::setParam(int, int)
{
    return false;
}

bool CSchZironBaseItem::setParam(int slot, float value, int)
{
    // Goes through the virtual integer overload, so a subclass that overrides that one is reached
    // by floats too. The fraction is cut off, not rounded: 1.9 in slot 1 arrives as 1.
    return slot == 1 || slot == 2 ? setParam(slot, int(value)) : false;
}

bool CSchZironBaseItem::setParam(int slot, const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // The text must be a whole number: "2" in slot 1 becomes position 2, while "2.5" or an empty
    // text gives false.
    return (slot == 1 || slot == 2) && ok ? setParam(slot, value) : false;
}

void CSchZironBaseItem::propSet(int level, const QString& name, const QString& text)
{
    // The comparison is the array index: level 1 is stored at 1 and any other level at 0, the same
    // way propGet reads it.
    m_props[level == 1].insert(name, text);
    // The order of the tests matters, since names are matched by their parts. Colour names come
    // first because they may also contain the word for text, and the two caption names must
    // precede the general text test, which would otherwise send them to slot 3.
    if (name.contains(QStringLiteral("цвет"))) {
        // Unlike in setAttribute, an unreadable colour is stored as an invalid one. That clears an
        // earlier colour, so a conductor, for instance, returns to its voltage's colour.
        const QColor color = colorFromText(text);
        if (name.contains(QStringLiteral("текст")))
            m_fontColor = color;
        else if (name.contains(QStringLiteral("фон")))
            m_bgColor = color;
        else
            m_colorOverride = color;
        changed();
    } else if (name == QStringLiteral("подпись.текст") || name == QStringLiteral("подпись_текст")) {
        if (model())
            model()->setCaptionText(m_id, text);
    } else if (name.contains(QStringLiteral("текст")))
        setParam(3, text);
    else if (name == QStringLiteral("значение"))
        setParam(0, text);
    else if (name == QStringLiteral("положение") || name.startsWith(QStringLiteral("группа")))
        setParam(1, text);
}

QStringList CSchZironBaseItem::getSelectionStyleNames() const
{
    QStringList names;
    for (int i = 0; i < CSchStyleOfScheme::maxSelectionStyles; ++i)
        if (m_styles & (quint64(1) << i) && i < style().selectionCount())
            names.append(style().selectionLook(i).name);
    return names;
}

void CSchZironBaseItem::setSelectionStyles(quint64 styles)
{
    if (styles == m_styles)
        return;
    m_styles = styles;
    // Runs after m_styles is set, because it measures the new bits, and before the repaint, so
    // that the item's geometry already fits them.
    updateExtent();
    changed();
}

void CSchZironBaseItem::setFoundColor(const QColor& color)
{
    m_foundColor = color;
    update();
}

QVariant CSchZironBaseItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Losing the selection ends the finder's frame; gaining it leaves the frame in place.
    if (change == ItemSelectedHasChanged && !value.toBool() && m_foundColor.isValid())
        m_foundColor = QColor();
    // Leaving a scene sends the same change with a null scene, when there is no model style to
    // take.
    if (change == ItemSceneHasChanged && scene())
        styleChanged();
    return QGraphicsItem::itemChange(change, value);
}

CSchModel* CSchZironBaseItem::model() const
{
    // The cast is unchecked, so an item may be put into no scene but a CSchModel. The result is
    // null while the item is in none, and callers test for that.
    return static_cast<CSchModel*>(scene());
}

const CSchStyleOfScheme& CSchZironBaseItem::style() const
{
    // Each thread its own: an item made on another thread, before it enters a scene, lays its text out in
    // these fonts, and the toolkit keeps what a font has laid out in the font itself.
    static thread_local const CSchStyleOfScheme builtIn;
    return model() ? *model()->getStyleOfScheme() : builtIn;
}

void CSchZironBaseItem::changed()
{
    CSchModel* owner = model();
    // While the model holds repainting back, the item is handed over and not counted here.
    if (owner && !owner->isUpdateItems())
        return owner->deferUpdate(this);
    // The fields already hold the new value, so an item out of sight needs no repaint now:
    // whatever paints it later reads them.
    if (owner && !owner->isInSight(*this))
        return;
    update();
    if (owner)
        owner->countChanged(1);
}

void CSchZironBaseItem::styleChanged()
{
    m_voltageColor = style().voltageColor(m_voltage);
    // Must precede updateExtent: a new font can change the box of a text, and the box's width
    // decides how many badges fit in a row.
    refreshStyle();
    updateExtent();
    update();
}

QColor CSchZironBaseItem::conductorColor() const
{
    if (m_colorOverride.isValid())
        return m_colorOverride;
    // The cached colour is invalid until styleChanged first runs, so an item not yet in a model
    // looks its colour up each time.
    return m_voltageColor.isValid() ? m_voltageColor : style().voltageColor(m_voltage);
}

QRectF CSchZironBaseItem::symbolRect() const
{
    return {-m_size.width() / 2, -m_size.height() / 2, m_size.width(), m_size.height()};
}

QRectF CSchZironBaseItem::decoratedRect() const
{
    const double e = m_extent.frame;
    return symbolRect().adjusted(-e, -e - m_extent.badges, e, e);
}

QRectF CSchZironBaseItem::reachOf(const TSchDecorationExtent& extent) const
{
    // Room for the selection frame and the stroke of the symbol's edge.
    const double e = extent.frame + 3;
    // The 3 units cover what paint draws outside the decorations: the selection frame lies 2 out
    // with a pen 1 wide and so ends at 2.5, and the found frame ends at 2. A wider frame there
    // needs more room here.
    return symbolRect().adjusted(-e, -e - extent.badges, e, e);
}

QRectF CSchZironBaseItem::boundingRect() const
{
    return reachOf(m_roomKept ? TSchSelectionDecorations::keptRoom(m_extent) : m_extent);
}

QPainterPath CSchZironBaseItem::shape() const
{
    QPainterPath drawn;
    // Uses the extent worn now rather than the kept room, so the empty margin around an item that
    // has shed its decorations does not take clicks.
    drawn.addRect(reachOf(m_extent));
    return drawn;
}

QRectF CSchZironBaseItem::sceneDrawnRect() const
{
    return mapRectToScene(reachOf(m_extent));
}

void CSchZironBaseItem::updateExtent()
{
    const TSchDecorationExtent extent =
        TSchSelectionDecorations::extent(m_styles, style(), symbolRect().width());
    if (extent == m_extent)
        return;
    // A refresh turns thousands of items grounded, normal or back, in sight or not: once an item wears
    // decorations it keeps room for them, within which its geometry stays, which the scene would
    // otherwise index anew and walk item by item. An item that never wore any keeps its tight box, so
    // that a frame of the whole scheme finds and sorts no more than it draws.
    if (!m_roomKept
        || !(TSchSelectionDecorations::keptRoom(extent) == TSchSelectionDecorations::keptRoom(m_extent)))
        prepareGeometryChange();
    // Set only after prepareGeometryChange, as is m_extent, because boundingRect reads both and
    // the scene must be told before its answer changes. A frame growing from 3.5 to 7 stays within
    // the kept 14 and needs no such call.
    m_roomKept = true;
    m_extent = extent;
}

void CSchZironBaseItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const double lod = levelOfDetail(painter->worldTransform());
    const bool detailed = lod >= style().detailScale;
    const CSchStyleOfScheme& looks = style();
    // The view keeps no painter state between items: each starts with a plain pen and no brush.
    const QPainter::RenderHints hints = painter->renderHints();
    painter->setPen(QPen());
    painter->setBrush(Qt::NoBrush);
    if (m_styles)
        TSchSelectionDecorations::paintUnder(painter, m_styles, looks, symbolRect(), m_extent);
    paintSymbol(painter, detailed);
    // Without a model there is no blink phase, so blinking frames are drawn at full width.
    if (m_styles)
        TSchSelectionDecorations::paintOver(painter, m_styles, looks, symbolRect(), m_extent, detailed,
                                            !model() || model()->blinkPhase(), hatchArea());
    if (m_foundColor.isValid()) {
        painter->setPen(QPen(m_foundColor, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(symbolRect().adjusted(-1, -1, 1, 1));
    }
    if (isSelected()) {
        painter->setPen(QPen(looks.selectionColor, 1, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(decoratedRect().adjusted(-2, -2, 2, 2));
    }
    if (painter->renderHints() != hints) {
        // setRenderHints touches just the bits it is given, so one call clears what the symbol
        // switched on and the next restores what it switched off. The next item would otherwise
        // inherit the difference.
        painter->setRenderHints(~hints, false);
        painter->setRenderHints(hints);
    }
}
