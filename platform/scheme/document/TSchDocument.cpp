#include "scheme/document/TSchDocument.h"

#include <algorithm>

void TSchDocument::buildIndex()
{
    m_byId.clear();
    m_byEquipment.clear();
    m_captions.clear();
    m_largestId = 0;
    for (int i = 0; i < elements.size(); ++i) {
        const TSchElement& e = elements[i];
        m_largestId = std::max({m_largestId, e.id, e.equipmentId});
        if (e.id != 0)
            m_byId.insert(e.id, i);
        if (e.type == TSchItemType::Caption && e.owner != 0)
            m_captions.insert(e.owner, i);
        if (e.equipmentId == 0)
            continue;
        const auto found = m_byEquipment.constFind(e.equipmentId);
        if (found == m_byEquipment.cend() || (elements[*found].nodes.isEmpty() && !e.nodes.isEmpty()))
            m_byEquipment.insert(e.equipmentId, i);
    }
    // Equipment drawn only inside a sub-scheme is found through its composite, or lists and marks
    // of the main scheme would lose it.
    for (int i = 0; i < elements.size(); ++i)
        for (const int id : elements[i].innerEquipment) {
            m_largestId = std::max(m_largestId, id);
            if (!m_byEquipment.contains(id))
                m_byEquipment.insert(id, i);
        }
}

const TSchElement* TSchDocument::element(int id) const
{
    const auto found = m_byId.constFind(id);
    return found == m_byId.cend() ? nullptr : &elements[*found];
}

const TSchElement* TSchDocument::equipment(int equipmentId) const
{
    const auto found = m_byEquipment.constFind(equipmentId);
    return found == m_byEquipment.cend() ? nullptr : &elements[*found];
}

QVector<const TSchElement*> TSchDocument::captionsOf(int id) const
{
    QVector<int> rows = m_captions.values(id).toVector();
    std::sort(rows.begin(), rows.end());
    QVector<const TSchElement*> captions;
    for (const int row : rows)
        captions.append(&elements[row]);
    return captions;
}
