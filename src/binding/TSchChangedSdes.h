#pragma once

#include "binding/TSchBindSde.h"

#include <QSet>

#include <utility>
#include <vector>

/// The elements that the next refresh redraws, each once. It only grows between two refreshes, and
/// every emptying starts a new round: whatever was put in since the round began is still in it, so that
/// an element or a measurement that has queued in this round need not look for it again. An element
/// keeps the round it queued in, so that queueing costs no look-up. It cannot be copied or assigned,
/// so that nothing empties it without starting a round.
class TSchChangedSdes
{
public:
    TSchChangedSdes() = default;
    TSchChangedSdes(const TSchChangedSdes&) = delete;
    TSchChangedSdes& operator=(const TSchChangedSdes&) = delete;

    void insert(TSchBindSde* sde)
    {
        if (sde->queuedRound == m_round)
            return;
        sde->queuedRound = m_round;
        m_sdes.push_back(sde);
    }
    void unite(const QSet<TSchBindSde*>& sdes)
    {
        for (TSchBindSde* sde : sdes)
            insert(sde);
    }
    /// Hands the elements over, in the order they came, and starts a new round.
    std::vector<TSchBindSde*> take()
    {
        ++m_round;
        return std::exchange(m_sdes, {});
    }
    void clear() { (void)take(); }

    bool contains(const TSchBindSde* sde) const { return sde->queuedRound == m_round; }
    bool isEmpty() const { return m_sdes.empty(); }
    int size() const { return int(m_sdes.size()); }
    QSet<TSchBindSde*> elements() const { return {m_sdes.begin(), m_sdes.end()}; }
    /// Never 0, so that a round kept as 0 means "not in any".
    quint64 round() const { return m_round; }

private:
    std::vector<TSchBindSde*> m_sdes;
    quint64 m_round = 1;
};
