#pragma once

#include "data/TResult.h"

#include <QStringList>

#include <map>
#include <vector>

class CSchModel;
class CSchZironBaseItem;

/// Which drawn conductor of a scheme stands for which connectivity node of its network. The site
/// builder names the nodes at the terminals of every bound element; the scheme model gives each terminal
/// the node number that the drawing joins it to; so each of the model's node numbers is one network node,
/// and the wire or bus drawn on that number is that node's conductor. A drawing that joins two network
/// nodes, or parts one, is refused rather than read. It points into the model, which must outlive it.
class TConductorMap
{
public:
    /// `nodeIds`: the network's nodes in file order; `terminalNodes`: the node ids at the terminals of
    /// each bound element, by element id.
    static TResult<TConductorMap> of(const CSchModel& model, const QStringList& nodeIds,
                                     const std::map<int, QStringList>& terminalNodes);

    /// The ids of the nodes whose conductor wears the selection style, in file order. A node that no
    /// terminal meets has no conductor that can be named, and never counts.
    QStringList wearing(const QString& style) const;
    /// Nodes that have a conductor.
    int size() const { return int(m_conductors.size()); }

private:
    struct Conductor {
        int node; ///< Into the node ids.
        const CSchZironBaseItem* item;
    };

    QStringList m_nodeIds;
    std::vector<Conductor> m_conductors; ///< In node order.
};
