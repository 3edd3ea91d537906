// The lists the plug-in walks: search, equipment with nodes, neighbours and composites.
#include "scheme/CSchModel.h"

#include "scheme/items/CSchCompositeBaseItem.h"
#include "scheme/items/CSchModelSymbolItem.h"

#include <algorithm>

// Expects m_items and the id index to be filled already, since the winding colours look equipment
// up by id. Entries are appended and nothing is cleared here. Captions go into neither list. The
// composites' inner ids are added to the level 2 index last, skipping zero and the composite's own
// id.
void CSchModel::buildLists()
{
    // The lists stay as long as the scheme: each takes the room of its entries and no more.
    std::size_t named = 0, equipment = 0;
    for (const CSchZironBaseItem* item : m_items)
        if (item->getItemType() != int(TSchItemType::Caption)) {
            // The comparison counts as 0 or 1, so this adds one for an item that has an id.
            named += item->getRTID() != 0;
            equipment += item->getRTID_Tech() != 0;
        }
    m_sorted.reserve(m_sorted.size() + named);
    m_rtids.reserve(m_rtids.size() + equipment);
    for (CSchZironBaseItem* item : m_items) {
        const int type = item->getItemType();
        if (type == int(TSchItemType::Caption))
            continue;
        if (item->getRTID())
            m_sorted.push_back({item->getRTID(), type, item->getTypeName(), item->getDispName(), item});
        if (const int rtid = item->getRTID_Tech()) {
            // One record for each drawing item, so equipment drawn by two items has two records
            // with the same id.
            m_rtids.push_back(
                {rtid, item, item->getNumberOfNodes(), item->getGroupTypeId(), item->getNodes()});
            // Node 0 means no connection and is left out. An equipment with two terminals at one
            // node, or drawn twice there, is listed once for it.
            for (const int node : item->getNodes())
                if (node && !m_atNode[node].contains(rtid))
                    m_atNode[node].append(rtid);
        }
    }
    // The stable sort keeps items that share an id in drawing order.
    std::stable_sort(m_sorted.begin(), m_sorted.end(),
                     [](const auto& a, const auto& b) { return a.rtid < b.rtid; });
    std::stable_sort(m_rtids.begin(), m_rtids.end(),
                     [](const auto& a, const auto& b) { return a.rtid < b.rtid; });
    // Reads m_atNode, so it has to come after the loop that fills it.
    colourWindings();
    // Composites answer for their inner equipment only after the items that draw it themselves.
    for (CSchZironBaseItem* item : m_items)
        if (item->isComposite())
            for (const int inner : item->getCompositeEquipment())
                if (inner && inner != item->getRTID_Tech())
                    m_byId[1].add(inner, item);
}

void CSchModel::colourWindings()
{
    // A winding's voltage is that of the first conductor or device at its terminal that has one.
    for (CSchZironBaseItem* item : m_items) {
        auto* transformer = dynamic_cast<CSchModelSymbolItem*>(item);
        if (!transformer || !transformer->isPowerTransformer())
            continue;
        QVector<double> voltages;
        // The first half of the nodes stands for the windings: with 6 nodes, terminals 0, 1 and 2
        // are examined.
        for (int i = 0; i < transformer->getNumberOfNodes() / 2; ++i) {
            double voltage = 0;
            for (const int rtid : getIndexRTID_ByNode_StreamReader(transformer->getNode(i))) {
                const CSchZironBaseItem* other = getZironItemFromId(rtid, 2, 1);
                // Passed over are the transformer itself, items without a positive voltage and
                // other power transformers.
                if (other && other != item && other->getVoltage() > 0
                    && !(dynamic_cast<const CSchModelSymbolItem*>(other)
                         && static_cast<const CSchModelSymbolItem*>(other)->isPowerTransformer())) {
                    voltage = other->getVoltage();
                    break;
                }
            }
            // A winding with no voltage found still gets its 0, so entry i stays with terminal i.
            voltages.append(voltage);
        }
        transformer->setWindingVoltages(voltages);
    }
}

// The pointer leads into the model's own list, and the name in it is as fresh as the latest call
// for that index.
const SCH_SORTED_OBJECT_INF* CSchModel::getSortedObjectByIndex(int index) const
{
    if (index < 0 || size_t(index) >= m_sorted.size())
        return nullptr;
    SCH_SORTED_OBJECT_INF& entry = m_sorted[size_t(index)];
    entry.dispName = entry.item->getDispName();
    return &entry;
}

bool CSchModel::findObjectOnScheme(const QString& idText, const QColor& color, QPointF& point, bool select)
{
    bool ok = false;
    // Blanks around the number are accepted, so " 42 " finds 42, while "42a" fails and `point`
    // stays as it was.
    const int id = idText.trimmed().toInt(&ok);
    CSchZironBaseItem* item = ok ? getZironItemFromId(id, 1, 1) : nullptr;
    if (!item && ok)
        item = getZironItemFromId(id, 2, 1);
    if (!item)
        return false;
    point = item->sceneDrawnRect().center();
    if (select) {
        item->setSelected(true);
        item->setFoundColor(color);
    }
    return true;
}

QString CSchModel::getObjectTypeByRTID(int equipmentId) const
{
    const CSchZironBaseItem* item = getZironItemFromId(equipmentId, 2, 1);
    return item ? item->getTypeName() : QString();
}

const SCH_SORTED_RTID_INF* CSchModel::getRTID_ByIndex(int index) const
{
    return index >= 0 && size_t(index) < m_rtids.size() ? &m_rtids[size_t(index)] : nullptr;
}

// Ids come in the drawing order of their items, which decides who is "first" for the callers.
QList<int> CSchModel::getIndexRTID_ByNode_StreamReader(int node) const
{
    return node ? m_atNode.value(node) : QList<int>();
}

// A terminal without a neighbour adds nothing, so positions count connected terminals: nodes 5, 0,
// 7 give at most two entries. A neighbour sharing two terminals appears twice.
QList<CSchZironBaseItem*> CSchModel::getZironItemFromConnectedObjects(CSchZironBaseItem* item) const
{
    QList<CSchZironBaseItem*> neighbours;
    if (!item)
        return neighbours;
    const int own = item->getRTID_Tech();
    for (const int node : item->getNodes()) {
        CSchZironBaseItem* first = nullptr;
        CSchZironBaseItem* bound = nullptr;
        for (const int rtid : getIndexRTID_ByNode_StreamReader(node)) {
            CSchZironBaseItem* other = rtid == own ? nullptr : getZironItemFromId(rtid, 2, 1);
            if (!other)
                continue;
            // The first one found is the fallback. With own id 12 and ids 12, 15, 20 at the node,
            // a bound 20 wins over an unbound 15; if neither is bound, 15 is taken.
            first = first ? first : other;
            if (other->isBound()) {
                bound = other;
                break;
            }
        }
        if (CSchZironBaseItem* chosen = bound ? bound : first)
            neighbours.append(chosen);
    }
    return neighbours;
}

QStringList CSchModel::getDispNamesFromConnectedObjects(CSchZironBaseItem* item) const
{
    QStringList names;
    for (const CSchZironBaseItem* neighbour : getZironItemFromConnectedObjects(item))
        names.append(neighbour->getDispName());
    return names;
}

bool CSchModel::getCompositeScheme(CSchZironBaseItem* item, QString& text, QString& name, bool withName) const
{
    // A substation is a composite as well, and its menu offers both of its windows.
    const auto* composite = dynamic_cast<const CSchCompositeBaseItem*>(item);
    // A null item fails the cast too, and on false neither `text` nor `name` is touched.
    if (!composite || composite->getSubScheme().isEmpty())
        return false;
    text = composite->getSubScheme();
    if (withName)
        name = composite->getDispName();
    return true;
}

bool CSchModel::getCompositeTP_Scheme(CSchZironBaseItem* item, QString& text, QString& name,
                                      bool withName) const
{
    const auto* composite = dynamic_cast<const CSchCompositeBaseItem*>(item);
    if (!composite || !composite->isCompositeTP() || composite->getSubScheme().isEmpty())
        return false;
    text = composite->getSubScheme();
    if (withName)
        name = composite->getDispName();
    return true;
}
