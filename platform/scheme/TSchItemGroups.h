#pragma once

#include <QRectF>

#include <map>
#include <vector>

class QGraphicsItem;
class QGraphicsScene;

/// Gathers the items of a scheme under groups that draw nothing themselves. A frame sorts and visits
/// the groups it touches rather than every item in them: over a whole scheme of a hundred thousand
/// items that sorting was most of the frame. A group takes consecutive items of one layer that lie
/// close together, so that the items stack exactly as they came and a frame of a small part of the
/// scheme still visits only the groups there. The scene owns the groups.
class TSchItemGroups
{
public:
    explicit TSchItemGroups(QGraphicsScene& scene) : m_scene(scene) {}

    /// Puts the item, placed and in its layer, into its layer's open group, or a new one when it lies
    /// too far from it; the item joins the scene with it.
    void add(QGraphicsItem* item);
    /// Deletes the groups, which must have lost their items by now.
    void clear();

private:
    struct TOpen {
        QGraphicsItem* group = nullptr;
        QRectF extent;
        int count = 0;
    };

    QGraphicsScene& m_scene;
    std::vector<QGraphicsItem*> m_groups;
    /// The group still taking items, by layer.
    std::map<double, TOpen> m_open;
};
