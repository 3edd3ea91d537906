/*
 * Ties the node ids recorded for each terminal to the node numbers that the scheme model gives the
 * same terminals, and finds the one conductor drawn for each node. of() first matches numbers and
 * nodes in both directions, then walks the model's items for wires and buses on those numbers; a
 * mismatch gives a failure and no map. wearing() asks the items at each call, so its answer
 * follows the model's current styles.
 */
#include "replay/TConductorMap.h"

#include "scheme/CSchModel.h"
#include "scheme/items/CSchZironBaseItem.h"

#include <QHash>

#include <algorithm>

namespace {

bool isNodeConductor(const CSchZironBaseItem& item)
{
    return item.getSymbolName() == QLatin1String("wire") || item.getSymbolName() == QLatin1String("busExt");
}

} // namespace

TResult<TConductorMap> TConductorMap::of(const CSchModel& model, const QStringList& nodeIds,
                                         const std::map<int, QStringList>& terminalNodes)
{
    QHash<QString, int> index;
    for (int n = 0; n < nodeIds.size(); ++n)
        index.insert(nodeIds[n], n);

    // The model's node number of every terminal, and the network node that the builder put there.
    QHash<int, int> nodeOfNumber;
    // Kept beside its inverse because each catches a different mismatch: nodeOfNumber finds two
    // nodes drawn as one, numberOfNode finds one node drawn in pieces.
    QHash<int, int> numberOfNode;
    for (const auto& [element, nodes] : terminalNodes) {
        const CSchZironBaseItem* item = model.getZironItemFromId(element, 1, 1);
        if (!item)
            return TFailure{QString("Элемента %1 нет на схеме").arg(element)};
        for (int t = 0; t < nodes.size(); ++t) {
            const int node = index.value(nodes[t], -1);
            const int number = item->getNode(t);
            if (node < 0)
                return TFailure{QString("Элемент %1: неизвестный узел %2").arg(element).arg(nodes[t])};
            if (number == 0)
                return TFailure{
                    QString("Вывод %1 элемента %2 ни с чем не соединён на схеме, а в сети — с узлом %3")
                        .arg(t + 1)
                        .arg(element)
                        .arg(nodes[t])};
            // The default is the node itself, so a number seen for the first time passes. If
            // number 7 is stored for node 2 and a terminal now gives 7 for node 5, `other` is 2
            // and the map is refused.
            if (const int other = nodeOfNumber.value(number, node); other != node)
                return TFailure{QString("Узлы %1 и %2 соединены на схеме").arg(nodeIds[other], nodes[t])};
            if (const int other = numberOfNode.value(node, number); other != number)
                return TFailure{QString("Узел %1 разорван на схеме").arg(nodes[t])};
            nodeOfNumber.insert(number, node);
            numberOfNode.insert(node, number);
        }
    }

    TConductorMap map;
    map.m_nodeIds = nodeIds;
    std::vector<const CSchZironBaseItem*> conductors(nodeIds.size());
    for (int i = 0; i < model.getNumberOfItems(); ++i) {
        const CSchZironBaseItem* item = model.getItemByIndex(i);
        if (!item || !isNodeConductor(*item))
            continue;
        const int node = nodeOfNumber.value(item->getNode(0), -1);
        if (node < 0)
            continue;
        if (conductors[node])
            return TFailure{QString("У узла %1 два проводника на схеме").arg(nodeIds[node])};
        conductors[node] = item;
    }
    // Walking by index keeps m_conductors in node order. A node may lack a conductor only if no
    // terminal gave it a number.
    for (int n = 0; n < int(conductors.size()); ++n) {
        if (conductors[n])
            map.m_conductors.push_back({n, conductors[n]});
        else if (numberOfNode.contains(n))
            return TFailure{QString("У узла %1 нет проводника на схеме").arg(nodeIds[n])};
    }
    return map;
}

QStringList TConductorMap::wearing(const QString& style) const
{
    QStringList ids;
    for (const auto& [node, item] : m_conductors)
        if (item->getSelectionStyleNames().contains(style))
            ids << m_nodeIds[node];
    return ids;
}
