/*
 * Draws a small picture of one symbol wearing given selection styles, and puts a style's look into
 * words. For the picture it builds a document of a single element, opens it in a temporary model,
 * switches the styles on for the item and renders the scene around it into a pixmap. Document and
 * model live only as long as the call, so nothing is kept between samples. The wording needs no
 * model: it reads the fields of the look alone.
 */
#include "scheme/view/TSchStyleSample.h"

#include "scheme/CSchModel.h"
#include "scheme/document/TSchSymbolCatalog.h"
#include "scheme/items/CSchZironBaseItem.h"

#include <QPainter>

namespace {

const QString sampleSymbol = QStringLiteral("breaker");
/// A voltage whose colour reads on dark and light backgrounds alike.
constexpr double sampleVoltage = 110;

QString dashText(Qt::PenStyle dash)
{
    switch (dash) {
    case Qt::DashLine:
        return QStringLiteral("штриховая");
    case Qt::DotLine:
        return QStringLiteral("пунктирная");
    case Qt::DashDotLine:
        return QStringLiteral("штрихпунктирная");
    case Qt::DashDotDotLine:
        return QStringLiteral("штрих и две точки");
    default:
        return QStringLiteral("сплошная");
    }
}

} // namespace

QSize TSchStyleSample::size()
{
    return {48, 48};
}

QPixmap TSchStyleSample::draw(const CSchStyleOfScheme& style, const QStringList& selectionStyles, QSize size)
{
    const TSchSymbolInfo* symbol = TSchSymbolCatalog::find(sampleSymbol);
    TSchDocument document;
    document.pages.append({QSizeF(200, 200), style.background});
    TSchElement element;
    element.id = 1;
    element.equipmentId = 1;
    element.type = symbol->type;
    element.symbol = symbol->name;
    element.typeName = symbol->typeName;
    element.size = symbol->size;
    element.pos = QPointF(100, 100);
    element.voltage = sampleVoltage;
    document.elements.append(element);
    document.buildIndex();

    CSchModel model;
    *model.getStyleOfScheme() = style;
    model.openDocument(document);
    model.setParam(1, 1, 1, 1);
    CSchZironBaseItem* item = model.getZironItemFromId(1, 1);
    for (const QString& name : selectionStyles)
        model.setSelectionStyle(item, name, true);

    QPixmap pixmap(size);
    pixmap.fill(style.background);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Every sample at one scale, so that styles that reach further out look it; the decorations of
    // the widest style still fit.
    const QRectF reach = item->sceneDrawnRect();
    // The floor of 1.6 symbol heights keeps ordinary samples at one scale: a symbol 40 high gives
    // 64 for a reach of 50 by 60, while a reach of 80 gives 80 and a smaller picture.
    const double side = std::max({reach.width(), reach.height(), symbol->size.height() * 1.6});
    // The source takes the proportions of the pixmap and still covers the square: a side of 64 in
    // a 96 by 48 pixmap becomes 128 by 64, so nothing is stretched.
    const QSizeF source = QSizeF(size).scaled(QSizeF(side, side), Qt::KeepAspectRatioByExpanding);
    model.render(&painter, QRectF(pixmap.rect()),
                 QRectF(reach.center() - QPointF(source.width(), source.height()) / 2, source));
    return pixmap;
}

QString TSchStyleSample::describe(const TSchSelectionLook& look)
{
    QStringList parts;
    if (look.frame.isValid())
        parts << QStringLiteral("рамка %1 %2").arg(dashText(look.dash), look.frame.name());
    // Written with its alpha, as #80ff0000, which a plain name() would drop.
    if (look.halo.isValid())
        parts << QStringLiteral("свечение %1").arg(look.halo.name(QColor::HexArgb));
    if (!look.badge.isEmpty())
        parts << QStringLiteral("значок «%1»").arg(look.badge);
    if (look.hatch.isValid())
        parts << QStringLiteral("штриховка %1").arg(look.hatch.name());
    if (look.ground.isValid())
        parts << QStringLiteral("знак заземления");
    if (look.blink)
        parts << QStringLiteral("мигает");
    return parts.isEmpty() ? QStringLiteral("вид не меняется") : parts.join(QStringLiteral(", "));
}
