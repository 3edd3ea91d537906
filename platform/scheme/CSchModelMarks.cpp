// Marks on the scheme: items that the plug-in places from the server's rows, not the drawing's.

#include "scheme/CSchModel.h"

#include "scheme/items/CSchModelMarkItem.h"

void CSchModel::setMark(const Mark_struct* mark)
{
    if (!mark || mark->keyLink.isEmpty())
        return;
    if (CSchModelMarkItem* placed = m_marks.value(mark->keyLink)) {
        placed->setMark(*mark);
        return;
    }
    // Ids of the drawing stay well below the top of the range, but a mark must never take one.
    do
        --m_lastMarkId;
    while (m_byId[0].contains(m_lastMarkId));
    auto* item = new CSchModelMarkItem(*mark, m_lastMarkId);
    addItem(item);
    m_marks.insert(mark->keyLink, item);
    m_byId[0].add(m_lastMarkId, item);
    emit signalAddZironBaseItem(item);
}

Mark_struct* CSchModel::getMarkByKeyLink(const QString& key) const
{
    CSchModelMarkItem* item = m_marks.value(key);
    return item ? item->getMark() : nullptr;
}

void CSchModel::deleteMark(Mark_struct* mark)
{
    CSchModelMarkItem* item = mark ? m_marks.value(mark->keyLink) : nullptr;
    if (!item || item->getMark() != mark)
        return;
    m_marks.remove(mark->keyLink);
    m_byId[0].remove(item->getRTID());
    m_deferred.remove(item);
    emit signalRemoveZironBaseItem(item);
    removeItem(item);
    delete item;
}

void CSchModel::deleteMarks()
{
    while (!m_marks.isEmpty())
        deleteMark(m_marks.begin().value()->getMark());
}
