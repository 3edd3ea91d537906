#pragma once

#include "server/solver/TEquipmentClass.h"

#include <QByteArray>

#include <vector>

/// What is known of a switching device's position: from its position signal and, for a withdrawable
/// device, its trolley.
enum class TSwitchPosition : quint8 { Unknown, Open, Closed };

/// A piece of equipment as the solver sees it.
struct TNetworkEquipment {
    QByteArray className;
    std::vector<int> nodes; ///< The node of each terminal in terminal order; -1 for one not connected.
    bool inService = true;
    bool isSource = false;
};

/// A temporary element as it changes the network: a portable ground grounds its node, a jumper or a
/// shunt joins its two nodes, a mobile generator feeds its node, a line cut parts the line's ends and
/// an unbolting parts the line from its node. An insulating cap changes nothing.
struct TTemporaryElement {
    enum Kind : quint8 { Ground, Join, Feed, Cut, Unbolt };
    Kind kind = Ground;
    int node1 = -1;
    int node2 = -1;
    int equipment = -1; ///< The line a cut or an unbolting parts.
};

/// Works out which connectivity nodes are de-energised and which grounded, and from that the state
/// flags of every equipment. It owns the network (nodes are numbered from 0, equipment in the order
/// added) and the inputs that change while it runs: positions, service, sources and the quality that
/// the caller rolled up from each equipment's measurements.
///
/// Where a position is not known it decides for safety: the switch counts as closed when looking for
/// what is de-energised and as open when looking for what is grounded, so that no conductor is shown
/// dead or safe that might be neither.
class TNetworkSolver
{
public:
    void setNodeCount(int count);
    int nodeCount() const { return m_nodeCount; }
    /// Gives the equipment's number. Node numbers out of range count as not connected.
    int addEquipment(TNetworkEquipment equipment);
    int equipmentCount() const { return int(m_equipment.size()); }
    void clear();

    /// Only a switching device has a position; a new one's is unknown.
    void setPosition(int equipment, TSwitchPosition position);
    TSwitchPosition position(int equipment) const { return m_equipment[equipment].position; }
    void setInService(int equipment, bool inService);
    void setSource(int equipment, bool isSource);
    /// Quality bits of the equipment's measurements, passed through to its state.
    void setQuality(int equipment, quint32 bits);
    /// Replaces the temporary elements in place.
    void setTemporaryElements(std::vector<TTemporaryElement> elements) { m_temporary = std::move(elements); }
    const std::vector<TTemporaryElement>& temporaryElements() const { return m_temporary; }
    bool isSwitching(int equipment) const { return m_equipment[equipment].kind.switching; }
    const TEquipmentClass& kind(int equipment) const { return m_equipment[equipment].kind; }
    /// The node of each terminal, -1 for one not connected.
    const std::vector<int>& nodes(int equipment) const { return m_equipment[equipment].nodes; }
    bool isInService(int equipment) const { return m_equipment[equipment].inService; }
    bool isSource(int equipment) const { return m_equipment[equipment].isSource; }

    /// Linear in the size of the network.
    void solve();

    bool isDeenergised(int node) const { return m_deenergised[node]; }
    bool isGrounded(int node) const { return m_grounded[node]; }
    /// The state flags from the last `solve`.
    quint32 stateFlags(int equipment) const;

private:
    struct Equipment {
        TEquipmentClass kind;
        std::vector<int> nodes;
        bool inService = true;
        bool isSource = false;
        TSwitchPosition position = TSwitchPosition::Unknown;
        quint32 quality = 0;
    };

    int m_nodeCount = 0;
    std::vector<Equipment> m_equipment;
    std::vector<TTemporaryElement> m_temporary;
    std::vector<char> m_deenergised;
    std::vector<char> m_grounded;
};
