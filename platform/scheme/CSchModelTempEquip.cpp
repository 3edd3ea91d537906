/*
 * Places temporary equipment on the scheme and takes it off again, each item held under the key
 * link of its record. setTempEquip checks a record against the items it names, finds the scene
 * points with terminalPlace and replaces the item that held the same key link. A placed item is
 * entered in both m_tempEquip and m_byId[0]; removeTempEquip takes it out of both and deletes it,
 * so the two must change together.
 */
#include "scheme/CSchModel.h"
#include "scheme/document/TSchSymbolCatalog.h"
#include "scheme/items/CSchLineBaseItem.h"
#include "scheme/items/CSchModelBusExtItem.h"
#include "scheme/items/CSchModelTempEquipItem.h"

#include <optional>

namespace {

/// A conductor's polyline; empty for a box symbol.
QPolygonF polylineOf(const CSchZironBaseItem* item)
{
    if (const auto* line = dynamic_cast<const CSchLineBaseItem*>(item))
        return line->scenePolyline();
    if (const auto* bus = dynamic_cast<const CSchModelBusExtItem*>(item))
        return bus->scenePolyline();
    return {};
}

/// Where terminal `index` of a box symbol lies in the scene; none for a conductor or a symbol the
/// catalogue does not place terminals for.
std::optional<QPointF> boxTerminal(const CSchZironBaseItem* item, int index)
{
    const TSchSymbolInfo* symbol = TSchSymbolCatalog::find(item->getSymbolName());
    // An unsuccessful indexOf arrives here as -1, so the range check also covers a neighbour that
    // does not share the node.
    if (!symbol || symbol->conductor != TSchConductor::None || index < 0 || index >= symbol->terminals.size())
        return std::nullopt;
    TSchElement element;
    element.pos = item->getAnchorPoint();
    element.size = item->getSize();
    element.rotation = item->getRotation();
    element.mirrored = item->isMirrored();
    return TSchSymbolCatalog::terminalPoint(element, *symbol, index);
}

QPointF nearestVertex(const QPolygonF& polyline, QPointF to)
{
    QPointF best = polyline.value(0);
    // Bends compete as well as ends, and of two equally near vertices the earlier one stays.
    for (const QPointF& p : polyline)
        if (QLineF(p, to).length() < QLineF(best, to).length())
            best = p;
    return best;
}

/// The point where the item's terminal meets its neighbour: the terminal of a box symbol, else the
/// neighbour's terminal at the shared node, else the conductor's end nearest the neighbour.
QPointF terminalPlace(const CSchModel& model, const CSchZironBaseItem* item, int terminalNumber,
                      int neighbourRtid)
{
    const int index = terminalNumber - 1;
    if (const auto own = boxTerminal(item, index))
        return *own;
    const int node = item->getNode(index);
    const CSchZironBaseItem* neighbour = neighbourRtid >= 0 ? model.getEquipmentItem(neighbourRtid) : nullptr;
    // Node 0 is an unconnected terminal; matching on it would pair two terminals that merely both
    // lack a connection.
    if (neighbour && node != 0)
        if (const auto at = boxTerminal(neighbour, int(neighbour->getNodes().indexOf(node))))
            return *at;
    const QPolygonF polyline = polylineOf(item);
    if (polyline.isEmpty())
        return item->getAnchorPoint();
    if (neighbour)
        return nearestVertex(polyline, neighbour->getAnchorPoint());
    return index <= 0 ? polyline.first() : polyline.last();
}

// The longer side, held to 12..24: an 18 by 10 symbol gives 18, an 8 by 6 one 12, a conductor 300
// long 24.
double sizeOf(const CSchZironBaseItem* item)
{
    const QSizeF size = item->getSize();
    // Conductors have a flat box; a temporary element on them takes the size of a switch.
    return std::clamp(std::max(size.width(), size.height()), 12.0, 24.0);
}

} // namespace

bool CSchModel::setTempEquip(const TempEquip_struct* record, int mode)
{
    // All checks come before any change, so a refused record leaves the item already under its key
    // link in place. Terminal numbers count from 1.
    if (!record || mode != 1 || record->keyLink.isEmpty() || record->kind < 1 || record->kind > 9)
        return false;
    CSchZironBaseItem* item1 = getEquipmentItem(record->rtid1);
    if (!item1 || record->terminalNumber1 < 1 || record->terminalNumber1 > item1->getNumberOfNodes())
        return false;
    CSchZironBaseItem* item2 = record->rtid2 >= 0 ? getEquipmentItem(record->rtid2) : nullptr;
    const bool twoSided =
        record->kind >= TempEquip_struct::JumperSwitches && record->kind <= TempEquip_struct::JumperLines;
    if (twoSided
        && (!item2 || record->terminalNumber2 < 1 || record->terminalNumber2 > item2->getNumberOfNodes()))
        return false;

    // From here on only the copy is read, so the removal below may delete the very item whose
    // record was passed in.
    TempEquip_struct copy = *record;
    copy.item1 = item1;
    copy.item2 = twoSided ? item2 : nullptr;
    QPointF at1 = terminalPlace(*this, item1, copy.terminalNumber1, copy.neighbourRtid1);
    QPointF at2 = at1;
    if (twoSided)
        at2 = terminalPlace(*this, item2, copy.terminalNumber2, copy.neighbourRtid2);
    else if (copy.kind == TempEquip_struct::Shunt)
        // Across the switch: from this terminal to the other one.
        at2 = terminalPlace(*this, item1, copy.terminalNumber1 == 1 ? 2 : 1, -1);
    QPointF outward = at1 - item1->getAnchorPoint();
    if (copy.kind == TempEquip_struct::LineCut) {
        // A cut lies across the middle of the line, whichever end it was measured from.
        const QPolygonF polyline = polylineOf(item1);
        if (polyline.size() >= 2) {
            // Four points give half = 2 and the segment from point 1 to point 2; three points give
            // the first of the two segments.
            const int half = int(polyline.size()) / 2;
            const QPointF a = polyline[half - 1];
            const QPointF b = polyline[half];
            at1 = at2 = (a + b) / 2;
            outward = b - a;
        }
    }

    // Without this, the insert below would overwrite the entry and leave the old item in the
    // scene, unreachable by its key link. A new key link yields null, which removeTempEquip
    // ignores.
    removeTempEquip(getTempEquipFromKeyLink(copy.keyLink));
    auto* item = new CSchModelTempEquipItem(m_nextTempId--, copy, at1, at2, outward, sizeOf(item1));
    addItem(item);
    item->setShownByModel(true, item1->getPage() == m_shownPage);
    m_tempEquip.insert(copy.keyLink, item);
    m_byId[0].add(item->getRTID(), item);
    emit signalAddZironBaseItem(item);
    return true;
}

CSchModelTempEquipItem* CSchModel::getTempEquipFromKeyLink(const QString& keyLink) const
{
    return m_tempEquip.value(keyLink);
}

void CSchModel::removeTempEquip(CSchZironBaseItem* item)
{
    auto* temp = dynamic_cast<CSchModelTempEquipItem*>(item);
    // Null, an item of another class and a temporary item not registered under its key link all
    // stop here.
    if (!temp || m_tempEquip.value(temp->record().keyLink) != temp)
        return;
    m_tempEquip.remove(temp->record().keyLink);
    m_byId[0].remove(temp->getRTID());
    m_deferred.remove(temp);
    // The item has left the lookups but is not yet deleted, so a directly connected slot can still
    // read it.
    emit signalRemoveZironBaseItem(temp);
    removeItem(temp);
    delete temp;
}

void CSchModel::removeAllTempEquip()
{
    // The loop walks a separate list, because each removal changes m_tempEquip.
    for (CSchModelTempEquipItem* item : getTempEquipItems())
        removeTempEquip(item);
}

QList<CSchModelTempEquipItem*> CSchModel::getNumberInPlace(const TempEquip_struct* record) const
{
    QList<CSchModelTempEquipItem*> place;
    if (!record)
        return place;
    // Only the first side is compared: a jumper is found at its first terminal, not at its second.
    for (CSchModelTempEquipItem* item : m_tempEquip)
        if (item->record().rtid1 == record->rtid1
            && item->record().terminalNumber1 == record->terminalNumber1)
            place.append(item);
    return place;
}

CSchZironBaseItem* CSchModel::getEquipmentItem(int equipmentId) const
{
    // Several items may carry one equipment id, and those without nodes are passed over: if the
    // first has 0 nodes and the second has 2, the second is returned. Null means that none has
    // nodes.
    for (int n = 1;; ++n) {
        CSchZironBaseItem* item = getZironItemFromId(equipmentId, 2, n);
        if (!item || item->getNumberOfNodes() > 0)
            return item;
    }
}

QList<CSchModelTempEquipItem*> CSchModel::getTempEquipItems() const
{
    return m_tempEquip.values();
}
