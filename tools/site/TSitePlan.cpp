/*
 * Decides which equipment of a network stays and gives each measurement its key and its number
 * from one running counter. Nodes are indexed first, since the equipment loop looks up their
 * voltages. The entries keep pointers into the network, which must outlive the plan unchanged.
 */
#include "site/TSitePlan.h"

TSitePlan::TSitePlan(const TSiteNetwork& network) : m_network(network)
{
    for (int i = 0; i < int(network.nodes.size()); ++i)
        m_nodes.insert(network.nodes[i].id, i);
    auto measurement = [this](const QString& id) { return Measurement{++m_lastLocId, siteKey("meas", id)}; };

    for (const auto& source : network.equipment) {
        Equipment e;
        e.source = &source;
        e.cls = SiteClasses::find(source.cimClass);
        // Left out before any measurement is made, so dropped equipment uses up no id.
        if (!source.inService && !e.isSwitch())
            continue;
        e.key = siteKey("equipment", source.id);
        for (const auto& nodeId : source.nodes) {
            e.nodeKeys.push_back(siteKey("node", nodeId));
            e.kV = std::max(e.kV, node(nodeId).kV);
        }
        e.state = measurement(source.id + "#state");
        if (e.isSwitch())
            e.position = measurement(source.id + "#position");
        if (e.isSwitch() && source.withdrawable)
            e.trolley = measurement(source.id + "#trolley");
        for (const auto& analog : source.analogs)
            e.analogs.push_back(measurement(analog.id));
        m_equipment.push_back(std::move(e));
    }
    for (const auto& s : network.substations)
        m_accidentFlags.push_back({siteKey("substation", s.id), s.name, measurement(s.id + "#accident")});
    for (const auto& e : m_equipment)
        if (e.cls->kind == TSiteKind::Line)
            m_accidentFlags.push_back({e.key, e.source->name, measurement(e.source->id + "#accident")});
    // Numbered last, so a second channel added to a switch moves no earlier id: after 7 ids, it
    // gets 8.
    for (auto& e : m_equipment)
        if (e.isSwitch() && !e.source->duplicateChannel.isEmpty())
            e.duplicate = measurement(e.source->id + "#position2");
}
