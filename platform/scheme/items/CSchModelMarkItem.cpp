#include "scheme/items/CSchModelMarkItem.h"

#include "scheme/items/LevelOfDetail.h"
#include "scheme/marks/CSchMarksLibrary.h"

#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <memory>

namespace {

TSchElement elementOf(const Mark_struct& mark, int id)
{
    TSchElement element;
    element.id = id;
    element.type = TSchItemType::Mark;
    element.name = mark.text.isEmpty() ? mark.caption : mark.text;
    element.typeName = QStringLiteral("Пометка");
    element.pos = QPointF(mark.x, mark.y);
    return element;
}

/// Quarter turns from 0 to 3, whatever number of degrees the record holds.
int quartersOf(int angle)
{
    return ((angle / 90) % 4 + 4) % 4;
}

/// Marks lie over everything the drawing has.
constexpr double markLayer = 10;
/// The room around a text mark's text.
constexpr double textPadding = 3;
/// Above twice its size a poster is rendered as vectors each time, rather than kept as a large picture.
constexpr int largestOctave = 1;

/// One poster at one size, as read from one version of its file.
struct TPosterKey {
    QString file;
    qint64 modified;
    QSize size;
    bool operator==(const TPosterKey&) const = default;
};

uint qHash(const TPosterKey& key, uint seed = 0)
{
    return qHash(key.file, seed) ^ uint(key.modified) ^ uint(key.size.width() * 65599 + key.size.height());
}

/// The renderings marks share: a scheme may hold hundreds of marks of one poster, and each new scale
/// would otherwise render its vector text once for every one of them.
QCache<TPosterKey, QImage>& sharedRenderings()
{
    static QCache<TPosterKey, QImage> renderings(32 << 20);
    return renderings;
}

/// The poster read from one version of its file, shared by every mark of it while any of them lives: a
/// scheme of hundreds of marks reads each poster once.
std::shared_ptr<QSvgRenderer> sharedPoster(const QString& file, qint64 modified)
{
    static QHash<QPair<QString, qint64>, std::weak_ptr<QSvgRenderer>> posters;
    const QPair<QString, qint64> key(file, modified);
    if (auto kept = posters.value(key).lock())
        return kept;
    // Those whose marks have all gone are forgotten as a new one is read.
    for (auto it = posters.begin(); it != posters.end();)
        it = it->expired() ? posters.erase(it) : std::next(it);
    auto svg = std::make_shared<QSvgRenderer>(file);
    posters.insert(key, svg);
    return svg;
}

} // namespace

CSchModelMarkItem::CSchModelMarkItem(const Mark_struct& mark, int id) : CSchZironBaseItem(elementOf(mark, id))
{
    setZValue(markLayer);
    setFlag(ItemSendsGeometryChanges);
    setMark(mark);
}

CSchModelMarkItem::~CSchModelMarkItem() = default;

Mark_struct* CSchModelMarkItem::recordOf(CSchZironBaseItem* item)
{
    auto* mark = item && item->getItemType() == int(TSchItemType::Mark)
                     ? dynamic_cast<CSchModelMarkItem*>(item)
                     : nullptr;
    return mark ? mark->getMark() : nullptr;
}

const Mark_struct* CSchModelMarkItem::recordOf(const CSchZironBaseItem* item)
{
    return recordOf(const_cast<CSchZironBaseItem*>(item));
}

double CSchModelMarkItem::scaleFactor(int step)
{
    if (step < -7 || step > 7)
        return 1.0;
    const int size = std::abs(step);
    double factor = size % 2 ? 1.4 : 1.0;
    for (int i = 0; i < size / 2; ++i)
        factor *= 2;
    return step < 0 ? 1.0 / factor : factor;
}

void CSchModelMarkItem::setMark(const Mark_struct& mark)
{
    m_mark = mark;
    m_mark.item = this;
    if (m_mark.imageFile != m_posterFile || (!m_mark.isText() && !hasPoster()))
        readPoster();
    setFlag(ItemIsMovable, m_mark.editable && !(m_mark.flags & Mark_struct::NoMove));
    setItemVisible(!(m_mark.flags & Mark_struct::Hidden));
    layout();
    setPos(m_mark.x, m_mark.y);
    setTransformOriginPoint(m_box.center());
    setRotation(90 * quartersOf(m_mark.angle));
    update();
}

void CSchModelMarkItem::readPoster()
{
    m_posterFile = m_mark.imageFile;
    m_posterModified = QFileInfo(m_posterFile).lastModified().toMSecsSinceEpoch();
    m_svg.reset();
    m_rendered.clear();
    m_image = QImage();
    if (m_mark.isText() || !QFileInfo(m_posterFile).isFile())
        return;
    // Our posters are drawn as SVG, which stays sharp at every scale; other images are read as they are.
    auto svg = sharedPoster(m_posterFile, m_posterModified);
    if (svg->isValid() && !svg->defaultSize().isEmpty())
        m_svg = std::move(svg);
    else
        m_image = CSchMarksLibrary::readPoster(m_posterFile);
}

const QImage& CSchModelMarkItem::posterAt(int octave)
{
    QImage& rendered = m_rendered[octave];
    if (!rendered.isNull())
        return rendered;
    const QSize size = (m_box.size() * std::ldexp(1.0, octave)).toSize().expandedTo(QSize(1, 1));
    const TPosterKey key{m_posterFile, m_posterModified, size};
    if (const QImage* shared = sharedRenderings().object(key))
        return rendered = *shared;
    rendered = QImage(size, QImage::Format_ARGB32_Premultiplied);
    rendered.fill(Qt::transparent);
    {
        QPainter painter(&rendered);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        m_svg->render(&painter);
    }
    sharedRenderings().insert(key, new QImage(rendered), int(rendered.sizeInBytes()));
    return rendered;
}

QString CSchModelMarkItem::shownText() const
{
    if (m_mark.isText())
        return m_mark.text.isEmpty() ? m_mark.caption : m_mark.text;
    return m_mark.caption.isEmpty() ? QStringLiteral("?") : m_mark.caption;
}

void CSchModelMarkItem::layout()
{
    const double factor = scaleFactor(m_mark.scaleStep);
    QRectF box;
    if (hasPoster()) {
        // One unit of the poster is one unit of the scene, as the preview of the catalogue shows it.
        const QSizeF natural = m_svg ? QSizeF(m_svg->defaultSize()) : QSizeF(m_image.size());
        box = QRectF(QPointF(0, 0), natural * factor);
    } else {
        m_font = QFont(m_mark.isText() && !m_mark.fontFamily.isEmpty() ? m_mark.fontFamily
                                                                       : QStringLiteral("Tahoma"));
        const int size = m_mark.isText() && m_mark.fontSize > 0 ? m_mark.fontSize : 10;
        m_font.setPixelSize(std::max(1, int(std::lround(size * factor))));
        m_font.setBold(m_mark.fontStyle == QLatin1String("fsBold"));
        const QRectF text = QFontMetricsF(m_font).boundingRect(QRectF(), Qt::AlignCenter, shownText());
        const double padding = textPadding * factor;
        box = QRectF(0, 0, text.width() + 2 * padding, text.height() + 2 * padding);
    }
    if (box != m_box) {
        prepareGeometryChange();
        m_box = box;
        m_rendered.clear();
    }
}

void CSchModelMarkItem::paintSymbol(QPainter* painter, bool detailed)
{
    if (m_svg) {
        const double scale = levelOfDetail(painter->worldTransform());
        const int octave = int(std::ceil(std::log2(std::max(scale, 1e-6))));
        if (octave > largestOctave) {
            m_svg->render(painter, m_box);
        } else {
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawImage(m_box, posterAt(octave));
        }
        return;
    }
    if (!m_image.isNull()) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(m_box, m_image);
        return;
    }
    if (m_mark.isText()) {
        const QColor back = m_mark.backColor.isValid() ? m_mark.backColor : QColor(Qt::white);
        painter->fillRect(m_box, back);
        painter->setPen(m_mark.fontColor.isValid() ? m_mark.fontColor : QColor(Qt::black));
    } else {
        // A poster that is missing or unreadable: its caption in a dashed frame.
        painter->fillRect(m_box, QColor(255, 255, 224));
        painter->setPen(QPen(QColor(160, 0, 0), 1, Qt::DashLine));
        painter->drawRect(m_box);
        painter->setPen(QColor(160, 0, 0));
    }
    if (!detailed)
        return;
    painter->setFont(m_font);
    painter->drawText(m_box, Qt::AlignCenter, shownText());
}

QVariant CSchModelMarkItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemPositionHasChanged) {
        const QPointF at = value.toPointF();
        m_mark.x = at.x();
        m_mark.y = at.y();
    }
    return CSchZironBaseItem::itemChange(change, value);
}
