/*
 * Collects key pairs, sends them as one query and keeps the reply as a table that `FindTerm`
 * searches. The tool's thread reads the pairs and fills the table without a lock, so pairs are
 * edited before the run and `FindTerm` is called after it.
 */
#include "client/CVorToolGetTopoLinks.h"

#include "data/Packing.h"
#include "data/protocol/Requests.h"

#include <algorithm>

CVorToolGetTopoLinks::CVorToolGetTopoLinks(CVorCliMod* module) : CVorToolObject(module)
{
    setObjectName(QStringLiteral("GetTopoLinks"));
}

void CVorToolGetTopoLinks::addPair(const QByteArray& equipmentKey, const QByteArray& neighbourKey)
{
    m_pairs.append({equipmentKey, neighbourKey});
}

void CVorToolGetTopoLinks::removeLast(int count)
{
    // The clamp keeps the iterator inside the list: with 2 pairs, a count of 5 removes both and -1
    // removes none.
    m_pairs.erase(m_pairs.end() - std::clamp(count, 0, int(m_pairs.size())), m_pairs.end());
}

void CVorToolGetTopoLinks::run()
{
    const TRun frame(this);
    const QString source = QStringLiteral("CVorToolGetTopoLinks::run");
    QByteArrayList texts;
    for (const Pair& pair : std::as_const(m_pairs))
        texts.append(pair.first + ',' + pair.second);
    // Pairs (A,B) and (A,C) travel as "A,B;A,C".
    const auto payload = packet(source, Packet::topoLinks, texts.join(';'));
    if (!payload)
        return;
    result.status = NUXArrayUnPack(result.handle, *payload);
    if (result.status != NUOk)
        fail(source, QStringLiteral("error data"));
}

QList<CVorToolGetTopoLinks::Terminal> CVorToolGetTopoLinks::FindTerm(const QByteArray& equipmentKey,
                                                                     const QByteArray& neighbourKey) const
{
    QList<Terminal> terminals;
    for (const NURData* row : result.records()) {
        if ((*row)["EquipmentKey"].toBytes() != equipmentKey
            || (*row)["NeighbourKey"].toBytes() != neighbourKey)
            continue;
        const Terminal terminal{(*row)["KeyLink"].toBytes(), (*row)["sequencenumber"].toInt()};
        // Rows may repeat a terminal, and it is listed once: rows (K1,2), (K1,2), (K2,1) give K2
        // and then K1 after the sort.
        if (!terminals.contains(terminal))
            terminals.append(terminal);
    }
    std::sort(terminals.begin(), terminals.end(),
              [](const Terminal& a, const Terminal& b) { return a.second < b.second; });
    return terminals;
}
