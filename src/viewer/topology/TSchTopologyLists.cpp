/*
 * Keeps a fixed table of three lists and finds one by its function name, answering its index plus
 * one so that 0 can mean no match.
 */
#include "viewer/topology/TSchTopologyLists.h"

std::span<const TSchTopologyList> topologyLists()
{
    // Static, because the returned span only points at it.
    static constexpr TSchTopologyList lists[] = {
        {"Земля...", "ground", "Земля", "_GraphGroundList"},
        {"Источники...", "source_list", "Источники", "_GraphSourceList"},
        {"Контур отключения...", "off_contur", "Контур отключения", "_GrapSwitchOffList"},
    };
    return lists;
}

int topologyListKind(const QString& function)
{
    const auto lists = topologyLists();
    for (std::size_t i = 0; i < lists.size(); ++i)
        if (function.compare(QLatin1String(lists[i].function), Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    return 0;
}
