#pragma once

#include "scheme/items/CSchZironBaseItem.h"

#include <QFont>
#include <QStaticText>

#include <optional>

/// A text on the scheme: a fixed label or a value text the binding writes. Its box grows with the
/// text, so that nothing is clipped; a colour the binding sets wins over the style's.
class CSchModelTextItem : public CSchZironBaseItem
{
public:
    explicit CSchModelTextItem(const TSchElement& element);

    const QString& getText() const { return m_text; }
    void setText(const QString& text);
    QColor getTextColor() const;

    /// Keeps the text readable on a background: a text colour too close to it gives way to black
    /// or white.
    void setPodpisColorText_ComparedSchemeBackground(const QColor& background);

    bool setParam(int slot, int value) override;
    bool setParam(int slot, float value, int decimals) override;
    bool setParam(int slot, const QString& text) override;

protected:
    void paintSymbol(QPainter* painter, bool detailed) override;
    QRectF symbolRect() const override { return m_box; }
    /// The style's font of this kind of text; the element's own size wins over its size.
    virtual QFont styleFont() const;
    QFont baseFont() const;
    void refreshStyle() override { layoutText(); }
    /// The colour of the text before the binding's colour; digital values colour by their limits.
    virtual QColor ownTextColor() const;

private:
    /// Takes the font of the style and measures the text in it.
    void layoutText();
    /// Measures the text in the font it has: a new value keeps the font.
    void measureText();

    QString m_text;
    double m_fontSize;
    /// Made when the text or style changes, never while painting.
    QFont m_font;
    bool m_laidOut = false;
    QRectF m_box;
    /// A text of one line, laid out when first painted in detail rather than at every paint; none until
    /// then, and none for a text of several lines. Most of a large scheme's texts are never painted in
    /// detail, and each layout would take a few hundred bytes.
    std::optional<QStaticText> m_line;
    bool m_oneLine = false;
    QColor m_contrastColor;
};
