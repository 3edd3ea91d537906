/*
 * Requests one packet from the server and turns its three tables into `result`. The checks run in
 * order of depth, and `result` is assigned only after the last of them, so a failed read leaves it
 * as it was.
 */
#include "client/CToolArchView.h"

#include "data/Packing.h"
#include "data/protocol/Requests.h"

CToolArchView::CToolArchView(CVorCliMod* module) : CVorToolObject(module)
{
    setObjectName(QStringLiteral("ArchView"));
}

void CToolArchView::run()
{
    const TRun frame(this);
    GetArchView();
}

void CToolArchView::GetArchView()
{
    const QString source = QStringLiteral("CToolArchView::GetArchView");
    const auto payload = packet(source, Packet::archView, {});
    if (!payload)
        return;
    if (payload->isEmpty())
        return fail(source, QStringLiteral("no data"));
    // The groups, the texts of their values and their flags, in that order.
    CVar view;
    // The order matters: the item count is tested only once the value is known to be an array, and
    // the loop below relies on there being exactly three items.
    if (CVarFromBuff(&view, *payload) != NUOk || view.type() != CVarType::Arr || view.items().size() != 3)
        return fail(source, QStringLiteral("error data"));
    CNUArray* tables[3];
    for (std::size_t i = 0; i < 3; ++i)
        if (!(tables[i] = view.items()[i].table()) || view.items()[i].type() != CVarType::Tbl)
            return fail(source, QStringLiteral("error data"));
    result = std::make_unique<TToolArchView>(tables[0]->copy(), tables[1]->copy(), tables[2]->copy());
}
