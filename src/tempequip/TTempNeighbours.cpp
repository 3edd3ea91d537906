/*
 * Works out which equipment meets an item at each of its nodes, and uses this to translate a
 * stored terminal key into a node number. The neighbour list is built first, its keys are queued
 * as pairs for the links tool, and matching comes after that tool has its answer. Two further
 * lookups recognise switching devices and find equipment by key.
 */
#include "tempequip/TTempNeighbours.h"

#include "binding/TSchBind.h"
#include "binding/TSchBindTech.h"
#include "client/CVorToolGetTopoLinks.h"
#include "data/ServerText.h"
#include "scheme/CSchModel.h"
#include "scheme/items/TSchSymbolGeometry.h"

TTempNeighbours TTempNeighbours::of(const CSchModel& model, const TSchBind& bind,
                                    const CSchZironBaseItem& item, int ownRtid)
{
    TTempNeighbours neighbours;
    for (int i = 0; i < item.getNumberOfNodes(); ++i) {
        Entry entry;
        for (const int rtid : model.getIndexRTID_ByNode_StreamReader(item.getNode(i))) {
            const TSchBindTech* tech = rtid != ownRtid ? bind.FindTech(rtid) : nullptr;
            if (tech && !tech->equip.isEmpty()) {
                entry = {toServerText(tech->equip), rtid};
                break;
            }
        }
        // An entry is appended even when the node has no neighbour, because match() derives the
        // terminal number from the index. Entries {empty, B} give terminal 2 for a link to B;
        // dropping the empty one would give 1.
        neighbours.entries.append(entry);
    }
    return neighbours;
}

int TTempNeighbours::addPairs(CVorToolGetTopoLinks& links, const QByteArray& equipmentKey) const
{
    int count = 0;
    for (const Entry& entry : entries)
        if (!entry.key.isEmpty()) {
            links.addPair(equipmentKey, entry.key);
            ++count;
        }
    return count;
}

bool TTempNeighbours::any() const
{
    return std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return !e.key.isEmpty(); });
}

// The two outputs are written only on success, and the first matching node wins.
bool TTempNeighbours::match(const CVorToolGetTopoLinks& links, const QByteArray& equipmentKey,
                            const QByteArray& terminalKey, int& terminalNumber, int& neighbourRtid) const
{
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].key.isEmpty())
            continue;
        for (const auto& terminal : links.FindTerm(equipmentKey, entries[i].key))
            if (terminal.first == terminalKey) {
                terminalNumber = i + 1;
                neighbourRtid = entries[i].rtid;
                return true;
            }
    }
    return false;
}

bool isSwitchingDevice(const CSchModel& model, const TSchBindTech& tech)
{
    const CSchZironBaseItem* item = model.getEquipmentItem(tech.rtid);
    return tech.isSwitch
           || (item
               && TSchSymbolGeometry::isSwitchingDevice(TSchSymbolGeometry::kindOf(item->getSymbolName())));
}

TSchBindTech* techOfKey(const TSchBind& bind, const QString& key, bool firstOnly, const CSchModel* model)
{
    if (key.isEmpty())
        return nullptr;
    // The index answers the object inserted last first.
    const QList<TSchBindObject*> objects = bind.keyLinkIndex.values(key);
    if (objects.isEmpty() || (firstOnly && objects.front()->ObjType() != SchBindKind::Tech))
        return nullptr;
    TSchBindTech* first = nullptr;
    for (TSchBindObject* object : objects) {
        if (object->ObjType() != SchBindKind::Tech)
            continue;
        auto* tech = static_cast<TSchBindTech*>(object);
        if (!first)
            first = tech;
        // Without a model `item` is null, so the loop just finds the first equipment. With one, a
        // binding whose item has nodes wins: if rtid 7 comes first but has none and rtid 3 has
        // two, rtid 3 is returned.
        if (const CSchZironBaseItem* item = model ? model->getEquipmentItem(tech->rtid) : nullptr;
            item && item->getNumberOfNodes() > 0)
            return tech;
    }
    return first;
}
