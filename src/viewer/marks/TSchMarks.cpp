/*
 * Reads the stored mark rows and builds the writes that change them. Places are kept in one text
 * per mark, with a pair for each scheme; readCoordinates parses it for both placeOf and withPlace,
 * so reading and writing follow the same quoting rules. A write starts as an empty array of the
 * store's structure, takes records through addNew or addChange, set and post, and goes out with
 * send.
 */
#include "viewer/marks/TSchMarks.h"

#include "client/CVorCliSes.h"
#include "data/ServerText.h"

#include <cmath>

namespace {

// Looked for anywhere in the bytes of the request field, without parsing the request.
const QByteArray requestOpen = QByteArrayLiteral("wsOpened");

const NURVar& field(const NURData* row, const char* name)
{
    static const NURVar none;
    return row ? (*row)[name] : none;
}

} // namespace

// UserName reads its three name parts from these fields, and KeyLink must stay among them for the
// cache's key.
const QByteArray TSchMarks::userFields = QByteArrayLiteral("KeyLink,login_,firstName,midlName,lastName");

void TSchMarks::keyOnKeyLink(CNUArray& rows)
{
    // The new key is added before the old ones go. Deleting number 0 until one key is left moves
    // the last key down to number 0, the number that find is asked with.
    rows.KeyAdd("KeyLink", 0);
    while (NUAKeyCount(rows.handle) >= 2)
        NUAKeyDel(rows.handle, 0);
}

void TSchMarks::Clear()
{
    // The field structure goes too: doUserLoad takes a user array without fields as its sign to
    // copy the structure and set the key anew.
    for (CNUArray* rows : {&markRows, &groupRows, &typeRows, &classTypeRows, &userRows})
        NUAClearAll(rows->handle);
}

bool TSchMarks::isRequest(const NURData* row, bool* opened)
{
    const NURVar& request = field(row, "request");
    const bool is = request.isText() && !request.toBytes().isEmpty();
    // Written whenever the caller passes a pointer, so a mark without a request gives false here,
    // not an old value.
    if (opened)
        *opened = is && request.toBytes().contains(requestOpen);
    return is;
}

QString TSchMarks::UserName(const NURVar& key, bool initials) const
{
    const NURData* user = userRows.find(0, key);
    if (!user)
        return {};
    QString name = text(user, "lastName");
    for (const char* part : {"firstName", "midlName"}) {
        const QString value = text(user, part);
        if (value.isEmpty())
            continue;
        if (!initials) {
            name += QStringLiteral(" %1").arg(value);
            continue;
        }
        // A space is put after the last name but not after an initial, which ends in a point:
        // "Last", then "Last F.", then "Last F.M.".
        if (!name.isEmpty() && !name.endsWith(u'.'))
            name += u' ';
        name += QStringLiteral("%1.").arg(value.front());
    }
    return name;
}

QString TSchMarks::text(const NURData* row, const char* name)
{
    const NURVar& value = field(row, name);
    return value.isText() ? fromServerText(value.toBytes()) : QString();
}

QString TSchMarks::key(const NURVar& value)
{
    return value.isText() ? QString::fromUtf8(value.toBytes()) : QString();
}

CStringParams TSchMarks::readCoordinates(const QString& text)
{
    CStringParams params(u'"');
    if (text.isEmpty())
        return params;
    // Without the added quotes, the commas inside a single plain pair, such as those of 10,20,1,3,
    // would part it into several.
    params.setParams(text.startsWith(u'"') ? text : QStringLiteral("\"%1\"").arg(text), u',');
    return params;
}

std::optional<TSchMarkPlace> TSchMarks::placeOf(const QString& coordinates, const QString& scheme)
{
    const QString value = readCoordinates(coordinates).getValue(scheme);
    const QStringList parts = value.split(u',', Qt::KeepEmptyParts);
    if (value.isEmpty() || parts.size() < 4)
        return std::nullopt;
    // A coordinate that is no finite number is unreadable, and quarter turns count round the circle.
    const auto coordinate = [](const QString& text) {
        const double value = text.toDouble();
        return std::isfinite(value) ? value : 0.0;
    };
    // Quarters of -1 become 3 and 5 becomes 1; adding 4 is needed because % keeps the sign in C++.
    // Parts after the fourth are ignored.
    return TSchMarkPlace{coordinate(parts[0]), coordinate(parts[1]), parts[2].toInt(),
                         (parts[3].toInt() % 4 + 4) % 4};
}

QString TSchMarks::withPlace(const QString& coordinates, const QString& scheme, const TSchMarkPlace& place)
{
    CStringParams params = readCoordinates(coordinates);
    params.setValue(
        scheme, QStringLiteral("%1,%2,%3,%4").arg(place.x).arg(place.y).arg(place.step).arg(place.quarters));
    QString written = params.getParams(u',');
    // Only a text that opens with a quote reads as a list, so a plain first pair, which holds no comma,
    // is quoted too; the scheme's own pair always has commas, so a plain one is followed by another.
    if (!written.startsWith(u'"')) {
        const int end = int(written.indexOf(u','));
        // The first pair ends at the first comma, so the quotes go round it alone and the rest of
        // the text stays as written.
        written = u'"' + written.left(end) + u'"' + written.mid(end);
    }
    return written;
}

TSchMarkChanges::TSchMarkChanges(const TSchMarks& marks)
    : changes(marks.markRows.copy(NUACopyMode::Structure))
{}

NURData* TSchMarkChanges::addNew(const QByteArray& key)
{
    NURData* rec = changes.RecNew();
    if (!rec)
        return nullptr;
    NURSetFlags(rec, NURFlags::New);
    const NURField* keyField = NURTypFldN(changes.type(), 0);
    NURSetVal(keyField, rec, NURVar::fixedText(key));
    // NURSetVal stores the key, and the mark that it was written is set apart from it; addChange
    // leaves that mark off, as its key only names the stored row.
    NURSetUser(keyField, rec, true);
    return rec;
}

NURData* TSchMarkChanges::addChange(const NURData& row)
{
    NURData* rec = changes.RecNew();
    if (!rec)
        return nullptr;
    NURSetFlags(rec, NURFlags::Changed);
    NURSetVal(NURTypFldN(changes.type(), 0), rec, row[0]);
    return rec;
}

bool TSchMarkChanges::set(NURData* rec, const char* field, const NURVar& value)
{
    // A null record gives false, so a failed addNew or addChange can be passed on here.
    return rec && changes.SetValF(rec, field, value) == NUOk;
}

void TSchMarkChanges::post(NURData* rec)
{
    changes.RecPost(rec);
}

void TSchMarkChanges::drop(NURData* rec)
{
    if (rec)
        NUARecDel(rec);
}

int TSchMarkChanges::send(CVorCliSes& session, bool journal) const
{
    // Nothing is sent when each selected mark was skipped, for instance because all stood at the
    // last scale step.
    if (changes.isEmpty())
        return 0;
    if (!journal) {
        session.SqlUpdate("Mark", changes.handle, true, nullptr);
        return changes.size();
    }
    session.BlockBeg();
    session.SqlUpdate("Mark", changes.handle, true, nullptr);
    for (const NURData* rec : changes.records()) {
        const QByteArray key = (*rec)[0].toBytes();
        // The flag set by addNew tells a new row from a change. A change of scale or turn names no
        // remover and gets no event, though it is sent with journal on.
        if (rec->flags == NURFlags::New)
            session.EventNew(0.0, 0.0, markSet, key, "", {}, nullptr, 0, {});
        else if (const NURVar& remover = (*rec)["Destructor"];
                 remover.isText() && !remover.toBytes().isEmpty())
            session.EventNew(0.0, 0.0, markRemoved, key, "", {}, nullptr, 0, {});
    }
    session.BlockEnd(true, nullptr);
    return changes.size();
}
