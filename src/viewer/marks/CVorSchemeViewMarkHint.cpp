// What the hint of a mark tells: the mark, who set it and when, or the open repair request it carries.

#include "viewer/CVorSchemeView.h"

#include "binding/TSchBindTech.h"
#include "scheme/CSchModel.h"
#include "scheme/marks/Mark_struct.h"
#include "viewer/hints/TSchHintContent.h"

// True when the content received a request or a full mark. It is false for a mark whose row is not
// in the store, which adds nothing, and for one on unbound equipment, which adds its caption.
// `equipment` is set in each of these cases.
bool CVorSchemeView::addMarkHint(TSchHintContent& content, const Mark_struct& mark, int& equipment)
{
    const CSchZironBaseItem* marked =
        schemeModel ? schemeModel->getZironItemFromId(mark.rtid, 2, 1) : nullptr;
    equipment = marked ? marked->getRTID_Tech() : mark.rtid;
    const NURData* row = marks.markRows.find(0, NURVar(mark.keyLink.toUtf8()));
    if (!row)
        return false;
    bool opened = false;
    // This comes before the equipment look-up, so an open request is told even when its equipment
    // is not bound.
    if (TSchMarks::isRequest(row, &opened) && opened) {
        content.addRequest(mark.comment);
        return true;
    }
    const TSchBindTech* tech = bind.FindTech(equipment);
    if (!tech) {
        content.addUnboundMark(mark.caption);
        return false;
    }
    // A creator who is not among the cached users leaves the name empty.
    const NURData* user = marks.userRows.find(0, (*row)["Creator"]);
    const QString creator =
        user ? QStringLiteral("%1 %2 %3")
                   .arg(TSchMarks::text(user, "lastName"), TSchMarks::text(user, "firstName"),
                        TSchMarks::text(user, "midlName"))
             : QString();
    content.addMark({mark.text, mark.comment, tech->name, (*row)["TimeCreate"].toDouble(), creator});
    return true;
}
