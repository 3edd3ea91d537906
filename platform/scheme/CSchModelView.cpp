// What the model shows: pages, background, detail levels, selection and the exported image.
#include "scheme/CSchModel.h"

#include "scheme/CSchStyleOfScheme.h"
#include "scheme/items/CSchModelPodpisItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

void CSchModel::showPage(int page)
{
    // applyVisibility compares each item's page with m_shownPage, so the new value has to be
    // stored first. The scene rect set below is also the area that saveAsImage exports.
    m_shownPage = page;
    applyVisibility();
    if (page >= 0 && page < m_pages.size() && !m_pages[page].size.isEmpty())
        setSceneRect(QRectF(QPointF(0, 0), m_pages[page].size));
    else
        // A drawing without pages is as large as what it holds.
        setSceneRect(itemsBoundingRect());
}

double CSchModel::getPageWidth(int page) const
{
    return page >= 0 && page < m_pages.size() ? m_pages[page].size.width() : sceneRect().width();
}

double CSchModel::getPageHeight(int page) const
{
    return page >= 0 && page < m_pages.size() ? m_pages[page].size.height() : sceneRect().height();
}

QColor CSchModel::getPageBackGroundColor(int page) const
{
    if (page >= 0 && page < m_pages.size() && m_pages[page].background.isValid())
        return m_pages[page].background;
    return m_style->background;
}

// The page number is ignored: the answer is m_background, which setBackGroundColor stores and
// saveAsImage fills with, whereas getPageBackGroundColor answers from the page and the style.
QColor CSchModel::getBackGroundColor(int) const
{
    return m_background;
}

void CSchModel::setBackGroundColor(const QColor& color, bool adaptTexts)
{
    if (!color.isValid())
        return;
    m_background = color;
    setBackgroundBrush(color);
    if (!adaptTexts)
        return;
    // The cast is not checked at run time, so an item that reports Text or Caption has to be a
    // CSchModelTextItem.
    for (CSchZironBaseItem* item : m_items)
        if (item->getItemType() == int(TSchItemType::Text)
            || item->getItemType() == int(TSchItemType::Caption))
            static_cast<CSchModelTextItem*>(item)->setPodpisColorText_ComparedSchemeBackground(color);
}

bool CSchModel::saveAsImage(const QString& fileName, const char* format)
{
    const QRectF source = sceneRect();
    // A 1000 by 500 scene at scale 2 becomes 2000 by 1000 pixels. The product below is taken in
    // double because 50000 by 50000 would overflow an int.
    const QSize size = (source.size() * double(m_scale)).toSize();
    // Larger images than this fail to allocate on an ordinary workstation.
    if (size.isEmpty() || double(size.width()) * size.height() > 20000.0 * 20000.0)
        return false;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return false;
    image.fill(m_background);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), source);
    }
    // QSaveFile replaces the target only in commit(), so a failed write leaves an earlier image as
    // it was.
    QSaveFile file(fileName);
    return file.open(QIODevice::WriteOnly) && image.save(&file, format) && file.commit();
}

void CSchModel::styleChanged()
{
    for (CSchZironBaseItem* item : m_items)
        item->styleChanged();
}

void CSchModel::applyVisibility()
{
    // Level "0" counts as visible whatever its flag says, and an item whose code matches no level
    // is shown as well. Level and page go to the item as two separate answers.
    QHash<QString, bool> shown;
    for (const auto& level : m_levels)
        shown.insert(level->code, level->visible || level->code == QLatin1String("0"));
    for (CSchZironBaseItem* item : m_items)
        item->setShownByModel(shown.value(item->getDetailLevelCode(), true), item->getPage() == m_shownPage);
}

QList<DETAIL_LEVEL_struct*> CSchModel::getDetailLevels() const
{
    // The pointers lead to the model's own records: the caller must not delete them, and a changed
    // flag reaches the items only when applyVisibility runs.
    QList<DETAIL_LEVEL_struct*> levels;
    for (const auto& level : m_levels)
        levels.append(level.get());
    return levels;
}

// Levels absent from the list keep their visibility, and null entries are skipped.
void CSchModel::setDetailLevelsVisibility(const QList<DETAIL_LEVEL_struct*>& levels)
{
    // Levels are matched by code, so that a caller's copies work as well as the model's own records.
    for (const DETAIL_LEVEL_struct* wanted : levels)
        for (const auto& level : m_levels)
            if (wanted && level->code == wanted->code)
                level->visible = wanted->visible || level->code == QLatin1String("0");
    applyVisibility();
}

QList<CSchZironBaseItem*> CSchModel::getZironSelectedItemsList(bool withMarks) const
{
    QList<CSchZironBaseItem*> selected;
    for (QGraphicsItem* item : selectedItems()) {
        // Qt's own item types do not exceed UserType; skipping them is what the static_cast below
        // relies on.
        if (item->type() <= QGraphicsItem::UserType)
            continue;
        auto* zironItem = static_cast<CSchZironBaseItem*>(item);
        const int type = zironItem->getItemType();
        if (withMarks || (type != int(TSchItemType::Mark) && type != int(TSchItemType::TempEquip)))
            selected.append(zironItem);
    }
    return selected;
}

void CSchModel::setAllUnselected()
{
    clearSelection();
}

void CSchModel::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::RightButton)
        return QGraphicsScene::mousePressEvent(event);
    // A context menu acts on the selection: a click on an unselected item makes it the selection, a
    // click inside the selection keeps it whole.
    for (QGraphicsItem* item : items(event->scenePos(), Qt::IntersectsItemShape, Qt::DescendingOrder)) {
        // Items come topmost first and the first selectable one settles the click; unselectable
        // ones above it are looked through.
        if (item->type() <= QGraphicsItem::UserType || !(item->flags() & QGraphicsItem::ItemIsSelectable))
            continue;
        if (!item->isSelected()) {
            clearSelection();
            item->setSelected(true);
        }
        event->accept();
        return;
    }
    // A right click that meets nothing selectable drops the selection.
    clearSelection();
    event->accept();
}
