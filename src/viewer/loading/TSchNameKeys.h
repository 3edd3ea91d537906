#pragma once

#include "client/CVorToolObjName.h"
#include "data/TTextPlaces.h"

#include <QByteArrayList>
#include <QStringView>

#include <optional>
#include <vector>

class TSchBindMeas;
class TSchBindTech;

/// The keys of a scheme's objects whose names the server is asked for, each asked once, and the objects
/// that bear each. A scheme asks for a hundred thousand of them, nearly all different: they are told
/// apart in a flat hash rather than in a hash of nodes, and the names, which come back in the order
/// asked, are handed out by walking the keys alongside.
class TSchNameKeys
{
public:
    /// Room for the keys of about `objects` objects.
    explicit TSchNameKeys(std::size_t objects);

    /// Asks for `key` for the object; the key must outlive this. An empty key is not asked.
    void add(const QString& key, TSchBindTech* tech);
    void add(const QString& key, TSchBindMeas* meas);

    /// The keys as the server writes them, each once, in the order first added.
    const QByteArrayList& serverKeys() const { return m_serverKeys; }

    /// Gives every object of each key found its name. A reply out of the order asked is taken all the
    /// same, key by key; a key never asked names nothing.
    void name(const std::vector<CVorToolObjName::TName>& found);

private:
    struct TBearer {
        TSchBindTech* tech;
        TSchBindMeas* meas;
        int next; ///< The next bearer of the same key, or -1.
    };

    void add(const QString& key, const TBearer& bearer);
    /// The key that the server answered, or -1.
    int keyOf(const QByteArray& serverKey);

    /// Each key's characters, by the place it was first added at.
    TTextPlaces m_places;
    QByteArrayList m_serverKeys;
    std::vector<int> m_firstBearer;
    std::vector<TBearer> m_bearers;
    /// The key after the last one named: the next one the reply should name.
    int m_next = 0;
    /// The server's writings of the keys by their places, made only if a reply leaves the order asked.
    std::optional<TTextPlaces> m_byServerKey;
};
