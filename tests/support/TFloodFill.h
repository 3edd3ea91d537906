#pragma once

#include <QSet>
#include <QString>

#include <vector>

/// The topology rule of a network in its plainest form, written apart from the server's solver so that
/// tests can hold the solver and the picture to it: equipment in service joins all its nodes unless it
/// is an open switch; a node is de-energised when nothing joins it to a source; it is grounded when closed
/// galvanic conductors join it to a closed ground disconnector. A switch of unknown position is closed for
/// energy and open for grounds, so that nothing is called dead or grounded that might not be.
namespace FloodFill {

enum class Position { Closed, Open, Unknown };

struct Equipment {
    QString cimClass;
    std::vector<int> nodes; ///< -1 for a terminal that meets no node
    bool inService = true;
    bool source = false;
    Position position = Position::Closed; ///< of switches
};

inline bool isSwitch(const QString& cimClass)
{
    static const QSet<QString> classes{"Breaker",
                                       "Disconnector",
                                       "DisconnectingCircuitBreaker",
                                       "EmulatedSwitch",
                                       "Fuse",
                                       "GroundDisconnector",
                                       "LoadBreakSwitch",
                                       "ProtectedSwitch",
                                       "Recloser",
                                       "Sectionaliser",
                                       "Switch"};
    return classes.contains(cimClass);
}

inline bool isGalvanic(const QString& cimClass)
{
    static const QSet<QString> classes{"ACLineSegment",      "BusbarSection", "Connector",
                                       "CurrentTransformer", "Junction",      "WaveTrap"};
    return isSwitch(cimClass) || classes.contains(cimClass);
}

/// The nodes reached from `seeded` over the equipment that `joins`.
template <class Joins>
std::vector<bool> reached(int nodeCount, const std::vector<Equipment>& equipment, std::vector<bool> seeded,
                          Joins joins)
{
    std::vector<std::vector<int>> through(nodeCount);
    for (int e = 0; e < int(equipment.size()); ++e)
        if (equipment[e].inService && joins(equipment[e]))
            for (const int node : equipment[e].nodes)
                if (node >= 0)
                    through[node].push_back(e);
    std::vector<int> stack;
    for (int node = 0; node < nodeCount; ++node)
        if (seeded[node])
            stack.push_back(node);
    while (!stack.empty()) {
        const int node = stack.back();
        stack.pop_back();
        for (const int e : through[node])
            for (const int other : equipment[e].nodes)
                if (other >= 0 && !seeded[other]) {
                    seeded[other] = true;
                    stack.push_back(other);
                }
    }
    return seeded;
}

inline std::vector<bool> deenergised(int nodeCount, const std::vector<Equipment>& equipment)
{
    std::vector<bool> fed(nodeCount);
    for (const auto& e : equipment)
        if (e.inService && e.source)
            for (const int node : e.nodes)
                if (node >= 0)
                    fed[node] = true;
    fed = reached(nodeCount, equipment, fed,
                  [](const Equipment& e) { return !isSwitch(e.cimClass) || e.position != Position::Open; });
    for (int node = 0; node < nodeCount; ++node)
        fed[node] = !fed[node];
    return fed;
}

inline std::vector<bool> grounded(int nodeCount, const std::vector<Equipment>& equipment)
{
    std::vector<bool> grounds(nodeCount);
    for (const auto& e : equipment)
        if (e.inService && e.cimClass == QLatin1String("GroundDisconnector")
            && e.position == Position::Closed)
            for (const int node : e.nodes)
                if (node >= 0)
                    grounds[node] = true;
    return reached(nodeCount, equipment, grounds, [](const Equipment& e) {
        return isGalvanic(e.cimClass) && (!isSwitch(e.cimClass) || e.position == Position::Closed);
    });
}

} // namespace FloodFill
