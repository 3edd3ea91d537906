#pragma once

#include "data/TResult.h"
#include "data/protocol/Messages.h"

#include <QString>

#include <optional>

class CSiteDatabase;
class TSession;

/// The layouts of the site's video walls. The walls and their sizes are a setting of the site,
/// "$VIDEO_WALLS" = "name=WIDTHxHEIGHT;..."; the layout each shows is kept in the database, so that it
/// outlives the server. A workstation asks for a wall's state and sends the layout its dispatcher
/// confirmed; either way the server answers with the wall's state, to the sessions that spoke of that
/// wall only. Holds only the database.
class TVideoWalls
{
public:
    static constexpr char setting[] = "$VIDEO_WALLS";

    explicit TVideoWalls(CSiteDatabase& db) : m_db(db) {}

    /// The state event that answers a wall command of `session`, or none for a command that is not
    /// understood or names no wall of the site; `why` then says what was wrong. The session is
    /// remembered as one that watches the wall.
    std::optional<TEvent> command(TSession& session, const TEvent& event, QString& why);
    /// The wall, folded to lower case, that a state event is of.
    static QString wallOf(const TEvent& state);

private:
    struct Wall {
        QString name;
        int width = 0;
        int height = 0;
    };
    std::optional<Wall> find(const QString& name);
    TResult<QString> stored(const Wall& wall);
    TResult<> store(const Wall& wall, const QString& state);

    CSiteDatabase& m_db;
};
