/*
 * Builds the single items of a drawing, and measures the room that names and values take before
 * anything is placed. Each item takes the next id from one counter, so a drawing needs one
 * instance for all its items. Sizes and positions come from the same constants, which keeps the
 * space reserved by the columns equal to the space the labels fill.
 */
#include "site/TSiteItems.h"

#include "scheme/document/TSchSymbolCatalog.h"

#include <QPolygonF>

namespace {

constexpr double charWidth = 6.5;
constexpr double valueSpacing = 4;

} // namespace

double TSiteItems::textWidth(const QString& text)
{
    // An estimate from the character count, without font metrics: ten characters give 10 * 6.5 + 4
    // = 69.
    return text.size() * charWidth + 4;
}

const TSchSymbolInfo& TSiteItems::symbolOf(const TSitePlan::Equipment& e)
{
    const char* name = e.cls->symbol;
    // The trolley symbol wins over the check on the number of nodes; a withdrawable device whose
    // class has none falls through to its ordinary symbol.
    if (e.source->withdrawable && e.cls->withdrawableSymbol)
        name = e.cls->withdrawableSymbol;
    else if (e.cls->kind == TSiteKind::Transformer && e.nodeKeys.size() == 3)
        name = "transformer_3w";
    const auto* symbol = TSchSymbolCatalog::find(QString::fromLatin1(name));
    // Each symbol named in the class table, and the three-winding one, must exist in the
    // catalogue, as the result is dereferenced.
    Q_ASSERT_X(symbol, "TSiteItems::symbolOf", name);
    return *symbol;
}

QSizeF TSiteItems::labelsSize(const TSitePlan::Equipment& e)
{
    double width = textWidth(e.source->name);
    if (!e.analogs.empty())
        width = std::max(width, valueWidth);
    // Two values give 14 + 2 * 24 = 62, exactly where the second value ends when labels places
    // them.
    return {width, captionHeight + double(e.analogs.size()) * (valueHeight + valueSpacing)};
}

TSiteDrawing::Item TSiteItems::equipment(const TSitePlan::Equipment& e, QVector<int> nodes)
{
    const auto& symbol = symbolOf(e);
    TSiteDrawing::Item item;
    item.kind =
        symbol.conductor == TSchConductor::None ? TSiteDrawing::Kind::Symbol : TSiteDrawing::Kind::Conductor;
    item.id = newId();
    item.equipmentId = equipmentIdOf(item.id);
    item.symbol = symbol.name;
    item.typeName = QString::fromUtf8(e.cls->typeName);
    item.name = e.source->name;
    item.kV = e.kV;
    item.equipKey = e.key;
    // A zero locId means no signal; position goes in before trolley.
    for (const auto* m : {&e.position, &e.trolley})
        if (m->locId)
            item.measIds << m->locId;
    item.nodes = std::move(nodes);
    // The position and rotation are left for the layout to fill in.
    item.size = symbol.size;
    return item;
}

TSiteDrawing::Item TSiteItems::node(int number, double kV, QVector<QPointF> points,
                                    const TSitePlan::Equipment* bus)
{
    TSiteDrawing::Item item;
    item.kind = TSiteDrawing::Kind::Conductor;
    item.id = newId();
    item.equipmentId = equipmentIdOf(item.id);
    item.symbol = bus ? QStringLiteral("busExt") : QStringLiteral("wire");
    item.nodes = {number};
    item.kV = kV;
    item.points = std::move(points);
    // A straight horizontal conductor has a box of zero height, so its size may be flat.
    const QRectF box = QPolygonF(item.points).boundingRect();
    item.pos = box.center();
    item.size = box.size();
    if (bus) {
        item.equipKey = bus->key;
        item.name = bus->source->name;
        item.typeName = QString::fromUtf8(bus->cls->typeName);
    }
    return item;
}

TSiteDrawing::Item TSiteItems::caption(const QString& text, QPointF centre, int owner)
{
    TSiteDrawing::Item item;
    item.kind = TSiteDrawing::Kind::Caption;
    item.id = newId();
    item.symbol = QStringLiteral("caption");
    item.text = text;
    item.pos = centre;
    item.size = QSizeF(textWidth(text), captionHeight);
    item.owner = owner;
    return item;
}

void TSiteItems::labels(const TSiteDrawing::Item& owner, const TSitePlan::Equipment& e, QPointF topLeft,
                        std::vector<TSiteDrawing::Item>& items)
{
    // Items are positioned by their centre, so half the text's size is added to the corner. The
    // owner needs its id by now, since the caption refers to it.
    items.push_back(
        caption(owner.name, topLeft + QPointF(textWidth(owner.name) / 2, captionHeight / 2), owner.id));
    values(e, topLeft + QPointF(0, captionHeight + valueSpacing), items);
}

void TSiteItems::values(const TSitePlan::Equipment& e, QPointF topLeft,
                        std::vector<TSiteDrawing::Item>& items)
{
    for (std::size_t i = 0; i < e.analogs.size(); ++i) {
        TSiteDrawing::Item value;
        value.kind = TSiteDrawing::Kind::Value;
        value.id = newId();
        // A display of its own: the viewer writes a value to the items of its equipment id, which the
        // equipment's symbol and its other values must not share.
        value.equipmentId = equipmentIdOf(value.id);
        value.symbol = QStringLiteral("value");
        // Plan and source analogs are matched by index, so both lists must keep the same order.
        value.name = e.source->analogs[i].name;
        value.equipKey = e.key;
        value.measIds << e.analogs[i].locId;
        value.size = QSizeF(valueWidth, valueHeight);
        // The second value is centred 1 * 24 + 10 = 34 below the top.
        value.pos =
            topLeft + QPointF(valueWidth / 2, double(i) * (valueHeight + valueSpacing) + valueHeight / 2);
        items.push_back(value);
    }
}
