#pragma once

#include "client/CVorToolObject.h"
#include "data/CNUArray.h"

#include <QList>
#include <QPair>

/// Asks the server, for pairs of equipment and a neighbour of it, which terminals of the equipment the
/// neighbour is joined at; one request serves every pair. The pairs may be edited until the tool runs.
class CVorToolGetTopoLinks : public CVorToolObject
{
    Q_OBJECT

public:
    using Pair = QPair<QByteArray, QByteArray>;
    /// A terminal's key and its number on its equipment.
    using Terminal = QPair<QByteArray, int>;

    explicit CVorToolGetTopoLinks(CVorCliMod* module);

    void addPair(const QByteArray& equipmentKey, const QByteArray& neighbourKey);
    /// Takes back the last pairs added.
    void removeLast(int count);
    const QList<Pair>& pairs() const { return m_pairs; }

    /// After the run: the equipment's terminals joined to the neighbour, by terminal number; empty when
    /// none is or the pair was not asked.
    QList<Terminal> FindTerm(const QByteArray& equipmentKey, const QByteArray& neighbourKey) const;

    /// Empty until the tool is done: EquipmentKey, NeighbourKey, KeyLink, sequencenumber.
    CNUArray result;

protected:
    void run() override;

private:
    QList<Pair> m_pairs;
};
