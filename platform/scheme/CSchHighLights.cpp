/*
 * Keeps, for each selection style, a list of items together with a map from item to list position,
 * so that adding, finding and removing need no search. The two must change together. Taking a
 * style off goes through the model, which calls back to remove the item from its group.
 */
#include "scheme/CSchHighLights.h"

#include "scheme/CSchModel.h"

void CSchHighLightGroup::add(CSchZironBaseItem* item)
{
    if (m_positions.contains(item))
        return;
    m_positions.insert(item, int(m_items.size()));
    m_items.append(item);
}

void CSchHighLightGroup::remove(CSchZironBaseItem* item)
{
    const auto found = m_positions.find(item);
    if (found == m_positions.end())
        return;
    const int index = found.value();
    m_positions.erase(found);
    // The last item fills the gap: removing A from [A, B, C] gives [C, B] with C now at position
    // 0. When the removed item was itself the last, there is no gap to fill.
    CSchZironBaseItem* last = m_items.takeLast();
    if (index < m_items.size()) {
        m_items[index] = last;
        m_positions[last] = index;
    }
}

void CSchHighLightGroup::clear()
{
    m_items.clear();
    m_positions.clear();
}

void CSchHighLightGroup::deleteItemByIndex(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    // The model removes the item from this group as it takes the style off.
    m_model->setSelectionStyle(m_items[index], m_name, false);
}

CSchHighLightGroup* CSchHighLights::getGroup(const QString& styleName)
{
    // Creates the group on first request. It lives on the heap, so its pointer holds when the hash
    // grows.
    auto& group = m_groups[styleName];
    if (!group)
        group = std::make_shared<CSchHighLightGroup>(m_model, styleName);
    return group.get();
}

void CSchHighLights::clear()
{
    for (const auto& group : std::as_const(m_groups))
        group->clear();
}

void CSchHighLights::remove(const QString& styleName, CSchZironBaseItem* item)
{
    // Looks up with value(), which does not create a group for an unknown style.
    if (const auto group = m_groups.value(styleName))
        group->remove(item);
}
