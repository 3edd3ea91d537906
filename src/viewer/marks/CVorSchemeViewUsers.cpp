// The users who set the marks: the cache that lists and hints name them from.

#include "viewer/CVorSchemeView.h"

#include "client/CVorToolRecByKeyLink.h"

NURData* CVorSchemeView::doUserLoad(NURVar key)
{
    CNUArray& users = marks.userRows;
    if (NURData* cached = users.find(0, key))
        return cached;
    if (!key.isText() || key.toBytes().isEmpty())
        return nullptr;
    CVorToolRecByKeyLink tool(this);
    tool.keys = {key.toBytes()};
    tool.fields = {TSchMarks::userFields};
    if (!tool.Perform(false) || tool.result.fieldCount() == 0)
        return nullptr;
    if (users.fieldCount() == 0) {
        users.status = NUACopy(users.handle, tool.result.handle, NUACopyMode::Records);
        TSchMarks::keyOnKeyLink(users);
        return users.at(0);
    }
    // A creator the server no longer knows gives no record, and the cache stays as it was.
    const NURData* found = tool.result.at(0);
    if (!found)
        return nullptr;
    NURData* added = users.RecNew();
    for (int i = 0; i < users.fieldCount(); ++i) {
        NURVar value;
        tool.result.GetVal(found, i, value);
        NURSetVal(NURTypFldN(users.type(), i), added, value);
    }
    return users.RecPost(added);
}
