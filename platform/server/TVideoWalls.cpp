/*
 * Answers a workstation's XML command about a video wall with a state event, reading or replacing
 * the layout kept for that wall in the database. A command is parsed, its wall is looked up in the
 * site's setting, and the session is noted as watching it; then the layout is stored or loaded,
 * and the result is encoded as the event's comment. The wall's name and size come from the
 * setting, not from what the workstation sent. Sessions, database rows and state events are all
 * matched by the same folded wall name.
 */
#include "server/TVideoWalls.h"

#include "data/ServerText.h"
#include "data/protocol/EventCodes.h"
#include "server/CSiteDatabase.h"
#include "server/TSession.h"

#include <QDomDocument>
#include <QRegularExpression>

namespace {

const QString caption = QStringLiteral("Состояние видеостены");

// The one form of a wall's name used for comparing and as a key: " Main " and "MAIN" both become
// "main". Session entries, `wallOf` and the database rows must keep to it, or they stop matching
// each other.
QString folded(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

/// The state as the walls' modules read it: the layout, under a `video` that names the wall and its size.
QString stateText(const QDomDocument& layout, const QString& name, int width, int height)
{
    // A QDomDocument shares its nodes when copied, so a deep clone is needed to leave the caller's
    // layout unchanged.
    QDomDocument state = layout.cloneNode(true).toDocument();
    QDomElement video = state.documentElement();
    // The attribute belongs to the request; left in, it would be stored and sent out as part of
    // the state.
    video.removeAttribute(QStringLiteral("command"));
    video.setAttribute(QStringLiteral("name"), name);
    video.setAttribute(QStringLiteral("width"), width);
    video.setAttribute(QStringLiteral("height"), height);
    // An indent of -1 adds no whitespace or line breaks to the text.
    return state.toString(-1);
}

} // namespace

std::optional<TEvent> TVideoWalls::command(TSession& session, const TEvent& event, QString& why)
{
    QDomDocument document;
    QString error;
    if (!document.setContent(fromServerText(event.comment), &error)) {
        why = QStringLiteral("Команда видеостены не читается: %1").arg(error);
        return std::nullopt;
    }
    const QDomElement video = document.documentElement();
    const QString command = video.attribute(QStringLiteral("command"));
    if (video.tagName() != QLatin1String("video")
        || (command != QLatin1String("getstate") && command != QLatin1String("setstate"))) {
        why = QStringLiteral("Команда видеостены не понята: %1").arg(command);
        return std::nullopt;
    }
    const auto wall = find(video.attribute(QStringLiteral("name")));
    if (!wall) {
        why = QStringLiteral("Нет видеостены «%1»").arg(video.attribute(QStringLiteral("name")));
        return std::nullopt;
    }
    // Noted before the layout is stored or read, so the session watches the wall even when that
    // step fails and no event is returned.
    session.walls.insert(folded(wall->name));

    QString state;
    if (command == QLatin1String("setstate")) {
        state = stateText(document, wall->name, wall->width, wall->height);
        if (auto kept = store(*wall, state); !kept) {
            why = kept.error();
            return std::nullopt;
        }
    } else {
        auto found = stored(*wall);
        if (!found) {
            why = found.error();
            return std::nullopt;
        }
        state = *found;
    }
    TEvent answer;
    answer.code = EventCode::wallState;
    answer.caption = toServerText(caption);
    answer.comment = toServerText(state);
    return answer;
}

// Reads back the name that `stateText` wrote into the event's comment. A comment that is not XML
// gives an empty name.
QString TVideoWalls::wallOf(const TEvent& state)
{
    QDomDocument document;
    if (!document.setContent(fromServerText(state.comment)))
        return {};
    return folded(document.documentElement().attribute(QStringLiteral("name")));
}

std::optional<TVideoWalls::Wall> TVideoWalls::find(const QString& name)
{
    // Read anew for each command, so a changed list of walls or sizes counts from the next command
    // on.
    auto setting = m_db.run("SELECT \"SVALUE\" FROM \"Settings\" WHERE \"KeyLink\" = ?",
                            {QString::fromLatin1(TVideoWalls::setting)});
    if (!setting || !setting->next())
        return std::nullopt;
    // The name runs to the last "=" that is followed by a size, so it may itself contain "=". The
    // separator may be a Latin x in either case or the Cyrillic letter that looks like it. "Main =
    // 1920x1080" gives "Main ", 1920 and 1080; the name is trimmed afterwards.
    static const QRegularExpression entry(QStringLiteral("^(.+)=\\s*(\\d+)\\s*[xXх]\\s*(\\d+)\\s*$"));
    // Entries that do not fit the pattern are skipped, and of two entries with the same folded
    // name the first wins.
    for (const QString& text : setting->value(0).toString().split(';', Qt::SkipEmptyParts)) {
        const auto match = entry.match(text.trimmed());
        if (match.hasMatch() && folded(match.captured(1)) == folded(name))
            return Wall{match.captured(1).trimmed(), match.captured(2).toInt(), match.captured(3).toInt()};
    }
    return std::nullopt;
}

TResult<QString> TVideoWalls::stored(const Wall& wall)
{
    auto row = m_db.run("SELECT \"state\" FROM \"VideoWalls\" WHERE \"KeyLink\" = ?", {folded(wall.name)});
    if (!row)
        return row.failure();
    // The name and size are written again on reading, so a layout stored at width 1920 goes out
    // with 3840 once the setting says so. A missing row or an unreadable layout falls through to
    // the empty one below.
    QDomDocument layout;
    if (row->next() && layout.setContent(row->value(0).toString()))
        return stateText(layout, wall.name, wall.width, wall.height);
    // A wall that has shown nothing yet shows no schemes.
    layout.setContent(QStringLiteral("<video><major caption=\"\" name=\"\" focused=\"\" scale=\"\" posx=\"\" "
                                     "posy=\"\"/><popups/></video>"));
    return stateText(layout, wall.name, wall.width, wall.height);
}

TResult<> TVideoWalls::store(const Wall& wall, const QString& state)
{
    return m_db.exec("INSERT OR REPLACE INTO \"VideoWalls\" (\"KeyLink\", \"state\") VALUES (?, ?)",
                     {folded(wall.name), state});
}
