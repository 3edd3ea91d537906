#include "scheme/items/CSchModelTextItem.h"

#include "scheme/CSchStyleOfScheme.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include <array>
#include <cmath>

namespace {

/// All of a font that lays out a line. The font itself is not kept: a font kept past the end of the
/// application would outlive the font engines it points to.
struct TLayoutFont {
    explicit TLayoutFont(const QFont& font)
        : family(font.family()), families(font.families()), styleName(font.styleName()),
          pointSize(font.pointSizeF()), letterSpacing(font.letterSpacing()), wordSpacing(font.wordSpacing())
    {
        numbers = {font.pixelSize(),
                   font.weight(),
                   int(font.style()),
                   font.stretch(),
                   int(font.styleHint()),
                   int(font.styleStrategy()),
                   int(font.hintingPreference()),
                   font.fixedPitch(),
                   font.kerning(),
                   int(font.capitalization()),
                   int(font.letterSpacingType())};
    }

    bool operator==(const TLayoutFont& other) const
    {
        return numbers == other.numbers && pointSize == other.pointSize
               && letterSpacing == other.letterSpacing && wordSpacing == other.wordSpacing
               && family == other.family && families == other.families && styleName == other.styleName;
    }

    QString family;
    QStringList families;
    QString styleName;
    qreal pointSize;
    qreal letterSpacing;
    qreal wordSpacing;
    std::array<int, 11> numbers{};
};

struct TTextBox {
    TLayoutFont font;
    QSizeF size;
    QString text;

    bool operator==(const TTextBox& other) const
    {
        return size == other.size && text == other.text && font == other.font;
    }
};

uint qHash(const TTextBox& box, uint seed = 0)
{
    uint hash = ::qHash(box.text, seed) ^ ::qHash(box.font.family, seed) ^ ::qHash(box.font.pointSize, seed)
                ^ ::qHash(box.size.width(), seed) ^ ::qHash(box.size.height(), seed);
    for (const int number : box.font.numbers)
        hash = hash * 31 + uint(number);
    return hash;
}

/// Where `text` stands in `font`, centred in a box of `size` about the origin. A scheme shows the same few
/// texts in boxes of a few sizes thousands of times, "—" in every value until it comes, and laying out a
/// text is the dearest thing that an item does while a scheme loads: each text is laid out once.
QRectF centredText(const QFont& font, QSizeF size, const QString& text)
{
    // Values differ without end; the texts of the moment are what is worth keeping.
    constexpr int kept = 8192;
    thread_local QHash<TTextBox, QRectF> laidOut;
    const TTextBox box{TLayoutFont(font), size, text};
    if (const auto found = laidOut.constFind(box); found != laidOut.cend())
        return *found;
    if (laidOut.size() >= kept)
        laidOut.clear();
    const QRectF own(-size.width() / 2, -size.height() / 2, size.width(), size.height());
    return *laidOut.insert(box, QFontMetricsF(font).boundingRect(own, Qt::AlignCenter, text));
}

double luminance(const QColor& c)
{
    return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
}

} // namespace

CSchModelTextItem::CSchModelTextItem(const TSchElement& element)
    : CSchZironBaseItem(element), m_text(element.text), m_fontSize(element.fontSize)
{
    layoutText();
}

QFont CSchModelTextItem::styleFont() const
{
    return style().textFont;
}

QFont CSchModelTextItem::baseFont() const
{
    // While the item is being made this is the text's own font; it is laid out again in the font of its
    // kind as it enters a scene, which brings the scene's style.
    QFont font = styleFont(); // NOLINT(clang-analyzer-optin.cplusplus.VirtualCall)
    if (m_fontSize > 0)
        font.setPixelSize(std::max(1, int(std::lround(m_fontSize))));
    return font;
}

void CSchModelTextItem::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    measureText();
    changed();
}

void CSchModelTextItem::layoutText()
{
    QFont font = baseFont();
    // A text laid out already in the same font keeps its place: an item made on another thread keeps
    // what it measured there as it enters its scene.
    if (m_laidOut && font == m_font)
        return;
    m_font = std::move(font);
    measureText();
    m_laidOut = true;
}

void CSchModelTextItem::measureText()
{
    const QSizeF size = getSize();
    const QRectF own(-size.width() / 2, -size.height() / 2, size.width(), size.height());
    const QRectF box = own.united(centredText(m_font, size, m_text).adjusted(-1, 0, 1, 0));
    // The layout goes with the text it was of; the next paint in sight makes it again.
    m_line.reset();
    m_oneLine = !m_text.isEmpty() && !m_text.contains(u'\n');
    if (box != m_box) {
        prepareGeometryChange();
        m_box = box;
    }
}

QColor CSchModelTextItem::ownTextColor() const
{
    return style().textColor;
}

QColor CSchModelTextItem::getTextColor() const
{
    if (m_fontColor.isValid())
        return m_fontColor;
    return m_contrastColor.isValid() ? m_contrastColor : ownTextColor();
}

void CSchModelTextItem::setPodpisColorText_ComparedSchemeBackground(const QColor& background)
{
    const QColor own = m_fontColor.isValid() ? m_fontColor : ownTextColor();
    const bool tooClose = std::abs(luminance(own) - luminance(background)) < 0.3;
    m_contrastColor =
        tooClose ? (luminance(background) > 0.5 ? QColor(Qt::black) : QColor(Qt::white)) : QColor();
    if (tooClose)
        m_fontColor = QColor();
    changed();
}

bool CSchModelTextItem::setParam(int slot, int value)
{
    if (slot != 0 && slot != 3)
        return false;
    setText(QString::number(value));
    return true;
}

bool CSchModelTextItem::setParam(int slot, float value, int decimals)
{
    if (slot != 0 && slot != 3)
        return false;
    setText(QString::number(double(value), 'f', std::clamp(decimals, 0, 9)));
    return true;
}

bool CSchModelTextItem::setParam(int slot, const QString& text)
{
    if (slot != 0 && slot != 3)
        return false;
    setText(text);
    return true;
}

void CSchModelTextItem::paintSymbol(QPainter* painter, bool detailed)
{
    if (m_bgColor.isValid())
        painter->fillRect(m_box, m_bgColor);
    if (!detailed)
        return;
    painter->setFont(m_font);
    painter->setPen(getTextColor());
    if (!m_oneLine) {
        painter->drawText(m_box, Qt::AlignCenter | Qt::TextDontClip, m_text);
        return;
    }
    // Laid out when first shown, not whenever a value comes, and only for the texts that are shown in
    // detail; always without the painter's transform, so that every paint places the glyphs alike.
    if (!m_line) {
        m_line.emplace(m_text);
        m_line->setTextFormat(Qt::PlainText);
        m_line->prepare(QTransform(), m_font);
    }
    const QSizeF size = m_line->size();
    painter->drawStaticText(m_box.center() - QPointF(size.width() / 2, size.height() / 2), *m_line);
}
