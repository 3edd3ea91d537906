#pragma once

#include <QByteArray>
#include <QVector>

class CSchModel;
class CSchZironBaseItem;
class CVorToolGetTopoLinks;
class TSchBind;
class TSchBindTech;

/// The equipment joined to an item at each of its topology nodes, as the scheme shows it, and the match
/// of a stored terminal against them. Placing a log and following its change events both use it.
struct TTempNeighbours {
    struct Entry {
        QByteArray key; ///< Empty where the node joins no other bound equipment.
        int rtid = -1;
    };

    /// One entry for each node of the item: the first equipment there, other than `ownRtid`, that is
    /// bound and has a key.
    static TTempNeighbours of(const CSchModel& model, const TSchBind& bind, const CSchZironBaseItem& item,
                              int ownRtid);

    /// Adds (equipment key, neighbour key) to the tool for each node that has a neighbour; the count.
    int addPairs(CVorToolGetTopoLinks& links, const QByteArray& equipmentKey) const;
    bool any() const;

    /// The terminal number (node index + 1) and neighbour whose links hold `terminalKey`; false when none.
    bool match(const CVorToolGetTopoLinks& links, const QByteArray& equipmentKey,
               const QByteArray& terminalKey, int& terminalNumber, int& neighbourRtid) const;

    QVector<Entry> entries;
};

/// A switching device, by the topology's reading of its class or, where topology has not read it (its
/// state not yet usable), by its symbol.
bool isSwitchingDevice(const CSchModel& model, const TSchBindTech& tech);

/// The first equipment binding among the bound objects of a key, or only the first object when `firstOnly`.
/// Where values and texts of the equipment are bound as objects of their own, the one whose item draws the
/// equipment with its terminals is taken.
TSchBindTech* techOfKey(const TSchBind& bind, const QString& key, bool firstOnly, const CSchModel* model);
