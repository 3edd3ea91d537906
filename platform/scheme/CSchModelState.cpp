// What the binding writes into the items: parameters, properties, colours and selection styles.
#include "scheme/CSchModel.h"

#include "scheme/CSchStyleOfScheme.h"
#include "scheme/items/CSchModelPodpisItem.h"

#include <QGraphicsView>

#include <algorithm>

namespace {

/// A view merges the rectangles of changed items one by one, at a cost that grows with the square of
/// their number; past this many a repaint of the whole view costs less, even of the whole scheme.
constexpr int manyChangedItems = 1000;
/// Pixels around a view that count as in its sight, for the smoothed edges of what lies at its border.
constexpr int sightMargin = 2;

/// Calls `set` on every item holding the id and tells whether any of them took it.
template <class Set>
bool forEach(TSchItemIndex::Items items, Set set)
{
    bool taken = false;
    for (CSchZironBaseItem* item : items)
        taken |= set(item);
    return taken;
}

} // namespace

bool CSchModel::setParam(int id, int level, int slot, int value)
{
    return forEach(holders(id, level), [&](CSchZironBaseItem* item) { return item->setParam(slot, value); });
}

bool CSchModel::setParam(int id, int level, int slot, float value, int decimals)
{
    return forEach(holders(id, level),
                   [&](CSchZironBaseItem* item) { return item->setParam(slot, value, decimals); });
}

bool CSchModel::setParam(int id, int level, int slot, const QString& text)
{
    return forEach(holders(id, level), [&](CSchZironBaseItem* item) { return item->setParam(slot, text); });
}

bool CSchModel::propSet(int id, int level, const QString& name, const QString& text)
{
    return forEach(holders(id, level), [&](CSchZironBaseItem* item) {
        item->propSet(level, name, text);
        return true;
    });
}

QString CSchModel::propGet(int id, int level, const QString& name) const
{
    const CSchZironBaseItem* item = getZironItemFromId(id, level, 1);
    return item ? item->propGet(level, name) : QString();
}

bool CSchModel::setCaptionColor(int id, const QColor& color)
{
    const auto captions = m_captions.value(id);
    for (CSchModelPodpisItem* caption : captions)
        caption->setAttribute(QStringLiteral("fontColor"), color.name(), false);
    return !captions.isEmpty();
}

bool CSchModel::setCaptionText(int id, const QString& text)
{
    const auto captions = m_captions.value(id);
    for (CSchModelPodpisItem* caption : captions)
        caption->setText(text);
    return !captions.isEmpty();
}

bool CSchModel::setSelectionStyle(CSchZironBaseItem* item, const QString& name, bool on)
{
    if (!item || item->scene() != this)
        return false;
    const int index = on ? m_style->selectionIndexFor(name) : m_style->selectionIndex(name);
    if (index < 0)
        return !on;
    const quint64 bit = quint64(1) << index, styles = item->getSelectionStyles();
    if (on == bool(styles & bit))
        return true;
    if (on)
        m_highLights.add(name, item);
    else
        m_highLights.remove(name, item);
    item->setSelectionStyles(on ? styles | bit : styles & ~bit);
    if (m_style->selectionLook(index).blink)
        updateBlinking();
    return true;
}

void CSchModel::wearSelectionStyles(int id, int level, quint64 styles)
{
    const auto items = holders(id, level);
    if (items.empty())
        return;
    bool blinking = false;
    for (CSchZironBaseItem* item : items) {
        const quint64 worn = item->getSelectionStyles(), wanted = item == items.front() ? styles : 0;
        const quint64 changed = worn ^ wanted;
        for (int i = 0; changed >> i; ++i) {
            if (!(changed & (quint64(1) << i)))
                continue;
            const TSchSelectionLook& look = m_style->selectionLook(i);
            if (wanted & (quint64(1) << i))
                m_highLights.add(look.name, item);
            else
                m_highLights.remove(look.name, item);
            blinking |= look.blink;
        }
        item->setSelectionStyles(wanted);
    }
    if (blinking)
        updateBlinking();
}

void CSchModel::deferUpdate(CSchZironBaseItem* item)
{
    if (m_deferredMany) {
        ++m_deferredMany;
        return;
    }
    m_deferred.insert(item);
    // A scheme shown anew changes every item: from here on the views are repainted whole, and each
    // item need not be looked at, neither now nor when they are.
    if (m_deferred.size() >= manyChangedItems) {
        m_deferredMany = int(m_deferred.size());
        m_deferred.clear();
    }
}

void CSchModel::setUpdateItems(bool on)
{
    m_updateItems = on;
    if (!on)
        return;
    const auto waiting = std::exchange(m_deferred, {});
    // So many repaint the views whole, whatever of them is in sight.
    if (const int many = std::exchange(m_deferredMany, 0)) {
        for (QGraphicsView* view : views())
            view->viewport()->update();
        return countChanged(many);
    }
    int repainted = 0;
    for (CSchZironBaseItem* item : waiting)
        if (isInSight(*item)) {
            item->update();
            ++repainted;
        }
    countChanged(repainted);
}

void CSchModel::countChanged(int items)
{
    if (items <= 0)
        return;
    // The scene hands its changed items to the views in a call it queued at the first of them, so a
    // call queued now comes after it.
    if (m_changedItems == 0)
        QMetaObject::invokeMethod(
            this, [this] { m_changedItems = 0; }, Qt::QueuedConnection);
    const bool crossed = m_changedItems < manyChangedItems && m_changedItems + items >= manyChangedItems;
    m_changedItems += items;
    if (crossed)
        emit signalManyItemsChanged();
}

void CSchModel::measureSight()
{
    if (m_sightKnown)
        return;
    m_sightKnown = true;
    m_sightAll = false;
    m_sight.clear();
    for (const QGraphicsView* view : views()) {
        if (!view->inherits("CSchView"))
            m_sightAll = true;
        else if (view->isVisible())
            m_sight.push_back(view->mapToScene(view->viewport()->rect().adjusted(-sightMargin, -sightMargin,
                                                                                 sightMargin, sightMargin))
                                  .boundingRect());
    }
    // A view may move between two passes without telling, when a caller turns it.
    QMetaObject::invokeMethod(
        this, [this] { m_sightKnown = false; }, Qt::QueuedConnection);
}

bool CSchModel::isInSight(const QGraphicsItem& item)
{
    measureSight();
    if (m_sightAll)
        return true;
    const QRectF box = item.sceneBoundingRect();
    return std::any_of(m_sight.begin(), m_sight.end(),
                       [&](const QRectF& seen) { return seen.intersects(box); });
}

void CSchModel::updateBlinking()
{
    int wearing = 0;
    for (int i = 0; i < m_style->selectionCount(); ++i)
        if (m_style->selectionLook(i).blink)
            wearing += m_highLights.getGroup(m_style->selectionLook(i).name)->count();
    if (wearing && !m_blinkTimer.isActive())
        m_blinkTimer.start();
    else if (!wearing) {
        m_blinkTimer.stop();
        m_blinkOn = true;
    }
}

void CSchModel::blink()
{
    m_blinkOn = !m_blinkOn;
    // Only the items that blink are repainted.
    for (int i = 0; i < m_style->selectionCount(); ++i) {
        if (!m_style->selectionLook(i).blink)
            continue;
        const CSchHighLightGroup* group = m_highLights.getGroup(m_style->selectionLook(i).name);
        for (int k = 0; k < group->count(); ++k)
            group->getItem(k)->update();
        countChanged(group->count());
    }
}
