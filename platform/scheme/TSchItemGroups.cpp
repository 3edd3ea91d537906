#include "scheme/TSchItemGroups.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QPainterPath>

namespace {

/// A few groups to a screen at 100 %, and a few thousand over a large scheme.
constexpr double groupSide = 320;
constexpr int groupItems = 64;

/// Draws nothing and takes no click. Its box is its first item's, where the scene's index finds it: an
/// empty box would stand at the origin, and every frame there would visit all the groups.
class CGroup : public QGraphicsItem
{
public:
    explicit CGroup(const QRectF& box) : m_box(box)
    {
        setFlag(ItemHasNoContents);
        setAcceptedMouseButtons(Qt::NoButton);
    }
    QRectF boundingRect() const override { return m_box; }
    QPainterPath shape() const override { return {}; }
    bool contains(const QPointF&) const override { return false; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    QRectF m_box;
};

} // namespace

void TSchItemGroups::add(QGraphicsItem* item)
{
    const double layer = item->zValue();
    const QRectF box = item->sceneBoundingRect();
    TOpen& open = m_open[layer];
    const QRectF extent = open.group ? open.extent.united(box) : box;
    if (!open.group || open.count == groupItems || extent.width() > groupSide
        || extent.height() > groupSide) {
        auto* group = new CGroup(box);
        group->setZValue(layer);
        m_scene.addItem(group);
        m_groups.push_back(group);
        open = {group, box, 0};
    } else
        open.extent = extent;
    ++open.count;
    item->setParentItem(open.group);
}

void TSchItemGroups::clear()
{
    m_open.clear();
    for (QGraphicsItem* group : std::exchange(m_groups, {})) {
        m_scene.removeItem(group);
        delete group;
    }
}
