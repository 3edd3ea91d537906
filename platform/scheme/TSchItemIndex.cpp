#include "scheme/TSchItemIndex.h"

void TSchItemIndex::add(int id, CSchZironBaseItem* item)
{
    const auto first = m_first.constFind(id);
    if (first == m_first.constEnd())
        return void(m_first.insert(id, item));
    QVector<CSchZironBaseItem*>& all = m_several[id];
    if (all.isEmpty())
        all.append(first.value());
    all.append(item);
}

void TSchItemIndex::remove(int id)
{
    m_first.remove(id);
    m_several.remove(id);
}

void TSchItemIndex::clear()
{
    m_first.clear();
    m_several.clear();
}

TSchItemIndex::Items TSchItemIndex::items(int id) const
{
    if (const auto all = m_several.constFind(id); all != m_several.constEnd())
        return {all->constData(), size_t(all->size())};
    if (const auto first = m_first.constFind(id); first != m_first.constEnd())
        return {&first.value(), 1};
    return {};
}
