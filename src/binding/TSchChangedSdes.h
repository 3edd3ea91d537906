#pragma once

#include <QSet>

#include <utility>

class TSchBindSde;

/// The elements that the next refresh redraws. It only grows between two refreshes, and every emptying
/// starts a new round: whatever was put in since the round began is still in it, so that a measurement
/// that has queued its element in this round need not look for it again. It cannot be copied or
/// assigned, so that nothing empties it without starting a round.
class TSchChangedSdes
{
public:
    TSchChangedSdes() = default;
    TSchChangedSdes(const TSchChangedSdes&) = delete;
    TSchChangedSdes& operator=(const TSchChangedSdes&) = delete;

    void insert(TSchBindSde* sde) { m_sdes.insert(sde); }
    void unite(const QSet<TSchBindSde*>& sdes) { m_sdes.unite(sdes); }
    /// Hands the elements over and starts a new round.
    QSet<TSchBindSde*> take()
    {
        ++m_round;
        return std::exchange(m_sdes, {});
    }
    void clear() { (void)take(); }

    bool contains(TSchBindSde* sde) const { return m_sdes.contains(sde); }
    bool isEmpty() const { return m_sdes.isEmpty(); }
    int size() const { return m_sdes.size(); }
    const QSet<TSchBindSde*>& elements() const { return m_sdes; }
    /// Never 0, so that a round kept as 0 means "not in any".
    quint64 round() const { return m_round; }

private:
    QSet<TSchBindSde*> m_sdes;
    quint64 m_round = 1;
};
