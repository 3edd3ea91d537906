#include "scheme/document/TSchDocument.h"

#include <algorithm>

namespace {

using TRows = std::vector<std::pair<int, int>>;

bool byId(const std::pair<int, int>& a, const std::pair<int, int>& b)
{
    return a.first < b.first;
}

/// The rows of one id keep the order they were added in.
void sortById(TRows& rows)
{
    std::stable_sort(rows.begin(), rows.end(), byId);
}

/// The pairs of this id.
std::pair<TRows::const_iterator, TRows::const_iterator> rowsOf(const TRows& rows, int id)
{
    return std::equal_range(rows.begin(), rows.end(), std::pair(id, 0), byId);
}

/// Keeps one pair of each id: the one `choose` takes out of the run of that id's pairs.
template <typename Choose>
void keepOne(TRows& rows, Choose choose)
{
    auto kept = rows.begin();
    for (auto run = rows.begin(); run != rows.end();) {
        const auto end =
            std::find_if(run, rows.end(), [&](const auto& pair) { return pair.first != run->first; });
        *kept++ = *choose(run, end);
        run = end;
    }
    rows.erase(kept, rows.end());
    rows.shrink_to_fit();
}

} // namespace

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
            m_byId.emplace_back(e.id, i);
        if (e.type == TSchItemType::Caption && e.owner != 0)
            m_captions.emplace_back(e.owner, i);
        if (e.equipmentId != 0)
            m_byEquipment.emplace_back(e.equipmentId, i);
    }
    sortById(m_byId);
    sortById(m_captions);
    sortById(m_byEquipment);
    // Of elements with one id the last one drawn answers.
    keepOne(m_byId, [](auto, auto end) { return end - 1; });
    // Of elements showing one equipment, the first with nodes answers, else the first drawn.
    keepOne(m_byEquipment, [this](auto run, auto end) {
        const auto withNodes = std::find_if(
            run, end, [this](const auto& pair) { return !elements[pair.second].nodes.isEmpty(); });
        return withNodes != end ? withNodes : run;
    });
    // Equipment drawn only inside a sub-scheme is found through its composite, or lists and marks
    // of the main scheme would lose it.
    TRows inner;
    for (int i = 0; i < elements.size(); ++i)
        for (const int id : elements[i].innerEquipment) {
            m_largestId = std::max(m_largestId, id);
            if (const auto drawn = rowsOf(m_byEquipment, id); drawn.first == drawn.second)
                inner.emplace_back(id, i);
        }
    sortById(inner);
    keepOne(inner, [](auto run, auto) { return run; });
    if (!inner.empty()) {
        m_byEquipment.insert(m_byEquipment.end(), inner.begin(), inner.end());
        std::inplace_merge(m_byEquipment.begin(), m_byEquipment.end() - std::ptrdiff_t(inner.size()),
                           m_byEquipment.end(), byId);
    }
    m_captions.shrink_to_fit();
}

const TSchElement* TSchDocument::element(int id) const
{
    const auto found = rowsOf(m_byId, id);
    return found.first == found.second ? nullptr : &elements[found.first->second];
}

const TSchElement* TSchDocument::equipment(int equipmentId) const
{
    const auto found = rowsOf(m_byEquipment, equipmentId);
    return found.first == found.second ? nullptr : &elements[found.first->second];
}

QVector<const TSchElement*> TSchDocument::captionsOf(int id) const
{
    QVector<const TSchElement*> captions;
    for (auto [row, end] = rowsOf(m_captions, id); row != end; ++row)
        captions.append(&elements[row->second]);
    return captions;
}
