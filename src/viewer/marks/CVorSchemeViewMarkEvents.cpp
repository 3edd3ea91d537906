// The server's changes of marks and of the users who set them, from this workstation and every other:
// the only way a mark enters, changes or leaves the store once it is loaded.

#include "viewer/CVorSchemeView.h"

#include "binding/TEventNciParse.h"
#include "data/protocol/EventCodes.h"

namespace {

/// Copies every field that the event carries into the field of the same number.
void copyCarried(const TEventNciParse& e, const NURType* target, NURData* rec, int count)
{
    for (int i = 0; i < count; ++i) {
        const NURField* from = NURTypFldN(&e.recType, i);
        if (!from || !NURIsUser(from, &e.rec))
            continue;
        NURVar value;
        NURGetVal(from, &e.rec, value);
        NURSetVal(NURTypFldN(target, i), rec, value);
    }
}

bool isRemoved(const NURData* row)
{
    const NURVar& time = (*row)["TimeDestroy"];
    return !time.isNull() && time.toDouble() != 0;
}

/// The users cache keeps the login and the three names of the server's user record.
struct UserField {
    int event;
    int cache;
};
constexpr UserField userFields[] = {{1, 1}, {3, 2}, {4, 3}, {5, 4}};

} // namespace

void CVorSchemeView::doMarkChangeEvent(TEventNciParse& e)
{
    if (e.className.compare(QLatin1String("Mark"), Qt::CaseInsensitive) != 0)
        return;
    CNUArray& rows = marks.markRows;
    NURData* known = rows.find(0, NURVar(QByteArray(e.objKey)));
    // An insert of a row the store holds already, as a load that ran meanwhile read it, is an update:
    // a second copy would outlive the row's removal.
    if (e.code == EventCode::rowInserted && !known) {
        NURData* rec = rows.RecNew();
        copyCarried(e, rows.type(), rec, rows.fieldCount());
        NURData* posted = rows.RecPost(rec);
        if (posted && doMarkToSch(posted))
            doMarkToForm(posted, true);
    } else if (e.code == EventCode::rowInserted || e.code == EventCode::rowUpdated) {
        if (!known)
            return;
        NURData* rec = NUARecEdit(known);
        copyCarried(e, rows.type(), rec, rows.fieldCount());
        NURData* row = rows.RecPost(rec);
        if (!row)
            return;
        if (isRemoved(row))
            return doMarkDelete(row, true);
        if (!doMarkToSch(row))
            return;
        bool opened = false;
        if (TSchMarks::isRequest(row, &opened) && !opened)
            doMarkDelete(row, false);
        else
            doMarkToForm(row, true);
    } else if (e.code == EventCode::rowDeleted && known) {
        doMarkDelete(known, true);
    }
}

void CVorSchemeView::doUserChangeEvent(TEventNciParse& e)
{
    const QString key = QString::fromUtf8(e.objKey);
    if (key.compare(QLatin1String("$Operation_MANUAL_INPUT"), Qt::CaseInsensitive) == 0
        || key.compare(QLatin1String("$Operation_REMOTE_CONTROL"), Qt::CaseInsensitive) == 0)
        doOperationRights();
    if (e.code != EventCode::rowUpdated)
        return;
    CNUArray& users = marks.userRows;
    const NURVar userKey(QByteArray(e.objKey));
    NURData* cached = users.find(0, userKey);
    if (!cached)
        return;
    NURData* rec = NUARecEdit(cached);
    for (const UserField& f : userFields) {
        const NURField* from = NURTypFldN(&e.recType, f.event);
        if (!from || !NURIsUser(from, &e.rec))
            continue;
        NURVar value;
        NURGetVal(from, &e.rec, value);
        NURSetVal(NURTypFldN(users.type(), f.cache), rec, value);
    }
    users.RecPost(rec);
    // The user's marks show the new name, on the scheme and in the list.
    for (int i = marks.markRows.size() - 1; i >= 0; --i) {
        NURData* row = marks.markRows.at(i);
        const NURVar& creator = (*row)["Creator"];
        if (creator.isText() && !creator.toBytes().isEmpty() && creator.toBytes() == userKey.toBytes()
            && doMarkToSch(row))
            doMarkToForm(row, true);
    }
}
