#pragma once

#include "client/CStringParams.h"
#include "data/CNUArray.h"

#include <QString>

#include <optional>

class CVorCliSes;
class CVorSchemeView;

/// A mark's place on one scheme, as the field "Coordinates" keeps it: the position in scene coordinates,
/// the scale step and the clockwise quarter turns.
struct TSchMarkPlace {
    double x = 0;
    double y = 0;
    int step = 0;
    int quarters = 0; ///< 0 to 3
};

/// The viewer's store of marks: the server's "Mark" rows of the time shown, the catalogue of mark types
/// with their groups and the classes they are allowed for, and the users who set the marks. The "values"
/// tool fills it on its thread; after that it lives on the GUI thread, and only the server's change
/// events change its marks. Every array has the one key 0 on "KeyLink" (`classTypeRows` also key 1 on
/// "ClassName;MarkTypeKey"), and takes its fields from what the server sends.
class TSchMarks
{
public:
    explicit TSchMarks(CVorSchemeView* owner) : owner(owner) {}

    /// Empties every array, structure and keys included.
    void Clear();

    /// A mark that carries a repair request of the outside request system; `opened` tells whether that
    /// request is open. Only open request marks are drawn.
    static bool isRequest(const NURData* row, bool* opened = nullptr);
    /// The name of a cached user, "Last F.M." with `initials`, else "Last First Middle"; empty when the
    /// user is not cached. Nothing is fetched.
    QString UserName(const NURVar& key, bool initials) const;

    /// "Coordinates" as a parameter list, one pair for each scheme. A stored text that holds one pair
    /// without quotes is read as that one pair, whatever commas its value holds.
    static CStringParams readCoordinates(const QString& text);
    /// The place stored for a scheme; none without a pair of four parts. Unreadable parts count as 0.
    static std::optional<TSchMarkPlace> placeOf(const QString& coordinates, const QString& scheme);
    /// The stored text with the pair of `scheme` set to `place`; the other schemes' pairs stay.
    static QString withPlace(const QString& coordinates, const QString& scheme, const TSchMarkPlace& place);

    /// The fields read of a user who set a mark.
    static const QByteArray userFields;
    /// Leaves an array read from the server with the one key 0 on "KeyLink".
    static void keyOnKeyLink(CNUArray& rows);

    /// The row's text field, decoded; empty when null or missing.
    static QString text(const NURData* row, const char* field);
    /// A key, which the server keeps in UTF-8 whatever the session's codec; empty when null.
    static QString key(const NURVar& value);

    CVorSchemeView* const owner;
    CNUArray markRows;
    CNUArray groupRows;
    CNUArray typeRows;
    CNUArray classTypeRows;
    CNUArray userRows;
};

/// One write of "Mark" rows: new rows and changes of stored ones, in an array of the store's structure,
/// sent in one request with the journal events of the rows set and removed. The store itself is never
/// changed here: each row comes back to every workstation as a change event.
class TSchMarkChanges
{
public:
    static constexpr int markSet = 5101;
    static constexpr int markRemoved = 5102;

    explicit TSchMarkChanges(const TSchMarks& marks);

    /// A new row with this key.
    NURData* addNew(const QByteArray& key);
    /// A change of a stored row: its key, and no field marked yet.
    NURData* addChange(const NURData& row);
    /// Sets a field and marks it as written; false for a field the table does not have.
    bool set(NURData* rec, const char* field, const NURVar& value);
    void post(NURData* rec);
    /// Leaves a record out of the write again.
    void drop(NURData* rec);

    int size() const { return changes.size(); }
    /// Sends the rows, not waiting for the answer; with `journal` inside one block together with event
    /// 5101 for each new row and 5102 for each row that names its remover. Gives the number of rows sent.
    int send(CVorCliSes& session, bool journal) const;

    CNUArray changes;
};
