#pragma once

#include "scheme/items/CSchZironBaseItem.h"
#include "scheme/marks/Mark_struct.h"

#include <QFont>
#include <QImage>

#include <map>
#include <memory>

class QSvgRenderer;

/// A mark on the scheme: a poster or a styled text that an operator set on a piece of equipment. It owns
/// the model's record of the mark and keeps it current: a drag writes the new position into it before
/// the view reports the move. Its top-left corner lies at the record's position; it turns about its
/// centre in quarter turns and grows or shrinks by the record's scale step. A poster that cannot be
/// read is drawn as a framed caption, so that the mark stays visible and can still be removed.
class CSchModelMarkItem : public CSchZironBaseItem
{
public:
    /// `id` is the mark's own element id, which no element of the drawing has.
    CSchModelMarkItem(const Mark_struct& mark, int id);
    ~CSchModelMarkItem() override;

    /// The record with `item` set to this item.
    Mark_struct* getMark() { return &m_mark; }
    const Mark_struct* getMark() const { return &m_mark; }
    /// The record of a mark's item; null for any other item.
    static Mark_struct* recordOf(CSchZironBaseItem* item);
    static const Mark_struct* recordOf(const CSchZironBaseItem* item);
    /// Takes the look and place of a new record of the same mark; the item stays.
    void setMark(const Mark_struct& mark);

    /// The size factor of a scale step: even steps are powers of two, odd ones take 1.4 for the root of
    /// two, negative ones are the reciprocals. A step outside -7 to 7 gives the natural size.
    static double scaleFactor(int step);
    /// Whether the poster was read; false for a text mark.
    bool hasPoster() const { return m_svg || !m_image.isNull(); }

protected:
    void paintSymbol(QPainter* painter, bool detailed) override;
    QRectF symbolRect() const override { return m_box; }
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void readPoster();
    void layout();
    /// The poster rendered for a scale of 2 to the power `octave`, which is drawn at any scale from half
    /// that one up: rendering its vector text afresh is what costs, not drawing the picture.
    const QImage& posterAt(int octave);
    QString shownText() const;

    Mark_struct m_mark;
    /// Shared by the marks of one version of one poster file.
    std::shared_ptr<QSvgRenderer> m_svg;
    std::map<int, QImage> m_rendered; ///< By octave.
    QImage m_image;
    QString m_posterFile;
    qint64 m_posterModified = 0; ///< Of the file read, so that marks share only renderings of one content.
    QFont m_font;
    QRectF m_box;
};
